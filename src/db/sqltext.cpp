/*
 * Scans query text for :name parameter references, skipping quoted spans, and uses that one
 * scanner both to list the references and to build the text sent to the server. The scanner only
 * stops at special bytes (the colon and the three quotes), which it finds sixteen at a time with
 * SSE2 when available, else byte by byte.
 */
#include "db/sqltext.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace db {

namespace {

bool endsName(char c)
{
    // Any other byte, '=' and '(' included, continues a name: ":A=1" is one reference named "A=1".
    return c == ' ' || c == ',' || c == ';' || c == ')' || c == '\r' || c == '\n' || c == '\t';
}

// Bytes that can change the scanner's state: quotes and the colon.
struct SpecialBytes {
    // Zero-initialised, then filled at compile time by the constexpr constructor.
    bool table[256] = {};
    constexpr SpecialBytes()
    {
        for (unsigned char c : {':', '\'', '"', '`'})
            table[c] = true;
    }
};
constexpr SpecialBytes special;

// The position of the first special byte at or after `i`, or `n`.
// Templates are long and mostly plain, so sixteen bytes are tested at a
// time where the processor allows it.
std::size_t nextSpecial(const char* text, std::size_t i, std::size_t n)
{
#ifdef __SSE2__
    const __m128i colon = _mm_set1_epi8(':');
    const __m128i single = _mm_set1_epi8('\'');
    const __m128i dbl = _mm_set1_epi8('"');
    const __m128i back = _mm_set1_epi8('`');
    while (i + 16 <= n) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, colon), _mm_cmpeq_epi8(chunk, single)),
                                          _mm_or_si128(_mm_cmpeq_epi8(chunk, dbl), _mm_cmpeq_epi8(chunk, back)));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        i += 16;
    }
#endif
    // Handles the tail shorter than sixteen bytes, or the whole text without SSE2.
    while (i < n && !special.table[static_cast<unsigned char>(text[i])])
        ++i;
    return i;
}

// Calls `onReference(position, length)` for every parameter reference and
// `onDouble(position)` for every doubled colon outside quotes.
template <typename Reference, typename Double>
void scan(std::string_view text, Reference onReference, Double onDouble)
{
    const std::size_t n = text.size();
    const char* data = text.data();
    std::size_t i = nextSpecial(data, 0, n);
    while (i < n) {
        const char c = data[i];
        if (c != ':') {
            // A quote skips to the next identical byte; 'it''s' closes and reopens and ends at the
            // same place. With no closing quote, nothing after the opening quote is a reference.
            const void* close = std::memchr(data + i + 1, c, n - i - 1);
            if (!close)
                return;
            i = nextSpecial(data, static_cast<std::size_t>(static_cast<const char*>(close) - data) + 1, n);
            continue;
        }
        if (i + 1 < n && data[i + 1] == ':') {
            onDouble(i);
            i = nextSpecial(data, i + 2, n);
            continue;
        }
        std::size_t end = i + 1;
        while (end < n && !endsName(data[end]))
            ++end;
        // A colon directly followed by a terminator, as in "a : b", is not a reference.
        if (end > i + 1)
            onReference(i, end - i);
        i = nextSpecial(data, end > i + 1 ? end : i + 1, n);
    }
}

} // namespace

std::vector<ParameterReference> findParameterReferences(std::string_view text)
{
    std::vector<ParameterReference> refs;
    scan(text,
         [&](std::size_t at, std::size_t length) {
             // The name drops the colon: ":EMP" at byte 5 gives position 5, length 4, name "EMP".
             refs.push_back({at, length, text.substr(at + 1, length - 1)});
         },
         [](std::size_t) {});
    return refs;
}

std::string serverText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    scan(text,
         [&](std::size_t at, std::size_t length) {
             out.append(text.substr(copied, at - copied));
             out += '?';
             copied = at + length;
         },
         [&](std::size_t at) {
             // Copies up to and including the first colon of the pair, then skips both, so "a::b"
             // becomes "a:b".
             out.append(text.substr(copied, at + 1 - copied));
             copied = at + 2;
         });
    out.append(text.substr(copied));
    return out;
}

} // namespace db
