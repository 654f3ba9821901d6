#pragma once
// Every failure of the database layer and of its backends is a db::Error
// carrying the message shown to the user.

#include <stdexcept>
#include <string>

#include <QString>

namespace db {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace db
