#pragma once
// The cursor of a statement without rows: no columns, no rows.

#include "db/connection.h"

namespace db {

class EmptyCursor : public Cursor {
public:
    const std::vector<Column>& columns() const override { return columns_; }
    bool fetch(std::vector<Value>&) override { return false; }

private:
    std::vector<Column> columns_;
};

} // namespace db
