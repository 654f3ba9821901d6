#pragma once
// A report pipeline over a query of the window: the engine reads the rows
// of the open query, positioned by the engine's first() and next().

#include "db/variant.h"
#include "reportengine/datapipeline.h"

namespace db {
class Query;
}

namespace framework {

class QueryPipeline : public reportengine::DataPipeline {
public:
    // The query must outlive the pipeline; it is read while open.
    explicit QueryPipeline(db::Query& query) : query_(query) {}

    // The query the pipeline reads.
    db::Query& query() const { return query_; }

    void first() override;
    void next() override;
    bool eof() const override;
    int fieldIndex(const QString& name) const override;
    QVariant value(int index) const override;
    QMetaType::Type fieldType(int index) const override;

private:
    db::Query& query_;
    mutable db::RowVariants variants_;
};

} // namespace framework
