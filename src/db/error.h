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

// A text that is not a value of the kind asked for ("abc" as a whole
// number, an impossible date); the message quotes the text and says what
// it should have been.
class ConversionError : public Error {
public:
    enum class Kind { Integer, Float, Date };
    ConversionError(const QString& text, Kind kind);
    const QString& text() const { return text_; }
    Kind kind() const { return kind_; }

private:
    QString text_;
    Kind kind_;
};

} // namespace db
