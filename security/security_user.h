#pragma once
// The logged-in user as the security component holds it.
#include <QList>
#include <QString>

// The logged-in user of the security component.
class TSecurityUser {
public:
    QString Name = QStringLiteral("User");
    int Id = 0;  // -1: nobody logged in
    QString LongName;
    QString Mail;
    QString Password;         // decoded current password
    QString UltimaFechaPass;  // yyyyMMdd of the last change
    QList<int> Grupos;        // ascending group ids

    bool es_administrador() const { return Grupos.contains(0); }
    bool pertenece_grupo(int idGrupo) const { return Grupos.contains(idGrupo); }
};
