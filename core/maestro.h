#pragma once
// The master records that other subsystems' tables refer to (see
// core/referencias.h for the registry of those references).
enum class Maestro {
    Cliente,
    Ciudad,
    Empresa,
    Camion,
    Semi,
    Chofer,
    Aduana,
    Propietario,
    Bulto,  // a package kind: its code is a text
};
