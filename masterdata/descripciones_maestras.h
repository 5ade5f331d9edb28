#pragma once
// Registers the descriptions of the master-data tables whose columns an
// upgrade step adds (core/descripcion_tabla.h), so the steps find them even
// before the master-data objects are built. Building an object registers its
// description too; registering twice changes nothing.
void registro_descripciones_maestras();
