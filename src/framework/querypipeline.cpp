/*
 * Adapts the window's query to the report engine's row interface; while the query is closed, eof
 * is true, first and next do nothing, fieldIndex gives -1 and value an empty variant.
 */
#include "framework/querypipeline.h"

#include "db/query.h"

namespace framework {

void QueryPipeline::first()
{
    if (query_.isActive())
        query_.first();
}

void QueryPipeline::next()
{
    if (query_.isActive())
        query_.next();
}

bool QueryPipeline::eof() const { return !query_.isActive() || query_.eof(); }

int QueryPipeline::fieldIndex(const QString& name) const
{
    const db::Field* f = query_.isActive() ? query_.findField(name) : nullptr;
    return f ? f->index() : -1;
}

QVariant QueryPipeline::value(int index) const
{
    if (eof())
        return {};
    // Values pass through the row converter, which is mutable so this const read can use it.
    return variants_.convert(query_.field(index).value());
}

QMetaType::Type QueryPipeline::fieldType(int index) const
{
    switch (query_.field(index).dataType()) {
    case db::Type::Integer: return QMetaType::LongLong;
    case db::Type::Float: return QMetaType::Double;
    case db::Type::Text: return QMetaType::QString;
    case db::Type::DateTime: return QMetaType::QDateTime;
    case db::Type::Binary: return QMetaType::QByteArray;
    case db::Type::Null: break;
    }
    return QMetaType::UnknownType;
}

} // namespace framework
