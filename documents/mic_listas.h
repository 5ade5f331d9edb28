#pragma once
// The rows of the manifest lists of the finder, the sending and voucher
// windows and the listings. Each runs one query (names of other operational
// tables joined in it; reference-database names through their cached
// catalogues), never one per row. Rows carry the manifest code unless said
// otherwise; the window keeps it on the row (documents/ui/lleno_lista_documentos.h).
#include <QList>
#include <QString>
#include <QStringList>

#include "documents/fila_documento.h"

class TVlxQuery;
class mic_t;

// Where a read of the finder's list goes on from: the crossing date (as
// stored) and the code of the last row read. The rows come newest crossing
// first and, within a date, highest code first, so a date and a code name one
// place in the list.
struct sigo_lista_leer {
    QString fecha;
    int codigo = 0;
};
// The finder's select and the row of its current row, for a caller that
// shows the rows as they are read: at most `limite` rows (0: every one), the
// ones after `desde` when given. A screen at a time, each read takes the
// time of its own rows, however many manifests match.
//
// `fecha` 0..3: crossed in the last 30, 90, 180, 365 days (only when
// `numero`, `dna` and `matricula` are all empty; any other value: every date
// from 9 January 1900); `estado` 6: every state; `tipo_carga` 1 with cargo,
// 2 ballast. Newest crossing first.
QStringList sql_lista_leer(const TVlxQuery &q, const QString &numero, int empresa, int estado, int tipo_carga,
                           int fecha, const QString &dna, int matricula, int limite = 0,
                           const sigo_lista_leer *desde = nullptr);
// A row of the finder: number, customs number, company, state text, crossing
// date dd/MM/yyyy, plate; the manifest's code and state (which the window
// keeps as the row's record and state index).
struct FilaLeer {
    QStringList fila;
    int codigo = 0, estado = 0;
};
FilaLeer fila_lista_leer(const TVlxQuery &q);

// Manifests of a company pending send (`modificado` 1), by number: number,
// plate (empty when the truck is gone), customs number, pending send text.
QList<FilaDocumento> pendientes_de_envio(mic_t &m, int empresa);

// What a registered manifest with no operation of its own has to tell
// customs, by kind of row. `crts` is "Crts", "Imagen de Crts" or empty.
struct CambiosPendientes {
    QString crts;
    bool lineas = false, contenedores = false, asociaciones = false, precintos = false, paises = false;
};
// "Modificacion de " followed by every kind pending, as "Crts", "Crts y
// Lineas" or "Lineas, Contenedores y Precintos"; "Modificacion de " alone
// with nothing pending.
QString texto_modificacion(const CambiosPendientes &c);
// The same of a manifest in memory.
QString texto_modificacion(const mic_t &m);

// Registered manifests for the voucher mail: `fecha` 0, 1, 2 for the last
// 30, 180, 365 days, else every date; by number: number, company, customs number.
QList<FilaDocumento> mics_para_enviar(mic_t &m, int aduana, int empresa, int fecha);

// The manifest listing, desde..hasta (yyyyMMdd): number, customs number,
// CRTs, company, route, vehicles, driver, customs offices and places,
// crossing date dd/MM/yyyy (the listing window's 21 columns).
QList<FilaDocumento> mics_listado_completo(mic_t &m, int empresa, int estado, const QString &desde,
                                           const QString &hasta, const QString &num);

// Goods by truck: one row per allocated CRT line (truck and semi-trailer
// plates, manifest and customs numbers, kind, company, CRT, line, description
// as typed); no code.
QList<QStringList> mercaderias_por_camion(mic_t &m, int emp, int cam, int sem, int tip);

// Manifest lines by vehicle owner, desde..hasta (yyyyMMdd): plate, crossing
// date, manifest, CRT, line, gross weight, packages.
QList<FilaDocumento> lineas_por_propietario(mic_t &m, int cliente, const QString &desde, const QString &hasta);
