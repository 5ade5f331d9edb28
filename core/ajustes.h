#pragma once
#include <QString>

#include "core/registro.h"

// Every value the program keeps under its settings key, declared once: its
// name, where it lives (per user or machine-wide), how it is stored and what
// a missing value gives. Readers, the configuration record and the settings
// window go through these declarations and never spell a name themselves.
//
//     const QString host = ajustes::HOST.texto();
//     ajustes::AJUSTO_MIC.grabo_marca(true);       // stored as "1"
//     const int tipo = ajustes::TIPO_MENSAJERIA.entero();

enum class AlcanceAjuste { Usuario, Maquina };

enum class TipoAjuste {
    Texto,   // a string value
    Entero,  // an integer value
    Numero,  // a whole number kept as text ("587")
    Marca,   // "1" or "0" kept as text; set when it reads as the number 1
};

struct Ajuste {
    const char *nombre;
    AlcanceAjuste alcance;
    TipoAjuste tipo;
    // What a blank text gives instead (null: the blank itself).
    QString (*defecto)() = nullptr;
    // The default is written back the first time it is given.
    bool grabo_defecto = false;

    QString clave() const { return QString::fromLatin1(nombre); }

    // The stored text as it is (empty when missing), without the default:
    // what the settings window shows.
    QString guardado() const;
    // The stored text, or the default when it is blank.
    QString texto() const;
    void grabo_texto(const QString &valor) const;
    bool existe() const;

    // Entero: the integer value (per user, a missing or non-integer value is
    // written as 0; machine-wide, it gives 0 and nothing is written). With a
    // default, a missing value gives the default and nothing is written
    // (machine-wide, where a missing value reads 0, a 0 too).
    // Numero and Marca: the text read as a whole number (the classic Val
    // reading); `ok` says whether the whole text was one.
    int entero(bool *ok = nullptr) const;
    void grabo_entero(int valor) const;

    bool marcado() const { return entero() == 1; }
    void grabo_marca(bool valor) const;
};

// A family of per-user text values whose names are a prefix and a suffix
// ("CERT" + a representative's document number).
struct FamiliaAjustes {
    const char *prefijo;

    QString clave(const QString &sufijo) const { return QString::fromLatin1(prefijo) + sufijo; }
    QString texto(const QString &sufijo) const;
    void grabo_texto(const QString &sufijo, const QString &valor) const;
};

namespace ajustes {

// "FDC": the driver setting shown in the about box when none is stored.
QString motor_bd_defecto();

using enum AlcanceAjuste;
using enum TipoAjuste;

// Start-up and database.
inline constexpr Ajuste PASSWD{"PASSWD", Usuario, Texto};  // the operational database's password
inline constexpr Ajuste DBD{"DBD", Usuario, Texto, motor_bd_defecto, true};
inline constexpr Ajuste DESA{"DESA", Usuario, Marca};  // the customs authority's test environment
inline constexpr Ajuste EMPRESA_DEF{"EMPRESA_DEF", Usuario, Texto};
inline constexpr Ajuste URL_WEB{"URL_WEB", Usuario, Texto};  // the maker's web host

// Work folders. Without DIR_TEMP the program's own temporary folder is used.
inline constexpr Ajuste DIR_OUT{"DIR_OUT", Usuario, Texto};
inline constexpr Ajuste DIR_IN{"DIR_IN", Usuario, Texto};
inline constexpr Ajuste DIR_TEMP{"DIR_TEMP", Usuario, Texto, doy_dir_temp};
inline constexpr Ajuste DIR_PDF{"DIR_PDF", Usuario, Texto};
inline constexpr Ajuste DIR_IMPORTACION{"DIR_IMPORTACION", Usuario, Texto};

// Messaging: the message type is machine-wide, the sending way per user. A
// new installation has the way manifests travel, the customs gateway's web
// service: type 1 ("DAE - Web Service") and way 1 ("Via WebService").
QString mensajeria_defecto();
QString envio_defecto();
inline constexpr Ajuste TIPO_MENSAJERIA{"TIPO_MENSAJERIA", Maquina, Entero, mensajeria_defecto};
inline constexpr Ajuste TIPO_ENVIO{"TIPO_ENVIO", Usuario, Entero, envio_defecto};
// The sending way older versions kept machine-wide; an upgrade copies it once.
inline constexpr Ajuste TIPO_ENVIO_MAQUINA{"TIPO_ENVIO", Maquina, Entero};

// Customs gateway. The namespace URI of the authority's DAE schema (the
// xmlns of every manifest message) and the gateway's address
// ("http://host:port" or "https://host:port"), both of the installation;
// no manifest is sent while either is empty. SAVEREQUESTWS 1 keeps copies of
// every exchange (see doy_dir_intercambio).
inline constexpr Ajuste DAE_NAMESPACE{"DAE_NAMESPACE", Maquina, Texto};
inline constexpr Ajuste GATEWAY_DNA{"GATEWAY_DNA", Maquina, Texto};
inline constexpr Ajuste SAVEREQUESTWS{"SAVEREQUESTWS", Usuario, Entero};

// Every web request of the program (gateway, web host, downloads): a total
// time limit and a low-speed limit, in seconds; server certificates are
// verified unless HTTPS_SIN_VERIFICAR is 1, and HTTPS_CA names a CA file
// trusted besides the system's (the better way behind an inspecting proxy).
QString limite_total_defecto();
QString limite_lento_defecto();
inline constexpr Ajuste HTTP_LIMITE_TOTAL{"HTTP_LIMITE_TOTAL", Usuario, Numero, limite_total_defecto};
inline constexpr Ajuste HTTP_LIMITE_LENTO{"HTTP_LIMITE_LENTO", Usuario, Numero, limite_lento_defecto};
inline constexpr Ajuste HTTPS_SIN_VERIFICAR{"HTTPS_SIN_VERIFICAR", Usuario, Marca};
inline constexpr Ajuste HTTPS_CA{"HTTPS_CA", Usuario, Texto};

// Printing: the paper a document is fitted to, and the rebuild question.
inline constexpr Ajuste AJUSTO_MIC{"AJUSTO_MIC", Usuario, Marca};
inline constexpr Ajuste HOJA_MIC{"HOJA_MIC", Usuario, Numero};
inline constexpr Ajuste AJUSTO_CRT{"AJUSTO_CRT", Usuario, Marca};
inline constexpr Ajuste HOJA_CRT{"HOJA_CRT", Usuario, Numero};
inline constexpr Ajuste PREGUNTO_ARMADO{"PREGUNTO_ARMADO", Usuario, Marca};
// The spreadsheet program listings open, when the configuration file names none.
inline constexpr Ajuste TIPO_PLANILLA{"tipo_planilla", Usuario, Entero};

// The name of the last user who logged in, offered at the next login.
inline constexpr Ajuste USER_NAME{"USER_NAME", Usuario, Texto};

// Mail. The SMTP password has its own value; see leo_clave_smtp.
inline constexpr Ajuste HOST{"HOST", Usuario, Texto};
inline constexpr Ajuste PORT{"PORT", Usuario, Numero};
inline constexpr Ajuste USER{"USER", Usuario, Texto};
inline constexpr Ajuste PASSWD_SMTP{"PASSWD_SMTP", Usuario, Texto};
inline constexpr Ajuste REMITENTE{"REMITENTE", Usuario, Texto};
inline constexpr Ajuste NOMBRE_REMITENTE{"NOMBRE_REMITENTE", Usuario, Texto};
inline constexpr Ajuste COPIA{"COPIA", Usuario, Texto};
inline constexpr Ajuste VALIDAR_MAIL{"VALIDAR_MAIL", Usuario, Marca};
inline constexpr Ajuste ENVIOMAIL_POR_SMTP{"ENVIOMAIL_POR_SMTP", Usuario, Marca};
inline constexpr Ajuste MAIL_CLIENT{"MailClient", Usuario, Texto};  // the desktop mail program

// The signing certificate chosen for a representative: one value per
// document number, named "CERT" + the number.
inline constexpr FamiliaAjustes CERT{"CERT"};

}  // namespace ajustes
