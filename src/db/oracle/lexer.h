#pragma once
// Tokens of the host's SQL dialect. Comments are skipped (a disabled
// template block is a comment and may hold anything); quoted strings and
// identifiers keep their text unquoted; '?' marks are numbered in order of
// appearance, those inside comments included, so that the numbering matches
// the parameter references that the query text carried.

#include <string>
#include <string_view>
#include <vector>

namespace db::oracle {

enum class TokenKind {
    Word,         // unquoted identifier or keyword, as written
    QuotedName,   // "..." identifier, without the quotes
    String,       // '...' literal, quotes removed and doubled quotes halved
    Number,       // numeric literal, as written
    Parameter,    // '?', with its ordinal in `index`
    OuterMark,    // (+)
    Symbol,       // operator or punctuation: ( ) , ; . * + - / || = <> != ^= < <= > >=
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t position = 0; // byte offset of the token in the text
    std::size_t end = 0;      // byte offset just past the token
    int index = 0;            // parameters: 0-based ordinal among all '?' marks of the text
};

struct LexedText {
    std::vector<Token> tokens;              // ends with one End token
    std::vector<std::size_t> markPositions; // every '?' mark, comments included
};

// Splits `text` into tokens. Throws db::Error naming the position of an
// unterminated string, identifier or comment, or of a character that the
// dialect does not know.
LexedText lex(std::string_view text);

// Whether `token` is the word `upper` (an upper-case keyword), ignoring case.
bool isWord(const Token& token, std::string_view upper);

// `text` in upper case (ASCII letters only, as unquoted identifiers fold).
std::string upperAscii(std::string_view text);

} // namespace db::oracle
