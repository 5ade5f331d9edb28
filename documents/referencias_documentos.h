#pragma once
// The columns of the CRT and manifest tables that keep master records,
// registered once at start-up (core/referencias.h): deleting or merging a
// client, city, truck, semi-trailer or driver then clears or moves them.
void registro_referencias_documentos();
