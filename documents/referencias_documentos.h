#pragma once
// The columns of the CRT and manifest tables that keep master records,
// registered once at start-up (core/referencias.h): deleting or merging a
// client, city, customs office, truck, semi-trailer, driver or package kind
// then clears or moves them (an owner reaches them through its vehicles).
void registro_referencias_documentos();
