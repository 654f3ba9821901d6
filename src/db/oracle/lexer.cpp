/*
 * Splits SQL text into a token list that always ends with an End token, and records the byte
 * offset of every '?' mark. lex builds a Lexer that walks the text once with the cursor at_. run
 * alternates between skipping blanks and comments and calling next, which picks a scanner by the
 * first character of the token. Each scanner moves at_ past its token, and make records the span
 * from the start to the cursor. Marks inside comments and marks read as Parameter tokens go into
 * one list in text order. Each failure is thrown as Error with the position described.
 */
#include "db/oracle/lexer.h"

#include "db/error.h"
#include "db/oracle/position.h"

namespace db::oracle {

namespace {

bool isIdentifierStart(unsigned char c)
{
    // Bytes from 0x80 up may start a word, so every byte of a multibyte UTF-8 letter is accepted
    // and a non-ASCII name stays one Word.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool isIdentifierPart(unsigned char c)
{
    // '$' and '#' may continue a word but not start one: "A$B#1" is one Word, while a leading '$'
    // reaches symbol and fails.
    return isIdentifierStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    LexedText run()
    {
        while (true) {
            skipSpaceAndComments();
            if (at_ >= text_.size())
                break;
            out_.tokens.push_back(next());
        }
        // The End token has empty text and sits at the text size, so a reader that runs past the
        // last token still has a position for its message.
        Token end;
        end.position = end.end = text_.size();
        out_.tokens.push_back(end);
        // out_ is moved out, so a Lexer serves one run, as lex uses it.
        return std::move(out_);
    }

private:
    void skipSpaceAndComments()
    {
        while (at_ < text_.size()) {
            if (isSpace(text_[at_])) {
                ++at_;
            } else if (text_.substr(at_, 2) == "--") {
                // A line comment stops before the newline, which the next pass skips as space; a
                // comment at the end of the text needs no newline.
                while (at_ < text_.size() && text_[at_] != '\n')
                    noteMarkAt(at_++);
            } else if (text_.substr(at_, 2) == "/*") {
                const std::size_t close = text_.find("*/", at_ + 2);
                if (close == std::string_view::npos)
                    throw Error("Unterminated comment " + describePosition(text_, at_));
                // Marks in a comment are counted too, so the index of each later Parameter still
                // matches its place among all marks.
                for (std::size_t i = at_; i < close; ++i)
                    noteMarkAt(i);
                at_ = close + 2;
            } else {
                return;
            }
        }
    }

    void noteMarkAt(std::size_t i)
    {
        if (text_[i] == '?')
            out_.markPositions.push_back(i);
    }

    Token make(TokenKind kind, std::size_t start, std::string text)
    {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.position = start;
        // end is taken from the cursor, so make must be called only after the scanner has moved
        // at_ past the token.
        t.end = at_;
        return t;
    }

    Token next()
    {
        const std::size_t start = at_;
        const char c = text_[at_];
        if (isIdentifierStart(static_cast<unsigned char>(c))) {
            while (at_ < text_.size() && isIdentifierPart(static_cast<unsigned char>(text_[at_])))
                ++at_;
            return make(TokenKind::Word, start, std::string(text_.substr(start, at_ - start)));
        }
        // A '.' starts a number only when a digit follows: ".5" is a Number, while the dot of
        // "t.c" becomes a Symbol.
        if (isDigit(c) || (c == '.' && at_ + 1 < text_.size() && isDigit(text_[at_ + 1])))
            return number(start);
        if (c == '\'')
            return quoted(start, '\'', TokenKind::String, "string");
        if (c == '"')
            return quoted(start, '"', TokenKind::QuotedName, "quoted name");
        if (c == '?') {
            ++at_;
            Token t = make(TokenKind::Parameter, start, "?");
            t.index = static_cast<int>(out_.markPositions.size());
            out_.markPositions.push_back(start);
            return t;
        }
        // outerMarkAhead moves at_ only on a full match, so "( +" with no ')' leaves the '(' to
        // symbol; a match spans any blanks inside but always has the text "(+)".
        if (c == '(' && outerMarkAhead())
            return make(TokenKind::OuterMark, start, "(+)");
        return symbol(start);
    }

    // "(+)" with optional blanks inside, the outer-join mark.
    bool outerMarkAhead()
    {
        std::size_t i = at_ + 1;
        while (i < text_.size() && isSpace(text_[i]))
            ++i;
        if (i >= text_.size() || text_[i] != '+')
            return false;
        ++i;
        while (i < text_.size() && isSpace(text_[i]))
            ++i;
        if (i >= text_.size() || text_[i] != ')')
            return false;
        at_ = i + 1;
        return true;
    }

    Token number(std::size_t start)
    {
        while (at_ < text_.size() && isDigit(text_[at_]))
            ++at_;
        // A point followed by a second point is not taken, so "1..5" gives Number "1" followed by
        // two '.' symbols.
        if (at_ < text_.size() && text_[at_] == '.' && !(at_ + 1 < text_.size() && text_[at_ + 1] == '.')) {
            ++at_;
            while (at_ < text_.size() && isDigit(text_[at_]))
                ++at_;
        }
        // The exponent is taken only when a digit follows the optional sign; in "1e" the cursor
        // stays on 'e', which then starts a Word.
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            std::size_t i = at_ + 1;
            if (i < text_.size() && (text_[i] == '+' || text_[i] == '-'))
                ++i;
            if (i < text_.size() && isDigit(text_[i])) {
                at_ = i;
                while (at_ < text_.size() && isDigit(text_[at_]))
                    ++at_;
            }
        }
        return make(TokenKind::Number, start, std::string(text_.substr(start, at_ - start)));
    }

    Token quoted(std::size_t start, char quote, TokenKind kind, const char* what)
    {
        std::string value;
        ++at_;
        while (true) {
            if (at_ >= text_.size())
                throw Error(std::string("Unterminated ") + what + " " + describePosition(text_, start));
            if (text_[at_] == quote) {
                // A doubled quote stands for one quote, so 'it''s' yields it's.
                if (at_ + 1 < text_.size() && text_[at_ + 1] == quote) {
                    value += quote;
                    at_ += 2;
                    continue;
                }
                ++at_;
                break;
            }
            value += text_[at_++];
        }
        return make(kind, start, std::move(value));
    }

    Token symbol(std::size_t start)
    {
        // Two-character operators are tried first so that "<=" is not split into "<" and "=".
        static constexpr std::string_view twoChar[] = {"||", "<>", "!=", "^=", "<=", ">="};
        for (std::string_view s : twoChar) {
            if (text_.substr(at_, 2) == s) {
                at_ += 2;
                return make(TokenKind::Symbol, start, std::string(s));
            }
        }
        static constexpr std::string_view oneChar = "(),;.*+-/=<>";
        // Any character in neither list, such as '@', ends lexing with an error.
        if (oneChar.find(text_[at_]) == std::string_view::npos)
            throw Error("Unexpected character '" + std::string(1, text_[at_]) + "' " + describePosition(text_, start));
        ++at_;
        return make(TokenKind::Symbol, start, std::string(1, text_[start]));
    }

    std::string_view text_;
    std::size_t at_ = 0;
    LexedText out_;
};

} // namespace

LexedText lex(std::string_view text)
{
    return Lexer(text).run();
}

bool isWord(const Token& token, std::string_view upper)
{
    // Only the token's ASCII lower-case letters are raised, and upper is compared as given, so it
    // must already be upper case.
    if (token.kind != TokenKind::Word || token.text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        char c = token.text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

} // namespace db::oracle
