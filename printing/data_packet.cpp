/*
 * Builds a rowset document in memory and puts it on disk. Callers add columns and rows in any
 * order, since nothing is turned into text until texto() runs: it writes the schema from the
 * columns, then one row line per record. write_xml joins the steps: it makes the bytes, settles
 * the path and hands both to grabo_archivo.
 */
#include "printing/data_packet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTime>

#include "core/dberror.h"
#include "core/registro.h"

namespace {

QString citado(QString s) { return "'" + s.replace('\'', "''") + "'"; }

// Only a string column uses attlenght; the other types have fixed text. The switch has no default,
// so a value outside the enumerators falls through to the throw.
QString linea_tipo(const TAttribute &a)
{
    switch (a.atttype) {
    case attint:
        return "    <s:datatype dt:type='int'    dt:maxLength='4' rs:precision='10' rs:fixedlength='true'/>";
    case attfloat:
        return "    <s:datatype dt:type='float'  dt:maxLength='8' rs:precision='10' rs:fixedlength='true'/>";
    case attstring:
        return "    <s:datatype dt:type='string' dt:maxLength='" + QString::number(a.attlenght) +
               "' rs:fixedlength='true'/>";
    case attGraphic:
        return "    <s:datatype dt:type='bin.hex' SUBTYPE='Graphics' rs:fixedlength='false'/>";
    }
    throw AppError("Tipo de datos desconocido");
}

}  // namespace

void TXMLGenDataPacket::AddAtribute(const QString &Name, TAttributeTypes AttType, int AttLen)
{
    attributes_.append({Name, AttType, AttLen});
}

void TXMLGenDataPacket::AddData(const QStringList &DataToAdd) { data_.append({DataToAdd}); }

// The ampersand must be replaced first: "<" becomes "&lt;", and a later pass over "&" would turn
// that into "&amp;lt;". The argument is taken by value, so the caller's text stays as it was.
QString TXMLGenDataPacket::escapo(QString valor)
{
    return valor.replace('&', "&amp;")
        .replace('"', "&quot;")
        .replace('\'', "&apos;")
        .replace('<', "&lt;")
        .replace('>', "&gt;");
}

QByteArray TXMLGenDataPacket::texto() const
{
    QStringList l{"<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'",
                  "  xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'",
                  "  xmlns:rs='urn:schemas-microsoft-com:rowset'",
                  "  xmlns:z='#RowsetSchema'>",
                  "<s:Schema id='RowsetSchema'>",
                  "  <s:ElementType name='row' content='eltOnly' rs:updatable='true'>",
                  ""};
    for (int i = 0; i < attributes_.size(); ++i) {
        const TAttribute &a = attributes_[i];
        l << "    <s:AttributeType name=" + citado(a.attname) + " rs:number='" + QString::number(i + 1) + "'" +
                 " rs:basecolumn=" + citado(a.attname) + ">"
          << linea_tipo(a) << "    </s:AttributeType>";
    }
    l << ""
      << "  </s:ElementType>"
      << "</s:Schema>"
      << "<rs:data>";
    for (const TRecordData &r : data_) {
        QString fila = "<z:row";
        // The columns drive the loop, not the record: value(i) gives an empty text where a record
        // is too short, and values beyond the last column are not written.
        for (int i = 0; i < attributes_.size(); ++i)
            fila += " " + attributes_[i].attname + "=\"" + escapo(r.data.value(i)) + "\"";
        l << fila + " />";
    }
    l << "</rs:data>"
      << "</xml>";
    // The mark is put before the encoded bytes, and join() leaves the last line without an ending,
    // hence the extra CR LF.
    return "\xEF\xBB\xBF" + (l.join("\r\n") + "\r\n").toUtf8();
}

QString TXMLGenDataPacket::nombre_temporal(const QString &filename)
{
    const QString dir = doy_dir_temp() + "/";
    for (;;) {
        // The whole filename is a prefix, its extension included: "datos.ixml" with fraction 0.5
        // at 14:30:07.123 gives "datos.ixml0.51407123.ixml". The name is only checked here, the
        // file is not created.
        const QString n = dir + filename + QString::number(QRandomGenerator::global()->generateDouble(), 'g', 15) +
                          QTime::currentTime().toString("hhsszzz") + ".ixml";
        if (!QFileInfo::exists(n))
            return n;
    }
}

QString TXMLGenDataPacket::write_xml(const QString &filename, const QString &tempdir) const
{
    // The text is made before a path is chosen, so an unknown column type throws with no file
    // touched.
    const QByteArray bytes = texto();
    const QString ruta = tempdir.isEmpty() ? nombre_temporal(filename) : tempdir + filename;
    grabo_archivo(ruta, bytes);
    return ruta;
}

void grabo_archivo(const QString &ruta, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed open or
    // short write leaves a file already at that path unchanged.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw AppError("No se pudo escribir el archivo " + ruta + ": " + f.errorString());
}
