#pragma once
// A data packet: columns and rows in the persisted-rowset XML form, the file
// through which a print data set's values reach the report.
#include <QList>
#include <QString>
#include <QStringList>

enum TAttributeTypes { attint = 0, attfloat = 1, attstring = 2, attGraphic = 3 };

struct TAttribute {
    QString attname;
    TAttributeTypes atttype = attstring;
    int attlenght = 0;  // maximum length of a string column
};

struct TRecordData {
    QStringList data;  // one value per column, in column order
};

class TXMLGenDataPacket {
public:
    void AddAtribute(const QString &Name, TAttributeTypes AttType, int AttLen);
    void AddData(const QStringList &DataToAdd);
    const QList<TAttribute> &Attributes() const { return attributes_; }
    const QList<TRecordData> &Data() const { return data_; }

    // The file's bytes: UTF-8 with a byte-order mark, CR LF after every line.
    // Throws AppError("Tipo de datos desconocido") for a column of no known type.
    QByteArray texto() const;
    // Writes the file and gives its full name: `tempdir` followed directly by
    // `filename`, or with an empty `tempdir` a new unique name in the program's
    // temporary folder. Nothing is written when it fails (AppError).
    QString write_xml(const QString &filename, const QString &tempdir) const;

    // A value as the row line writes it.
    static QString escapo(QString valor);
    // A new name in the temporary folder: filename, a random fraction, the
    // time as hhsszzz and ".ixml"; never the name of an existing file.
    static QString nombre_temporal(const QString &filename);

private:
    QList<TAttribute> attributes_;
    QList<TRecordData> data_;
};

// Writes `bytes` to `ruta` whole or not at all; AppError when it cannot.
void grabo_archivo(const QString &ruta, const QByteArray &bytes);
