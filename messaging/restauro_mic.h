#pragma once
// Restoring a manifest to what the customs authority registered: the answer
// of the manifest query (messaging/consulta_mic.h) names, under
// "CONOCIMIENTO_DOVEZIRUV", each CRT of the manifest (CONOC, its own number)
// with its customs number (NRO_DNA) and its registered lines (FILA_LINEA /
// NROLIN).
#include <QString>

class XmlNodo;
class mic_t;

// What makes the answer unusable for a restore (the manifest not found, a
// CRT without its customs number); empty when it can be applied.
QString falta_para_restaurar(const XmlNodo &raiz);

// Applies the answer to the manifest in memory: every CRT un-registered, then
// the CRTs and lines the answer names registered again, without pending
// change; `numerado_al_cargar` tells whether the manifest was numbered when
// it was loaded (only then the last image of each named CRT is registered).
void aplico_restauracion(const XmlNodo &raiz, mic_t &m, bool numerado_al_cargar);
// The marks of a restored manifest: accepted, numbered, nothing pending.
void marco_restaurado(mic_t &m);

// Stores a restored manifest, in one unit: the CRTs' image rows reduced, the
// whole manifest saved as no authorisation, its numbered flag stored.
void guardo_restaurado(mic_t &m);
// A manifest without customs number back to an unregistered, editable one,
// stored in one unit.
void reseteo_sin_dna(mic_t &m);
