#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/vlx_query.h"

// The document-number format of a company: a literal prefix followed by
// tokens, each introduced by "@": a digit picture ("00##") that takes the
// document number, or a year pattern ("yy", "YYYY") that takes today's year.
// "UY1006@00##@yy" with 12 gives "UY1006001224".
namespace numeracion {

// Field n (from 1) of a format, split at "@" (and "|"), double quotes dropped,
// trimmed, as every reader of a format counts them.
QString campo_formato(const QString &formato, int n);

// The document text of a number.
QString formateo_numero(int numero, const QString &formato, const QDate &hoy = QDate::currentDate());

// The number a document text carries for a format; 0 when the text lacks the
// format's prefix, holds no number or the number is below `minimo`.
int extraigo_numero(const QString &formato, const QString &armado, int minimo);

// Whether the numbers a format writes can be read back from the text (an
// empty format is valid: it numbers nothing). On false, `motivo` says why.
// Checked for `hoy` and for the days of its year whose date texts are the
// shortest and the longest.
bool formato_legible(const QString &formato, QString *motivo = nullptr, const QDate &hoy = QDate::currentDate());

// A whole number read from the start of a text: leading blanks skipped, an
// optional sign, then digits up to the first other character; 0 when there is
// none (or it does not fit).
int leo_entero(const QString &texto);

}  // namespace numeracion

// One numbering entry of a company: the last numbers issued for one
// destination country (0 = any country without an entry of its own).
struct Numeracion_t {
    int pais = 0;
    int mic = 0;
    int crt = 0;
    QString formato_mic;
    QString formato_crt;
};

struct DescripcionTabla;

// The company's numbering entries, in table TR600018.
class Numeraciones_t {
public:
    explicit Numeraciones_t(DBConn *db);
    static const DescripcionTabla &tabla();

    Numeracion_t *add();
    Numeracion_t *get_item(int index);
    int count() const { return static_cast<int>(items_.size()); }
    void remove(int index);
    void clear()
    {
        items_.clear();
        cargadas_.clear();
    }
    // The last entry of exactly that country; null when none.
    Numeracion_t *doy_numeracion_para_pais(int pais);

    void cargo(int codigo);
    // Writes the company's entries inside the caller's transaction. Rows
    // loaded with their versions are updated in place while they still hold
    // them, and a last number (MIC, CRT) is written only when the user
    // changed it, while the row still holds the number loaded: a document
    // that took a number since the load moves the counter, not the version,
    // so the rest of the entry is saved and the counter stays where the
    // document left it. An entry the user removed is deleted, a new one
    // inserted. When another workstation saved, added or deleted an entry
    // since the load, or took a number from a counter the user changed, the
    // save is refused (AppError, naming the counter) and nothing is written.
    // Without the version column every row is rewritten (delete, then one
    // row per entry).
    void salvo(int codigo);

    // What `seteo_ultimoNew` decides for a number the user kept on a
    // document: the entry takes the number read in memory; `Guardar` when the
    // numbering must be stored, `NoCumple` when the text does not rebuild.
    enum class Avance { SinCambio, Guardar, NoCumple };
    Avance avanzo(const QString &tipo, const QString &armado, int minimo, int pais,
                  const QDate &hoy = QDate::currentDate());

    // The document's number inside the document's own unit of work (call it
    // within the save's transaction, before the header is written). The
    // counter row of the entry for `pais` (else country 0) is read and
    // advanced by one UPDATE, which holds the row's lock until the unit ends:
    // - `texto` is the proposal (`propuesto` formatted): the counter's next
    //   number is taken and formatted, so two workstations that were proposed
    //   the same number get two numbers; a number that `ocupado` says a
    //   document already carries (typed by hand, or stored before the counter
    //   knew it) is passed over for the next one;
    // - `texto` carries a number of the format not below the proposal: the
    //   counter moves up to it (never down) and the text stays;
    // - otherwise nothing moves.
    // Gives the document's number text. A counter at its maximum refuses the
    // next number (AppError).
    QString numero_en_la_transaccion(int codigo, const QString &tipo, int pais, const QString &texto, int propuesto,
                                     const std::function<bool(const QString &)> &ocupado = {},
                                     const QDate &hoy = QDate::currentDate());
    // The unique index on (codigo, pais); entries that older builds repeated
    // for one country are merged first (the highest numbers kept).
    void preparo_indice();

private:
    std::unique_ptr<TVlxQuery> cons;
    std::vector<std::unique_ptr<Numeracion_t>> items_;
    // The rows as loaded (or last saved): country, version and last numbers;
    // empty when the table keeps no versions.
    struct Cargada {
        int pais, version, mic, crt;
    };
    std::vector<Cargada> cargadas_;
    // The versioned save (see salvo).
    void salvo_versionadas(int codigo);
    // Why the loaded row of `c` was not written; raised.
    [[noreturn]] void rechazo(const QString &cod, const Cargada &c, const Numeracion_t &n);
};
