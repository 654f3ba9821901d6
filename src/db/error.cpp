/*
 * Builds the Portuguese message of a conversion failure, quoting the text and naming the expected
 * kind.
 */
#include "db/error.h"

namespace db {

namespace {

QString conversionMessage(const QString& text, ConversionError::Kind kind)
{
    switch (kind) {
    case ConversionError::Kind::Integer: return QStringLiteral("'%1' não é um número inteiro válido").arg(text);
    case ConversionError::Kind::Float: return QStringLiteral("'%1' não é um número válido").arg(text);
    // Date falls out of the switch to the final return, so every kind yields a message.
    case ConversionError::Kind::Date: break;
    }
    return QStringLiteral("'%1' não é uma data válida").arg(text);
}

} // namespace

ConversionError::ConversionError(const QString& text, Kind kind)
    : Error(conversionMessage(text, kind)), text_(text), kind_(kind)
{
}

} // namespace db
