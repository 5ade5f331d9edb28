#pragma once
// Writes that change a document without its own window's save: a master
// record deleted or merged (through the protectors registered here, see
// core/referencias.h), an import that rewrites a CRT line. Each takes what the
// document's save takes (its version moved, the manifests that carry it locked
// and their sends' claims honoured) and leaves every manifest customs holds
// that it changes pending, with the change listed for its next send.
#include <QString>

class DBConn;
class TVlxQuery;

// Registers the protectors of the manifest and CRT tables that keep master records.
void registro_protectores_documentos();

// The condition that a manifest header (TR600007) is registered with customs.
QString manifiesto_registrado(const TVlxQuery &q);

// The registered manifests among `manifiestos` (a select of manifest keys)
// are pending send with a change: to their header (a modification of the
// manifest) when `cabezal`, else to rows under it, marked by the caller.
void marco_pendientes(TVlxQuery &q, const QString &manifiestos, bool cabezal);
