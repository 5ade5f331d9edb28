#pragma once
// The error of an HTTP request that got no answer.
#include <QString>
#include <stdexcept>

// An HTTP request that got no answer (no connection, time-out, TLS); the text
// says, in Spanish, what failed and with which server.
class ErrorHttp : public std::runtime_error {
public:
    explicit ErrorHttp(const QString &texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};
