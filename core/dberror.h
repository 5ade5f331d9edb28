#pragma once
#include <QString>
#include <stdexcept>

// A failed statement: the SQL text and the driver's message.
class DbError : public std::runtime_error {
public:
    DbError(const QString &sql, const QString &driverMessage, const QString &nativeCode = {})
        : std::runtime_error(QString("%1\n%2").arg(driverMessage, sql).toStdString()),
          sql_(sql),
          driver_(driverMessage),
          native_(nativeCode)
    {}
    const QString &sql() const { return sql_; }
    const QString &driverMessage() const { return driver_; }
    const QString &nativeCode() const { return native_; }
    QString message() const { return QString::fromStdString(what()); }

private:
    QString sql_, driver_, native_;
};

// An error with a Spanish text for the user (not a database failure).
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
