#pragma once
// Writes SQLite SQL from a resolved statement, keeping the host's meaning:
// schema-qualified objects become one quoted name ("ZEMRA_MAT.CAMARA"),
// '' is NULL, || ignores NULL operands, division is exact, ORDER BY puts
// NULLs last (first when descending), a text compared with a number
// compares as a number, and every output column carries the name the
// host's database gives it; a parameter or text literal compared with a
// number is read as a number once per statement, failing with the host's
// "ORA-01722: invalid number" when it is none. Parameters are written ?N, numbered from 1
// within the statement, so that a mark repeated by a rewrite binds the
// same value.

#include <string>
#include <string_view>

#include "db/oracle/ast.h"
#include "db/oracle/partialaggregates.h"

namespace db::oracle {

class Printer {
public:
    // `firstMark`: the ordinal of the statement's first '?' mark in the text.
    // `byBranch`: whether a query that groups a UNION ALL is grouped branch
    // by branch where it can be (partialaggregates.h).
    Printer(std::string_view text, int firstMark, bool byBranch = false)
        : text_(text), firstMark_(firstMark), byBranch_(byBranch)
    {
    }

    // How many branches were written grouped on their own (0: none).
    int groupedBranches() const { return groupedBranches_; }

    // The SQLite SQL of `statement`. Throws db::Error naming the position of
    // a construct that has no faithful SQLite form.
    std::string statement(const ParsedStatement& statement);

    // Whether a query's column names can be read: by the caller, by an
    // enclosing query that selects from it, or by its own ORDER BY. A query
    // used as a value, by IN or by EXISTS hides them, and its columns are
    // written without names, so that nested queries do not repeat the text
    // of every inner level in their names.
    enum class ColumnNames { Read, Hidden };

    std::string select(const Select& s, ColumnNames names = ColumnNames::Read);
    std::string expr(const Expr& e);

private:
    friend class FunctionPrinter;

    std::string core(const SelectCore& c, ColumnNames names);
    std::string sources(const SelectCore& c);
    std::string branches(const Select& view, const PartialAggregates& plan);
    std::string partialResult(const Expr& aggregate);
    std::string fromItem(const FromItem& item, bool withAlias);
    std::string orderBy(const std::vector<OrderItem>& items);
    std::string name(const Expr& e);
    std::string binary(const Expr& e);
    std::string concatenation(const std::vector<const Expr*>& operands);
    std::string comparison(const Expr& left, const std::string& op, const Expr& right);
    std::string operand(const Expr& self, const Expr& other);
    std::string operandAgainst(const Expr& self, const std::vector<const Expr*>& others);
    std::string converted(const Expr& e, ValueKind kind);
    std::string call(const Expr& e);
    std::string textOf(const Expr& e);
    std::string parameter(int ordinal) const;
    std::string insert(const ParsedStatement& s);
    std::string assignmentValue(const FromItem& target, const std::string& column, const Expr& value);
    [[noreturn]] void unsupported(const std::string& what, std::size_t position) const;

    std::string_view text_;
    int firstMark_;
    bool byBranch_;
    int groupedBranches_ = 0;
    // The query being written branch by branch, and the branch being
    // written, whose values stand for the view's columns.
    const PartialAggregates* grouped_ = nullptr;
    const SelectCore* branch_ = nullptr;
};

// `name` as an SQLite identifier: quoted when `quoted` or when SQLite would
// read it otherwise (a keyword, characters outside letters, digits and _).
std::string identifier(std::string_view name, bool quoted = false);

// Whether `e` is NULL written as NULL or as ''.
bool isNullLiteral(const Expr& e);

// `value` as an SQLite text literal.
std::string textLiteral(std::string_view value);

} // namespace db::oracle
