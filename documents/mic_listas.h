#pragma once
// The manifest lists the finder, the sending and voucher windows and the
// listings fill. Each empties its target and runs one query (names of other
// operational tables joined in it; reference-database names through their
// cached catalogues), never one per row. Rows carry `id_en_lista` with the
// manifest code unless said otherwise.
#include <QString>
#include <QStringList>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class TVlxQuery;
class mic_t;

// The finder. `fecha` 0..3: crossed in the last 30, 90, 180, 365 days (only
// when `numero`, `dna` and `matricula` are all empty; any other value: every
// date from 9 January 1900); `estado` 6: every state; `tipo_carga` 1 with
// cargo, 2 ballast. Columns: number, customs number, company, state text,
// crossing date dd/MM/yyyy, plate; newest crossing first.
void cargo_lista_leer(mic_t &m, const QString &numero, int empresa, int estado, int tipo_carga, QTreeWidget *lista,
                      int fecha, const QString &dna, int matricula);
// Where a read of the finder's list goes on from: the crossing date (as
// stored) and the code of the last row read. The rows come newest crossing
// first and, within a date, highest code first, so a date and a code name one
// place in the list.
struct sigo_lista_leer {
    QString fecha;
    int codigo = 0;
};
// The finder's select and the item of its current row, for a caller that
// shows the rows as they are read: at most `limite` rows (0: every one), the
// ones after `desde` when given. A screen at a time, each read takes the
// time of its own rows, however many manifests match.
QStringList sql_lista_leer(const TVlxQuery &q, const QString &numero, int empresa, int estado, int tipo_carga,
                           int fecha, const QString &dna, int matricula, int limite = 0,
                           const sigo_lista_leer *desde = nullptr);
QTreeWidgetItem *fila_lista_leer(const TVlxQuery &q);

// Manifests of a company pending send (`modificado` 1), by number: number,
// plate (empty when the truck is gone), customs number, pending send text;
// checked when `todos`.
void cargo_lista_pendientes_de_envio(mic_t &m, int empresa, bool todos, QTreeWidget *lista);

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
void cargo_mics_para_enviar(mic_t &m, int aduana, int empresa, int fecha, QTreeWidget *lista);

// The manifest listing, desde..hasta (yyyyMMdd); the code in each row's state index.
void cargo_mics_listado_completo(mic_t &m, int empresa, int estado, const QString &desde, const QString &hasta,
                                 QTreeWidget *lista, const QString &num);

// Goods by truck: one row per allocated CRT line.
void cargo_lv_mercaderias_por_camion(mic_t &m, QTreeWidget *lv, int emp, int cam, int sem, int tip);

// Manifest lines by vehicle owner, desde..hasta (yyyyMMdd); the manifest code in the state index.
void cargoListaMICListado(mic_t &m, QTreeWidget *lista, int cliente, const QString &desde, const QString &hasta);
