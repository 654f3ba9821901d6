#pragma once
// Every failure of the report engine (layout loading, unknown names,
// production, devices) is a reportengine::Error carrying the message shown
// to the user.

#include <stdexcept>
#include <string>

#include <QString>

namespace reportengine {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace reportengine
