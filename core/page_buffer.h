#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

// A small text template: the lines of a page (HTML or plain text) with
// variables written as the name between "<#" and ">", a list of values, and
// the page with every variable replaced. It can show the page with the
// desktop's program for its type, print it, or save it.
class TPageBuffer {
public:
    TPageBuffer() = default;

    // The template is the given text; the delimiters go back to "<#" and ">".
    void SourceFromString(const QString &Str);
    void SourceFromStream(QIODevice *Stream);
    // Loads the template from a file; when it cannot be read, downloads it
    // from the maker's web host ("/html/" + program + "/" + file name),
    // writes it as that file and loads it. False when neither worked.
    bool SourceFromFile(const QString &FileName);
    void AddEndSource(const QString &Source);

    // An empty value is kept as one blank, so the variable stays listed.
    void SetVarVal(const QString &VarKey, const QString &VarVal);
    QString GetVarVal(const QString &VarKey) const;
    void ResetVarVals() { FBufPairs.clear(); }

    // The page: each variable, in the order first set, replaced (markers
    // matched without regard to case) by its value trimmed; a blank value
    // gives ValNull when that is set. Unknown markers stay as written.
    QString Content() const;
    // Every line of Content as a JavaScript string piece: quoted with single
    // quotes (inner ones doubled) and followed by "+".
    QString Content2JS() const;

    // Write the page to a new file of the temporary folder whose name ends in
    // Ext; view opens it with the desktop's program, print prints it on the
    // default printer (an error shows "Se produjo el error " + number),
    // save gives the file's full name. The files are left for the caller.
    void ViewContent(const QString &Ext) const;
    void PrintContent(const QString &Ext) const;
    QString SaveContent(const QString &Ext) const;
    bool SaveContentInFile(const QString &FileName) const;

    const QStringList &Source() const { return FBufSource; }
    QStringList BufPairs() const;  // "name=value"
    QString VarDelimStart() const { return FVarDelimStart; }
    void setVarDelimStart(const QString &d) { FVarDelimStart = d; }
    QString VarDelimEnd() const { return FVarDelimEnd; }
    void setVarDelimEnd(const QString &d) { FVarDelimEnd = d; }
    QString ValNull() const { return FValNull; }
    void setValNull(const QString &v) { FValNull = v; }

    // How a written page is opened and printed; tests put their own here.
    // The printer gives 0 on success or an error number.
    static std::function<bool(const QString &archivo)> abro_archivo;
    static std::function<int(const QString &archivo)> imprimo_archivo;

private:
    QStringList FBufSource;
    QList<QPair<QString, QString>> FBufPairs;
    QString FVarDelimStart = QStringLiteral("<#");
    QString FVarDelimEnd = QStringLiteral(">");
    QString FValNull;
};
