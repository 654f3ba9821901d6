/*
 * Cuts a TrueType font's data down to chosen glyphs with HarfBuzz's subsetter, and derives the
 * six-letter tag that names such a subset. subsetFont wraps the bytes in a blob and makes a face
 * from it. It then fills a subset input with glyph indexes and their characters, drops the shaping
 * tables, keeps the original glyph indexes and copies the result out. Every HarfBuzz object is
 * owned by an HbPtr and is released when the function leaves, also on a throw. subsetTag reads no
 * font data: it hashes only the face number and the glyph indexes.
 */
#include "reportengine/fontsubset.h"

#include <memory>

#include <hb-subset.h>

#include "reportengine/error.h"

namespace reportengine {

namespace {

// Carries the HarfBuzz destroy function as a template argument, so the unique_ptr holds nothing
// beyond the pointer.
template <typename T, void (*Destroy)(T*)>
struct HbDeleter {
    void operator()(T* p) const { Destroy(p); }
};
template <typename T, void (*Destroy)(T*)>
using HbPtr = std::unique_ptr<T, HbDeleter<T, Destroy>>;

Error subsetError(const QString& file)
{
    return Error(QStringLiteral("não foi possível reduzir a fonte do relatório %1 aos caracteres usados").arg(file));
}

} // namespace

QByteArray subsetFont(const QByteArray& data, const QString& file, const std::map<quint16, char32_t>& glyphs)
{
    // The blob borrows data's bytes read-only, with no release callback. This works because every
    // object made from it is destroyed before the function returns, and the result is copied into
    // a new QByteArray at the end.
    const HbPtr<hb_blob_t, hb_blob_destroy> blob(hb_blob_create(data.constData(), static_cast<unsigned>(data.size()),
                                                                HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    const HbPtr<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    const HbPtr<hb_subset_input_t, hb_subset_input_destroy> input(hb_subset_input_create_or_fail());
    if (!input)
        throw subsetError(file);
    hb_set_t* glyphSet = hb_subset_input_glyph_set(input.get());
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (const auto& [glyph, character] : glyphs) {
        hb_set_add(glyphSet, glyph);
        hb_set_add(unicodes, character);
    }
    // A PDF reader draws glyphs by index and never shapes text: the
    // layout tables would only pull in glyphs no page draws.
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t table : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                                 HB_TAG('k', 'e', 'r', 'n')})
        hb_set_add(dropped, table);
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    const HbPtr<hb_face_t, hb_face_destroy> subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset)
        throw subsetError(file);
    const HbPtr<hb_blob_t, hb_blob_destroy> result(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(result.get(), &length);
    if (!bytes || length == 0)
        throw subsetError(file);
    return QByteArray(bytes, static_cast<qsizetype>(length));
}

QByteArray subsetTag(int face, const std::map<quint16, char32_t>& glyphs)
{
    // FNV-1a over the face and its glyph indexes.
    quint64 hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (value >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    mix(static_cast<unsigned>(face));
    for (const auto& entry : glyphs)
        mix(entry.first);
    // Each letter is the hash modulo 26, and then the hash is divided by 26, so a remainder of 3
    // gives 'D'. Six letters give 26^6 = 308,915,776 tags, which is why two different glyph sets
    // can, rarely, share one.
    QByteArray tag(6, 'A');
    for (char& letter : tag) {
        letter = static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

} // namespace reportengine
