/*
 * Parses the lexed tokens of one text into statements by recursive descent. run reads either a
 * BEGIN block of data changes and calls, or a single statement, and then requires the end of the
 * text. Expressions descend by precedence: OR, AND, NOT, the predicates (comparisons, IS NULL,
 * LIKE, BETWEEN, IN), then + - ||, * /, unary signs and primaries. Depth is guarded twice: Nested
 * counts recursion levels as they are entered, and counted() records the height of each finished
 * node, with each query keeping the height of its tallest expression in queryHeights_. Each error
 * throws db::Error with the position of the offending token.
 */
#include "db/oracle/parser.h"

#include <algorithm>
#include <string>
#include <array>

#include "db/error.h"
#include "db/oracle/position.h"

namespace db::oracle {

namespace {

// Words that end an expression or a FROM item instead of naming an alias.
constexpr std::array reservedWords = {
    "FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "ON", "JOIN",
    "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL", "AND", "OR", "NOT", "CONNECT", "START",
    "AS", "SELECT", "BY", "WHEN", "THEN", "ELSE", "END", "IS", "IN", "LIKE", "BETWEEN", "ESCAPE",
    "INTO", "VALUES", "SET", "FOR", "WITH", "OVER", "USING", "ASC", "DESC", "NULLS", "RETURNING",
    "MODEL", "PIVOT", "UNPIVOT", "SAMPLE", "PARTITION", "OUTER", "LIMIT", "OFFSET", "FETCH",
};

// Words the module never sends that would change the meaning if taken for names.
constexpr std::array unsupportedWords = {
    "ROWNUM", "ROWID", "LEVEL", "PRIOR", "CONNECT_BY_ROOT", "SYSTIMESTAMP", "CURRENT_DATE",
};

bool isReserved(const Token& t)
{
    // Only unquoted words can be reserved, so FROM written in double quotes is a name.
    if (t.kind != TokenKind::Word)
        return false;
    return std::any_of(reservedWords.begin(), reservedWords.end(), [&](const char* w) { return isWord(t, w); });
}

class Parser {
public:
    // tokens_ refers to the vector inside lexed, which must outlive the parser; parse() uses both
    // within a single call.
    Parser(std::string_view text, const LexedText& lexed) : text_(text), tokens_(lexed.tokens) {}

    std::vector<ParsedStatement> run()
    {
        std::vector<ParsedStatement> out;
        // A text that starts with BEGIN or DECLARE is a block of several statements. Any other
        // text is one statement followed by an optional ';'.
        if (isWord(peek(), "BEGIN") || isWord(peek(), "DECLARE")) {
            block(out);
        } else {
            out.push_back(statement(false));
            acceptSymbol(";");
        }
        // Anything left after the statement or the block fails here, for example a second
        // statement outside a block.
        if (peek().kind != TokenKind::End)
            fail("unexpected " + describe(peek()), peek());
        return out;
    }

private:
    // ---- depth ---------------------------------------------------------
    // The deepest tree a statement may have, as SQLite's own limit: deeper
    // ones would overflow the stack of the parser, the resolver or the
    // printer, and SQLite refuses them anyway.
    static constexpr int maxDepth = 1000;

    [[noreturn]] void tooDeep(std::size_t position) const
    {
        throw Error("Expressão grande demais (profundidade máxima " + std::to_string(maxDepth) + ") "
                    + describePosition(text_, position));
    }

    // One level of the parser's recursion, refused past the limit.
    class Nested {
    public:
        // Increments the level count before checking it; the destructor restores the count when
        // the level is left.
        explicit Nested(Parser& parser) : parser_(parser)
        {
            if (++parser_.nesting_ > maxDepth)
                parser_.tooDeep(parser_.peek().position);
        }
        ~Nested() { --parser_.nesting_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& parser_;
    };

    // The height of a finished node: counted ones keep theirs; the others
    // are one more than their highest child (children of a node the parser
    // did not count are counted ones or leaves, so this stays shallow).
    int heightOf(const Expr& e) const
    {
        // A node that was already counted keeps its stored height, so the walk stops at counted
        // children instead of rescanning the tree below them.
        if (e.height > 0)
            return e.height;
        // A sub-select contributes the height that query() gave it.
        int below = e.select ? e.select->height : 0;
        for (const auto& arg : e.args)
            if (arg)
                below = std::max(below, heightOf(*arg));
        return below + 1;
    }

    // Counts `e`, refusing it past the limit, and records it in the
    // enclosing query.
    ExprPtr counted(ExprPtr e)
    {
        // In a AND b AND c, the inner AND is counted at height 2 and the outer one at 3. Each
        // further AND adds one level, so a long enough flat chain passes maxDepth even though the
        // recursion itself stays shallow.
        e->height = heightOf(*e);
        if (e->height > maxDepth)
            tooDeep(e->position);
        // queryHeights_ is empty outside any query, for example in the assignments of an UPDATE.
        // In that case no query records the height.
        if (!queryHeights_.empty())
            queryHeights_.back() = std::max(queryHeights_.back(), e->height);
        return e;
    }

    // ---- token helpers -------------------------------------------------
    const Token& peek(std::size_t ahead = 0) const
    {
        // A look past the end returns the last token, and take() never moves beyond it, so the
        // parser can keep asking for tokens after the text is exhausted.
        return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
    }
    const Token& take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool isSymbol(const Token& t, std::string_view s) const { return t.kind == TokenKind::Symbol && t.text == s; }
    bool acceptSymbol(std::string_view s)
    {
        if (!isSymbol(peek(), s))
            return false;
        take();
        return true;
    }
    bool acceptWord(std::string_view w)
    {
        if (!isWord(peek(), w))
            return false;
        take();
        return true;
    }
    void expectSymbol(std::string_view s)
    {
        if (!acceptSymbol(s))
            fail("expected '" + std::string(s) + "' but found " + describe(peek()), peek());
    }
    void expectWord(std::string_view w)
    {
        if (!acceptWord(w))
            fail("expected " + std::string(w) + " but found " + describe(peek()), peek());
    }
    std::string describe(const Token& t) const
    {
        // Literals and parameters are named by their kind, so error messages never repeat a
        // literal's text.
        switch (t.kind) {
        case TokenKind::End: return "end of text";
        case TokenKind::String: return "a text literal";
        case TokenKind::Parameter: return "a parameter";
        default: return "'" + t.text + "'";
        }
    }
    [[noreturn]] void fail(const std::string& what, const Token& at) const
    {
        throw Error("Statement not understood: " + what + " " + describePosition(text_, at.position));
    }
    [[noreturn]] void unsupported(const std::string& what, const Token& at) const
    {
        throw Error("Unsupported construct " + what + " " + describePosition(text_, at.position));
    }
    // The end offset of the last token taken, used as the end of a node that has just been
    // finished.
    std::size_t lastEnd() const { return at_ > 0 ? tokens_[at_ - 1].end : 0; }

    // ---- statements ----------------------------------------------------
    void block(std::vector<ParsedStatement>& out)
    {
        if (isWord(peek(), "DECLARE"))
            unsupported("DECLARE section of a block", peek());
        // The word here can only be BEGIN, since DECLARE has just been refused.
        take();
        while (!isWord(peek(), "END")) {
            if (peek().kind == TokenKind::End)
                fail("block without END", peek());
            // NULL; is an empty statement and adds nothing, so BEGIN NULL; END; yields no
            // statements at all.
            if (isWord(peek(), "NULL") && isSymbol(peek(1), ";")) {
                take();
                take();
                continue;
            }
            // Inside a block, each statement must be ended by ';'.
            out.push_back(statement(true));
            expectSymbol(";");
        }
        take();
        acceptSymbol(";");
    }

    ParsedStatement statement(bool inBlock)
    {
        const Token& first = peek();
        ParsedStatement s;
        // A leading '(' is taken as the start of a parenthesized query.
        if (isWord(first, "SELECT") || isSymbol(first, "(")) {
            if (inBlock)
                unsupported("SELECT inside a block", first);
            s.kind = StatementKind::Select;
            s.select = query();
        } else if (isWord(first, "INSERT")) {
            insert(s);
        } else if (isWord(first, "UPDATE")) {
            update(s);
        } else if (isWord(first, "DELETE")) {
            remove(s);
        } else if (isWord(first, "SET") && isWord(peek(1), "ROLE") && !inBlock) {
            setRole(s);
        } else if (inBlock && (first.kind == TokenKind::Word || first.kind == TokenKind::QuotedName)) {
            call(s);
        } else if (isWord(first, "WITH")) {
            unsupported("WITH clause", first);
        } else {
            fail("a statement cannot start with " + describe(first), first);
        }
        // end reaches the last token of the statement, before its ';'.
        s.end = lastEnd();
        return s;
    }

    void insert(ParsedStatement& s)
    {
        s.kind = StatementKind::Insert;
        take();
        expectWord("INTO");
        // The target of an INSERT takes no alias.
        s.target = tableItem(false);
        if (acceptSymbol("(")) {
            do {
                // Each column must be a name token; quoted columns keep their quotes.
                s.insertColumns.push_back(nameText(take()));
            } while (acceptSymbol(","));
            expectSymbol(")");
        }
        if (acceptWord("VALUES")) {
            expectSymbol("(");
            do {
                s.values.push_back(expression());
            } while (acceptSymbol(","));
            expectSymbol(")");
        } else if (isWord(peek(), "SELECT") || isSymbol(peek(), "(")) {
            s.select = query();
        } else {
            fail("expected VALUES or SELECT but found " + describe(peek()), peek());
        }
    }

    void update(ParsedStatement& s)
    {
        s.kind = StatementKind::Update;
        take();
        s.target = tableItem(true);
        expectWord("SET");
        do {
            Assignment a;
            // A multi-column assignment such as (a, b) = (...) is refused.
            if (isSymbol(peek(), "("))
                unsupported("multi-column SET", peek());
            a.column = dottedName();
            expectSymbol("=");
            a.value = expression();
            s.assignments.push_back(std::move(a));
        } while (acceptSymbol(","));
        if (acceptWord("WHERE"))
            s.where = expression();
    }

    void remove(ParsedStatement& s)
    {
        s.kind = StatementKind::Delete;
        take();
        // FROM is optional, so DELETE t WHERE ... is accepted.
        acceptWord("FROM");
        s.target = tableItem(true);
        if (acceptWord("WHERE"))
            s.where = expression();
    }

    void setRole(ParsedStatement& s)
    {
        s.kind = StatementKind::SetRole;
        // Skips SET and ROLE, which statement() has already seen.
        take();
        take();
        s.role = roleValue(true);
        // A comma after the role starts a list of roles, which is refused.
        if (isSymbol(peek(), ","))
            unsupported("SET ROLE with several roles", peek());
        expectWord("IDENTIFIED");
        expectWord("BY");
        s.password = roleValue(false);
    }

    // A role (its unquoted name folds to upper case) or a password (kept as
    // written), given as a name or as a parameter.
    ExprPtr roleValue(bool fold)
    {
        const Token& t = take();
        auto e = std::make_unique<Expr>();
        e->position = t.position;
        e->end = t.end;
        // For example, SET ROLE app IDENTIFIED BY Pw gives role 'APP' and password 'Pw'. A
        // parameter keeps its index in either place.
        if (t.kind == TokenKind::Parameter) {
            e->kind = ExprKind::Parameter;
            e->parameter = t.index;
        } else if (t.kind == TokenKind::Word && !isReserved(t)) {
            e->kind = ExprKind::String;
            e->text = fold ? upperAscii(t.text) : t.text;
        } else if (t.kind == TokenKind::QuotedName || t.kind == TokenKind::String) {
            e->kind = ExprKind::String;
            e->text = t.text;
        } else {
            fail("expected a role or password but found " + describe(t), t);
        }
        return e;
    }

    void call(ParsedStatement& s)
    {
        s.kind = StatementKind::Call;
        const Token& first = peek();
        s.procedure = dottedName();
        // A name followed by '=' is an assignment, not a call.
        if (isSymbol(peek(), "="))
            unsupported("assignment inside a block", first);
        // P and P() both give a call with no arguments.
        if (acceptSymbol("(")) {
            if (!acceptSymbol(")")) {
                do {
                    s.values.push_back(expression());
                } while (acceptSymbol(","));
                expectSymbol(")");
            }
        }
    }

    std::string nameText(const Token& t)
    {
        if (t.kind != TokenKind::Word && t.kind != TokenKind::QuotedName)
            fail("expected a name but found " + describe(t), t);
        if (t.kind == TokenKind::Word && isReserved(t))
            fail("expected a name but found " + describe(t), t);
        // Quoted names get their quotes back, so that later stages can tell a quoted x from a
        // plain x.
        return t.kind == TokenKind::QuotedName ? "\"" + t.text + "\"" : t.text;
    }

    // A dotted name; quoted parts keep their quotes so that the printer can tell them.
    std::vector<std::string> dottedName()
    {
        std::vector<std::string> parts;
        parts.push_back(nameText(take()));
        // The dot is consumed only when a name follows it.
        while (isSymbol(peek(), ".") && (peek(1).kind == TokenKind::Word || peek(1).kind == TokenKind::QuotedName)) {
            take();
            parts.push_back(nameText(take()));
        }
        return parts;
    }

    // ---- queries -------------------------------------------------------
    std::unique_ptr<Select> query()
    {
        // The new slot collects the tallest expression of this query. The query's height is one
        // more than that, and it is then offered to the enclosing query's slot.
        const Nested level(*this);
        queryHeights_.push_back(0);
        auto select = unheightedQuery();
        select->height = queryHeights_.back() + 1;
        queryHeights_.pop_back();
        if (select->height > maxDepth)
            tooDeep(peek().position);
        if (!queryHeights_.empty())
            queryHeights_.back() = std::max(queryHeights_.back(), select->height);
        return select;
    }

    std::unique_ptr<Select> unheightedQuery()
    {
        auto select = std::make_unique<Select>();
        auto first = queryTerm();
        while (true) {
            std::string op;
            const Token& t = peek();
            if (isWord(t, "UNION")) {
                take();
                op = acceptWord("ALL") ? "UNION ALL" : "UNION";
            } else if (isWord(t, "MINUS")) {
                take();
                // MINUS is written as SQLite's EXCEPT.
                op = "EXCEPT";
            } else if (isWord(t, "INTERSECT")) {
                take();
                op = "INTERSECT";
            } else {
                break;
            }
            // The first term moves into terms only once a set operator follows it.
            if (select->terms.empty())
                select->terms.push_back(std::move(first));
            select->setOps.push_back(op);
            select->terms.push_back(queryTerm());
        }
        if (select->terms.empty()) {
            // A single term without set operators is flattened: a plain core is lifted into this
            // select, so (SELECT ...) parses like SELECT .... A parenthesized term that has its
            // own ORDER BY or set operators stays nested as the only term.
            if (first->core && first->orderBy.empty())
                select->core = std::move(first->core);
            else
                select->terms.push_back(std::move(first));
        }
        // An ORDER BY that follows set operators orders the whole compound result.
        if (isWord(peek(), "ORDER")) {
            take();
            expectWord("BY");
            select->orderBy = orderList();
        }
        if (isWord(peek(), "FOR"))
            unsupported("FOR UPDATE", peek());
        return select;
    }

    std::unique_ptr<Select> queryTerm()
    {
        if (acceptSymbol("(")) {
            // A parenthesized term is a whole query, which may have its own set operators and
            // ORDER BY.
            auto inner = query();
            expectSymbol(")");
            return inner;
        }
        auto select = std::make_unique<Select>();
        select->core = core();
        return select;
    }

    std::unique_ptr<SelectCore> core()
    {
        auto c = std::make_unique<SelectCore>();
        expectWord("SELECT");
        // UNIQUE is read as DISTINCT, and ALL is accepted and ignored.
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            c->distinct = true;
        else
            acceptWord("ALL");
        do {
            c->items.push_back(selectItem());
        } while (acceptSymbol(","));
        if (isWord(peek(), "INTO"))
            unsupported("SELECT INTO", peek());
        // FROM is required, so a query without one fails here.
        expectWord("FROM");
        fromList(*c);
        if (acceptWord("WHERE"))
            c->where = expression();
        // CONNECT BY and START WITH are refused. This check sits after WHERE because that is where
        // those clauses appear.
        if (isWord(peek(), "CONNECT") || isWord(peek(), "START"))
            unsupported("hierarchical query (CONNECT BY)", peek());
        if (isWord(peek(), "GROUP")) {
            take();
            expectWord("BY");
            do {
                c->groupBy.push_back(expression());
            } while (acceptSymbol(","));
        }
        if (acceptWord("HAVING"))
            c->having = expression();
        return c;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        item.position = peek().position;
        // A bare * takes no alias.
        if (acceptSymbol("*")) {
            item.star = true;
            return item;
        }
        // T.* and S.T.*
        std::size_t look = 0;
        // Looks ahead over name and '.' pairs without taking any tokens: T.* stops with look 2,
        // and S.T.* with look 4.
        while ((peek(look).kind == TokenKind::Word || peek(look).kind == TokenKind::QuotedName) && isSymbol(peek(look + 1), "."))
            look += 2;
        if (look > 0 && isSymbol(peek(look), "*")) {
            item.star = true;
            // Takes each qualifier name together with the dot after it; the '*' is taken after the
            // loop.
            for (std::size_t i = 0; i < look; i += 2)
                item.starQualifier.push_back(nameText(take())), take();
            take();
            return item;
        }
        item.expr = expression();
        alias(item.alias, item.quotedAlias);
        return item;
    }

    void alias(std::string& out, bool& quoted)
    {
        // Without AS, an alias can only be an unreserved word or a quoted name, so WHERE or FROM
        // after an item ends the item instead of becoming its alias. After AS, a missing alias
        // fails.
        const bool as = acceptWord("AS");
        const Token& t = peek();
        if (t.kind == TokenKind::QuotedName) {
            out = take().text;
            quoted = true;
        } else if (t.kind == TokenKind::Word && !isReserved(t)) {
            out = take().text;
        } else if (as) {
            fail("expected an alias but found " + describe(t), t);
        }
    }

    void fromList(SelectCore& c)
    {
        // FROM needs at least one item.
        c.from.push_back(fromItem());
        while (true) {
            const Token& t = peek();
            JoinKind kind;
            // Comma items are added without setting their join.
            if (isSymbol(t, ",")) {
                take();
                c.from.push_back(fromItem());
                continue;
            }
            // JOIN alone and INNER JOIN both give an inner join. acceptWord skips INNER when it is
            // present, and the JOIN itself is taken below.
            if (isWord(t, "JOIN") || isWord(t, "INNER")) {
                acceptWord("INNER");
                kind = JoinKind::Inner;
            } else if (isWord(t, "LEFT")) {
                take();
                acceptWord("OUTER");
                kind = JoinKind::Left;
            } else if (isWord(t, "CROSS")) {
                take();
                kind = JoinKind::Cross;
            } else if (isWord(t, "RIGHT") || isWord(t, "FULL") || isWord(t, "NATURAL")) {
                // RIGHT, FULL and NATURAL joins are refused.
                unsupported(upperAscii(t.text) + " JOIN", t);
            } else {
                break;
            }
            expectWord("JOIN");
            auto item = fromItem();
            item->join = kind;
            // Only CROSS JOIN goes without ON. Every other join requires ON, and USING is refused.
            if (kind != JoinKind::Cross) {
                if (isWord(peek(), "USING"))
                    unsupported("JOIN USING", peek());
                expectWord("ON");
                item->on = expression();
            }
            c.from.push_back(std::move(item));
        }
    }

    std::unique_ptr<FromItem> fromItem()
    {
        // A '(' in FROM must open a query (SELECT or another '('), so a parenthesized join is
        // refused. A quoted alias is stored with its quotes.
        if (isSymbol(peek(), "(")) {
            auto item = std::make_unique<FromItem>();
            item->position = take().position;
            if (!isWord(peek(), "SELECT") && !isSymbol(peek(), "("))
                unsupported("parenthesized join", peek());
            item->select = query();
            expectSymbol(")");
            bool quoted = false;
            alias(item->alias, quoted);
            if (quoted)
                item->alias = "\"" + item->alias + "\"";
            return item;
        }
        return tableItem(true);
    }

    std::unique_ptr<FromItem> tableItem(bool allowAlias)
    {
        auto item = std::make_unique<FromItem>();
        item->position = peek().position;
        // TABLE(...) and LATERAL are refused before they could be read as a table name.
        if (isWord(peek(), "TABLE") || isWord(peek(), "LATERAL"))
            unsupported(upperAscii(peek().text) + " expression", peek());
        item->table = dottedName();
        if (allowAlias) {
            bool quoted = false;
            alias(item->alias, quoted);
            if (quoted)
                item->alias = "\"" + item->alias + "\"";
        }
        return item;
    }

    std::vector<OrderItem> orderList()
    {
        std::vector<OrderItem> items;
        do {
            OrderItem o;
            o.expr = expression();
            if (acceptWord("DESC"))
                o.descending = true;
            else
                acceptWord("ASC");
            // nulls becomes 1 for NULLS FIRST and 2 for NULLS LAST, and is not set otherwise.
            if (acceptWord("NULLS")) {
                if (acceptWord("FIRST"))
                    o.nulls = 1;
                else {
                    expectWord("LAST");
                    o.nulls = 2;
                }
            }
            items.push_back(std::move(o));
        } while (acceptSymbol(","));
        return items;
    }

    // ---- expressions ---------------------------------------------------
    ExprPtr node(ExprKind kind, std::size_t position)
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->position = position;
        return e;
    }

    ExprPtr binary(std::string op, ExprPtr left, ExprPtr right)
    {
        // The node spans from the left operand's start to the right operand's end, and counted()
        // records its height.
        auto e = node(ExprKind::Binary, left->position);
        e->text = std::move(op);
        e->end = right->end;
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        return counted(std::move(e));
    }

    ExprPtr expression()
    {
        const Nested level(*this);
        // Operators are left-associative: a OR b OR c becomes OR(OR(a, b), c). The same holds for
        // AND, for + - || and for * /.
        auto left = conjunction();
        while (acceptWord("OR"))
            left = binary("OR", std::move(left), conjunction());
        // Counted so that the expression's height is recorded in the enclosing query.
        return counted(std::move(left));
    }

    ExprPtr conjunction()
    {
        auto left = negation();
        while (acceptWord("AND"))
            left = binary("AND", std::move(left), negation());
        return left;
    }

    ExprPtr negation()
    {
        if (isWord(peek(), "NOT")) {
            // NOT NOT x recurses, with one Nested level for each NOT.
            const Nested level(*this);
            auto e = node(ExprKind::Unary, take().position);
            e->text = "NOT";
            e->args.push_back(negation());
            e->end = e->args[0]->end;
            return counted(std::move(e));
        }
        return predicate();
    }

    ExprPtr predicate()
    {
        auto left = additive();
        const Token& t = peek();
        static constexpr std::string_view comparisons[] = {"=", "<>", "!=", "^=", "<", "<=", ">", ">="};
        for (std::string_view op : comparisons) {
            if (isSymbol(t, op)) {
                take();
                // Comparisons such as x = ANY (...) are refused.
                if (isWord(peek(), "ANY") || isWord(peek(), "ALL") || isWord(peek(), "SOME"))
                    unsupported("comparison with " + upperAscii(peek().text), peek());
                // != and ^= are both stored as <>.
                const std::string normalized = (op == "!=" || op == "^=") ? "<>" : std::string(op);
                // Only one comparison is read. A second comparison after it is left to the caller
                // and fails later as an unexpected token.
                return binary(normalized, std::move(left), additive());
            }
        }
        if (isWord(t, "IS")) {
            // IS NULL and IS NOT NULL give one IsNull node, with negated set for the latter; this
            // node is not counted.
            take();
            auto e = node(ExprKind::IsNull, left->position);
            e->negated = acceptWord("NOT");
            expectWord("NULL");
            e->end = lastEnd();
            e->args.push_back(std::move(left));
            return e;
        }
        bool negated = false;
        // NOT is consumed here only when LIKE, BETWEEN or IN follows it; otherwise it is left in
        // place.
        if (isWord(t, "NOT") && (isWord(peek(1), "LIKE") || isWord(peek(1), "BETWEEN") || isWord(peek(1), "IN"))) {
            take();
            negated = true;
        }
        if (acceptWord("LIKE")) {
            auto e = node(ExprKind::Like, left->position);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            if (acceptWord("ESCAPE"))
                e->args.push_back(additive());
            e->end = lastEnd();
            return e;
        }
        if (acceptWord("BETWEEN")) {
            auto e = node(ExprKind::Between, left->position);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            // The AND of BETWEEN is taken here. additive() stops before AND, so this AND never
            // starts a conjunction.
            expectWord("AND");
            e->args.push_back(additive());
            e->end = lastEnd();
            return e;
        }
        if (acceptWord("IN")) {
            expectSymbol("(");
            ExprPtr e;
            // IN followed by SELECT, or by ( SELECT, is a sub-select; anything else is a list of
            // values.
            if (isWord(peek(), "SELECT") || (isSymbol(peek(), "(") && isWord(peek(1), "SELECT"))) {
                e = node(ExprKind::InSelect, left->position);
                e->select = query();
            } else {
                e = node(ExprKind::InList, left->position);
                // A null placeholder holds args[0] while the list is read, and the left operand is
                // stored there afterwards. In both IN forms, args[0] is the tested value.
                e->args.push_back(nullptr);
                do {
                    e->args.push_back(expression());
                } while (acceptSymbol(","));
            }
            expectSymbol(")");
            e->negated = negated;
            if (e->kind == ExprKind::InList)
                e->args[0] = std::move(left);
            else
                e->args.push_back(std::move(left));
            e->end = lastEnd();
            return e;
        }
        if (negated)
            fail("expected LIKE, BETWEEN or IN after NOT", peek());
        return left;
    }

    ExprPtr additive()
    {
        auto left = multiplicative();
        // || sits at the same level as + and -, so a || b + c is (a || b) + c.
        while (isSymbol(peek(), "+") || isSymbol(peek(), "-") || isSymbol(peek(), "||")) {
            std::string op = take().text;
            left = binary(std::move(op), std::move(left), multiplicative());
        }
        return left;
    }

    ExprPtr multiplicative()
    {
        auto left = unary();
        while (isSymbol(peek(), "*") || isSymbol(peek(), "/")) {
            std::string op = take().text;
            left = binary(std::move(op), std::move(left), unary());
        }
        return left;
    }

    ExprPtr unary()
    {
        // - - 1 nests two Unary nodes.
        if (isSymbol(peek(), "-") || isSymbol(peek(), "+")) {
            const Nested level(*this);
            const Token& t = take();
            auto e = node(ExprKind::Unary, t.position);
            e->text = t.text;
            e->args.push_back(unary());
            e->end = e->args[0]->end;
            return counted(std::move(e));
        }
        return primary();
    }

    ExprPtr primary()
    {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Number: {
            auto e = node(ExprKind::Number, t.position);
            e->text = t.text;
            e->end = take().end;
            return e;
        }
        case TokenKind::String: {
            auto e = node(ExprKind::String, t.position);
            e->text = t.text;
            e->end = take().end;
            return e;
        }
        case TokenKind::Parameter: {
            auto e = node(ExprKind::Parameter, t.position);
            // Keeps the index that the lexer gave to the mark.
            e->parameter = t.index;
            e->end = take().end;
            return e;
        }
        case TokenKind::Symbol:
            if (isSymbol(t, "("))
                return parenthesized();
            fail("unexpected " + describe(t), t);
        case TokenKind::Word:
        case TokenKind::QuotedName:
            return wordPrimary();
        case TokenKind::OuterMark:
            // A (+) that does not follow a name is refused.
            fail("(+) must follow a column", t);
        case TokenKind::End:
            // End falls through to the shared failure and is reported as 'unexpected end of text'.
            break;
        }
        fail("unexpected " + describe(t), t);
    }

    ExprPtr parenthesized()
    {
        const Token& open = take();
        // A '(' followed by SELECT, or by ( SELECT, opens a scalar sub-select.
        if (isWord(peek(), "SELECT") || (isSymbol(peek(), "(") && isWord(peek(1), "SELECT"))) {
            auto e = node(ExprKind::Subquery, open.position);
            e->select = query();
            expectSymbol(")");
            e->end = lastEnd();
            return e;
        }
        auto inner = expression();
        if (isSymbol(peek(), ","))
            unsupported("row value (a, b)", peek());
        expectSymbol(")");
        // The inner expression is widened to cover the parentheses instead of being wrapped in a
        // new node.
        inner->position = open.position;
        inner->end = lastEnd();
        return inner;
    }

    ExprPtr wordPrimary()
    {
        const Token& t = peek();
        if (t.kind == TokenKind::Word) {
            // These checks apply to unquoted words only, so a quoted NULL or CASE is read as a
            // name.
            if (isWord(t, "NULL")) {
                auto e = node(ExprKind::Null, t.position);
                e->end = take().end;
                return e;
            }
            if (isWord(t, "CASE"))
                return caseExpression();
            if (isWord(t, "EXISTS")) {
                auto e = node(ExprKind::Exists, take().position);
                expectSymbol("(");
                e->select = query();
                expectSymbol(")");
                e->end = lastEnd();
                return e;
            }
            // These words are refused before the reserved check, so that the message names the
            // construct.
            for (const char* w : unsupportedWords) {
                if (isWord(t, w))
                    unsupported(upperAscii(t.text), t);
            }
            if (isReserved(t))
                fail("unexpected " + describe(t), t);
        }
        auto e = node(ExprKind::Name, t.position);
        while (true) {
            const Token& part = take();
            e->parts.push_back(part.text);
            e->quoted.push_back(part.kind == TokenKind::QuotedName);
            // For example, s.t.col gives the parts s, t and col. A dot that is not followed by a
            // name ends the name.
            if (isSymbol(peek(), ".") && (peek(1).kind == TokenKind::Word || peek(1).kind == TokenKind::QuotedName)) {
                take();
                continue;
            }
            break;
        }
        e->end = lastEnd();
        // A '(' right after the name makes it a call, and a following OVER makes it a window
        // function.
        if (isSymbol(peek(), "(")) {
            take();
            e->kind = ExprKind::Call;
            callArguments(*e);
            e->end = lastEnd();
            if (isWord(peek(), "OVER"))
                overClause(*e);
            if (isWord(peek(), "KEEP") || isWord(peek(), "WITHIN"))
                unsupported(upperAscii(peek().text) + " clause", peek());
        }
        // A (+) is kept only on a plain name; after a call it fails.
        if (peek().kind == TokenKind::OuterMark) {
            if (e->kind != ExprKind::Name)
                fail("(+) must follow a column", peek());
            e->outerMark = true;
            e->end = take().end;
        }
        return e;
    }

    void callArguments(Expr& e)
    {
        // An empty list returns before any DISTINCT is looked for.
        if (acceptSymbol(")"))
            return;
        // DISTINCT or UNIQUE marks the call as distinct, as in COUNT(DISTINCT x).
        if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
            e.distinct = true;
        else
            acceptWord("ALL");
        // These words start the special forms of TRIM, which are refused.
        for (const char* w : {"LEADING", "TRAILING", "BOTH"}) {
            if (isWord(peek(), w))
                unsupported(std::string(w) + " inside a call", peek());
        }
        // COUNT(*) gets a single Star argument.
        if (isSymbol(peek(), "*")) {
            auto star = node(ExprKind::Star, take().position);
            star->end = lastEnd();
            e.args.push_back(std::move(star));
        } else {
            do {
                e.args.push_back(expression());
            } while (acceptSymbol(","));
        }
        expectSymbol(")");
    }

    void overClause(Expr& e)
    {
        // Takes OVER. The window may be empty, as in OVER ().
        take();
        e.window = true;
        expectSymbol("(");
        if (isWord(peek(), "PARTITION")) {
            take();
            expectWord("BY");
            do {
                e.partitionBy.push_back(expression());
            } while (acceptSymbol(","));
        }
        if (isWord(peek(), "ORDER")) {
            take();
            expectWord("BY");
            e.windowOrder = orderList();
        }
        // Window frames (ROWS or RANGE) are refused.
        if (isWord(peek(), "ROWS") || isWord(peek(), "RANGE"))
            unsupported("window frame", peek());
        expectSymbol(")");
        e.end = lastEnd();
    }

    ExprPtr caseExpression()
    {
        auto e = node(ExprKind::Case, take().position);
        // args holds the operand first when hasOperand is set, then the WHEN and THEN values in
        // pairs, then the ELSE value last when hasElse is set. CASE x WHEN 1 THEN 'a' ELSE 'b' END
        // gives [x, 1, 'a', 'b'].
        if (!isWord(peek(), "WHEN")) {
            e->hasOperand = true;
            e->args.push_back(expression());
        }
        // At least one WHEN is required.
        if (!isWord(peek(), "WHEN"))
            fail("expected WHEN but found " + describe(peek()), peek());
        while (acceptWord("WHEN")) {
            e->args.push_back(expression());
            expectWord("THEN");
            e->args.push_back(expression());
        }
        if (acceptWord("ELSE")) {
            e->hasElse = true;
            e->args.push_back(expression());
        }
        expectWord("END");
        e->end = lastEnd();
        return e;
    }

    std::string_view text_;
    const std::vector<Token>& tokens_;
    std::size_t at_ = 0;
    int nesting_ = 0;                // levels of recursion entered
    std::vector<int> queryHeights_;  // per query being parsed: its highest tree so far
};

} // namespace

std::vector<ParsedStatement> parse(std::string_view text, const LexedText& lexed)
{
    // Each call builds a fresh Parser, so no position, nesting or height carries over from one
    // text to the next.
    return Parser(text, lexed).run();
}

} // namespace db::oracle
