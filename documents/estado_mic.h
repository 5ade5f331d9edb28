#pragma once
// The registration state of a manifest at the customs authority (TR600007.estado).

// TEstadoMic
enum TEstadoMic { Preparado = 0, Aceptado = 1, EnviadoDNA = 2, ConErrores = 3, EncoladoDNA = 4, ConCambios = 5 };
