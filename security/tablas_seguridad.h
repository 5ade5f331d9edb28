#pragma once
// The tables of the security database described once (columns, indexes and
// the upgrade step that brought each), and secure_vlx, the operational
// database's switch of the security.
#include <QList>
#include <QPair>

#include "core/descripcion_tabla.h"

class TVlxQuery;

const DescripcionTabla &tabla_seg_sistemas();
const DescripcionTabla &tabla_seg_usuarios();
const DescripcionTabla &tabla_seg_tareas();
const DescripcionTabla &tabla_seg_componentes();
const DescripcionTabla &tabla_seg_tarea_comp();
const DescripcionTabla &tabla_seg_grupo_user();
const DescripcionTabla &tabla_seg_grupos();
const DescripcionTabla &tabla_seg_grupo_tarea();
const DescripcionTabla &tabla_seg_grupo_prog();
// Created by step 2.
const DescripcionTabla &tabla_seg_autoriza_tarea();
// The highest id ever given to a user and to a group, one row per table:
// a deleted id is never given again.
const DescripcionTabla &tabla_seg_ultimos_ids();
// In the operational database: whether security is on and where its database is.
const DescripcionTabla &tabla_secure_vlx();

// "alter table <tabla> add <columna> <tipo>" of a described column.
QString sql_agrego_columna(const DescripcionTabla &t, const QString &columna, const TVlxQuery &q);

// The tables the creation of the security database makes, in its order.
QList<const DescripcionTabla *> tablas_creadas_seguridad();

// The security database's own upgrade steps (1 to 8) are not the operational
// database's: these look only at the security tables.
// The columns step `paso` adds to older databases, with their table.
QList<QPair<const DescripcionTabla *, ColumnaMaestra>> columnas_del_paso_seguridad(int paso);
// The indexes step `paso` creates, with their table. Step 4 created the
// lookups plain; step 8 makes the ones described unique among them unique.
QList<QPair<const DescripcionTabla *, IndiceMaestro>> indices_del_paso_seguridad(int paso);
