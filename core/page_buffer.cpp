/*
 * Fills a text template with named values and saves, opens or prints the resulting page. The
 * template is kept as lines and the values as ordered pairs; Content joins and replaces them
 * afresh on each call, so neither is altered and values may be set before or after loading.
 * Loading a source puts the delimiters back to "<#" and ">". Viewing and printing both go through
 * SaveContent, which writes a temporary file, and hand its name to a replaceable static function.
 */
#include "core/page_buffer.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>

#include "core/mensajes.h"
#include "core/registro.h"
#include "core/servicios_web.h"
#include "core/textos.h"
#include "platform/archivos_protegidos.h"
#include "platform/curl_cliente.h"

namespace {

// Error numbers of printing.
// clang-format off
constexpr int kErrorArchivo = 2;       // the page file cannot be read
constexpr int kErrorSinImpresora = 31; // no printer to print with
// clang-format on

QString leo_texto(const QByteArray &bytes)
{
    // Bytes that are not valid UTF-8 decode to the replacement character, so finding one means the
    // whole text has to be read again in another character set.
    QString t = QString::fromUtf8(bytes);
    if (t.contains(QChar::ReplacementCharacter)) {
        // Templates written on Windows: its single-byte character set.
        QStringDecoder cp1252("windows-1252");
        t = cp1252.isValid() ? QString(cp1252.decode(bytes)) : QString::fromLatin1(bytes);
    }
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);  // byte-order mark of templates saved on Windows
    return t;
}

QStringList lineas(const QString &texto)
{
    QString t = texto;
    // Pairs go first; otherwise each "\r\n" would become two line breaks. "a\r\nb\n" gives "a" and
    // "b", and an empty text gives no lines.
    t.replace("\r\n", "\n");
    t.replace(u'\r', u'\n');
    QStringList l = t.split(u'\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();  // a final line break ends the last line
    return l;
}

// A page that names its character set in a meta tag is written in it, so
// the browser shows its accents; characters that set lacks go as numeric
// entities. Any other page is written as UTF-8.
QByteArray codifico_pagina(const QString &pagina)
{
    static const QRegularExpression meta(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9_:.\-]+))",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = meta.match(pagina);
    const QByteArray nombre = m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
    if (nombre.isEmpty() || nombre.compare("utf-8", Qt::CaseInsensitive) == 0 ||
        nombre.compare("utf8", Qt::CaseInsensitive) == 0)
        return pagina.toUtf8();
    QStringEncoder todo(nombre.constData());
    if (!todo.isValid())
        return pagina.toUtf8();
    QByteArray r = todo.encode(pagina);
    // The encoder does its work when the result is converted to QByteArray, so the error state is
    // meaningful only after that.
    if (!todo.hasError())
        return r;
    r.clear();
    // Goes by whole code points, so a character outside the 16-bit range becomes one entity and
    // not two halves: U+1F600 is "&#128512;". Each gets a new encoder because an earlier error
    // would otherwise mark the characters after it.
    for (const uint c : pagina.toUcs4()) {
        QStringEncoder uno(nombre.constData());
        const QString letra = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
        const QByteArray b = uno.encode(letra);
        r += uno.hasError() ? QByteArray("&#") + QByteArray::number(c) + ";" : b;
    }
    return r;
}

bool es_html(const QString &archivo)
{
    // Only the part after the last point counts, so a name ending in ".tmp.HTM", as SaveContent
    // can build, is HTML.
    const QString ext = QFileInfo(archivo).suffix().toLower();
    return ext == "htm" || ext == "html";
}

// Returns 0 or one of the error numbers above, which PrintContent shows. The file is opened before
// a printer is looked for, so an unreadable file is the error reported when both fail.
int imprimo_por_defecto(const QString &archivo)
{
    QFile f(archivo);
    if (!abro_archivo_usuario(f).isEmpty())
        return kErrorArchivo;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return kErrorSinImpresora;
    QPrinter impresora(info);
    if (!impresora.isValid())
        return kErrorSinImpresora;
    QTextDocument doc;
    const QString texto = leo_texto(f.readAll());
    if (es_html(archivo))
        doc.setHtml(texto);
    else
        doc.setPlainText(texto);
    doc.print(&impresora);
    return 0;
}

}  // namespace

std::function<bool(const QString &)> TPageBuffer::abro_archivo = [](const QString &archivo) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(archivo));
};
std::function<int(const QString &)> TPageBuffer::imprimo_archivo = imprimo_por_defecto;

void TPageBuffer::SourceFromString(const QString &Str)
{
    FBufSource = lineas(Str);
    FVarDelimStart = "<#";
    FVarDelimEnd = ">";
}

void TPageBuffer::SourceFromStream(QIODevice *Stream)
{
    SourceFromString(Stream ? leo_texto(Stream->readAll()) : QString());
}

// Loads the local file or, when it cannot be opened, downloads the template, stores it under
// FileName and loads that copy, which later calls then find locally. The source is cleared first,
// so a false result leaves it empty.
bool TPageBuffer::SourceFromFile(const QString &FileName)
{
    FBufSource.clear();
    FVarDelimStart = "<#";
    FVarDelimEnd = ">";
    {
        QFile f(FileName);
        if (f.open(QIODevice::ReadOnly)) {
            SourceFromStream(&f);
            return true;
        }
    }
    // Not here: the maker's web host keeps the templates of each program.
    const QString url = url_servicio_web("/html/" + nombre_programa() + "/" + QFileInfo(FileName).fileName());
    if (url.isEmpty())
        return false;
    const RespuestaHttp r = http_get(url, 60000);
    // An error page is no template.
    if (!r.ok() || r.cuerpo.isEmpty())
        return false;
    QFile f(FileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(r.cuerpo) != r.cuerpo.size())
        return false;
    // The file was opened for writing only; it is closed to flush it and reopened for reading.
    f.close();
    if (!f.open(QIODevice::ReadOnly))
        return false;
    SourceFromStream(&f);
    return true;
}

void TPageBuffer::AddEndSource(const QString &Source) { FBufSource.append(Source); }

void TPageBuffer::SetVarVal(const QString &VarKey, const QString &VarVal)
{
    // An empty value is kept as one blank, so GetVarVal tells it from an unknown key, which gives
    // an empty text. A repeated key, in any letter case, replaces the value but keeps its place in
    // the order.
    const QString v = VarVal.isEmpty() ? QStringLiteral(" ") : VarVal;
    for (auto &p : FBufPairs)
        if (p.first.compare(VarKey, Qt::CaseInsensitive) == 0) {
            p.second = v;
            return;
        }
    FBufPairs.append({VarKey, v});
}

QString TPageBuffer::GetVarVal(const QString &VarKey) const
{
    for (const auto &p : FBufPairs)
        if (p.first.compare(VarKey, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

QStringList TPageBuffer::BufPairs() const
{
    QStringList l;
    for (const auto &p : FBufPairs)
        l.append(p.first + "=" + p.second);
    return l;
}

QString TPageBuffer::Content() const
{
    QString t = FBufSource.join(u'\n');
    // Pairs are applied in the order they were first set, each on the result of the one before, so
    // a value containing the marker of a later pair is filled in too. With TOTAL set to "15",
    // "<#TOTAL>" becomes "15"; a marker without a pair stays in the text.
    for (const auto &p : FBufPairs) {
        QString v = p.second;
        // FValNull, when not empty, stands in for blank values, including the single blank
        // SetVarVal stores.
        if (recorto(v).isEmpty() && !FValNull.isEmpty())
            v = FValNull;
        t = reemplazo_texto(t, FVarDelimStart + p.first + FVarDelimEnd, recorto(v),
                            kReemplazoTodos | kIgnoroMayusculas);
    }
    return t;
}

QString TPageBuffer::Content2JS() const
{
    QStringList r;
    // The filled text is split again because a value can bring line breaks of its own. The line
    // it's becomes 'it''s'+.
    for (QString l : lineas(Content())) {
        l.replace(u'\'', "''");
        r.append("'" + l + "'+");
    }
    return r.join(u'\n');
}

bool TPageBuffer::SaveContentInFile(const QString &FileName) const
{
    QFile f(FileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray b = codifico_pagina(Content());
    return f.write(b) == b.size();
}

QString TPageBuffer::SaveContent(const QString &Ext) const
{
    QTemporaryFile tmp(doy_dir_temp() + "/GESXXXXXX.tmp");
    // The temporary file only reserves a unique name; the page goes into a second file with Ext
    // appended, so Ext must bring its own point (".htm"). Neither is removed here, as the page
    // must still exist when another program opens it.
    tmp.setAutoRemove(false);
    if (!tmp.open())
        return {};
    const QString nombre = tmp.fileName() + Ext;
    tmp.close();
    return SaveContentInFile(nombre) ? nombre : QString();
}

void TPageBuffer::ViewContent(const QString &Ext) const
{
    const QString archivo = SaveContent(Ext);
    if (!archivo.isEmpty() && abro_archivo)
        abro_archivo(archivo);
}

void TPageBuffer::PrintContent(const QString &Ext) const
{
    const QString archivo = SaveContent(Ext);
    // A page that could not be saved counts as an unreadable file, and an unset print function
    // counts as success.
    const int error = archivo.isEmpty() ? kErrorArchivo : (imprimo_archivo ? imprimo_archivo(archivo) : 0);
    if (error != 0)
        muestro_error("Se produjo el error " + QString::number(error));
}
