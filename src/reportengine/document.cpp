/*
 * Stores a laid-out report as pages of compact draw items, plus document-wide tables of fonts,
 * shared texts and pictures that the items refer to by index. PageBuilder records items with
 * rectangles in hundredths of a millimetre and keeps their texts in a byte buffer per page. take
 * hands the page to Document::appendPage, which keeps pages in memory until their estimated size
 * passes a threshold and sends later pages to a DocumentSpool. page() reads both stores as one
 * sequence, and text() resolves shared or owned text and fills in page-number templates.
 * tablesPast and appendTables carry table entries added since an earlier call over to another
 * document.
 */
#include "reportengine/document.h"

#include <algorithm>
#include <cmath>

#include <stdexcept>
#include <utility>

#include <QCryptographicHash>

#include "reportengine/documentspool.h"

namespace reportengine {

namespace {

// Converts millimetres to hundredths, rounded half away from zero and clamped to 0..65535, so a
// coordinate spans 0 to 655.35 mm: 10.5 gives 1050, -2 gives 0, 700 gives 65535.
quint16 hundredths(double mm)
{
    return static_cast<quint16>(std::clamp(std::lround(mm * 100.0), 0L, 65535L));
}

} // namespace

// Estimated from capacities rather than sizes, so reserved slack counts too; Document::byteSize
// adds these figures up for held pages.
size_t Page::byteSize() const
{
    return sizeof(Page) + m_items.capacity() * sizeof(DrawItem) + static_cast<size_t>(m_text.capacity());
}

// Keeps the page's number and numbering and copies only the template text items. Owned text is
// copied into the new page's buffer with its offset rebased, while shared text keeps its index
// into the document's table, so the result resolves through the same Document.
Page Page::pageCountTexts() const
{
    Page texts;
    texts.m_number = m_number;
    texts.m_numbering = m_numbering;
    for (const DrawItem& item : m_items) {
        if (item.kind != DrawKind::Text || !(item.flags & DrawItem::PageTemplate))
            continue;
        DrawItem& copy = texts.m_items.emplace_back(item);
        if (!(item.flags & DrawItem::SharedText)) {
            copy.data = static_cast<quint32>(texts.m_text.size());
            texts.m_text.append(m_text.constData() + item.data, item.length);
        }
    }
    return texts;
}

Document::Document(const PageSetup& page) : m_page(page) {}

Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

int Document::pageCount() const
{
    return static_cast<int>(m_pages.size()) + spooledPageCount();
}

int Document::spooledPageCount() const
{
    return m_spool ? m_spool->pageCount() : 0;
}

// Held pages come first, then spooled ones: with 5 held, index 7 is spool page 2. Any index
// outside 0..pageCount()-1 throws std::out_of_range.
const Page& Document::page(int index) const
{
    const int held = static_cast<int>(m_pages.size());
    if (index >= held && index < pageCount())
        return m_spool->page(index - held);
    if (index < 0 || index >= held)
        throw std::out_of_range("Document::page: no page " + std::to_string(index));
    return m_pages[static_cast<size_t>(index)];
}

QString Document::text(const Page& page, const DrawItem& item) const
{
    // Shared items index the document's table; owned items are UTF-8 bytes at offset data in the
    // page's buffer.
    QString text = item.flags & DrawItem::SharedText
                       ? m_shared.at(item.data)
                       : QString::fromUtf8(page.m_text.constData() + item.data, item.length);
    // Each "%1" becomes the page number, and each "%2" becomes the page count of the page's
    // numbering, or "?" until setComplete: "Page %1 of %2" on page 3 of 10 reads "Page 3 of 10".
    if (item.flags & DrawItem::PageTemplate) {
        text.replace(QLatin1String("%1"), QString::number(page.number()));
        text.replace(QLatin1String("%2"), m_complete ? QString::number(numberingPageCount(page)) : QStringLiteral("?"));
    }
    return text;
}

QRectF Document::rect(const DrawItem& item)
{
    return QRectF(item.x / 100.0, item.y / 100.0, item.w / 100.0, item.h / 100.0);
}

// Throws std::out_of_range when no count exists for the page's numbering.
int Document::numberingPageCount(const Page& page) const
{
    return m_numberingCounts.at(page.numbering());
}

QStringList Document::pageTexts(int index) const
{
    const Page& p = page(index);
    QStringList texts;
    for (const DrawItem& item : p.items()) {
        if (item.kind == DrawKind::Text)
            texts.append(text(p, item));
    }
    return texts;
}

// Counts held pages only, not spooled ones; each shared string counts as two bytes per character
// plus 32.
size_t Document::byteSize() const
{
    size_t bytes = sizeof(Document) + m_pages.capacity() * sizeof(Page);
    for (const Page& p : m_pages)
        bytes += p.byteSize() - sizeof(Page);
    for (const QString& s : m_shared)
        bytes += static_cast<size_t>(s.capacity()) * 2 + 32;
    for (const QImage& image : m_images)
        bytes += static_cast<size_t>(image.sizeInBytes());
    return bytes;
}

// A linear search, so an equal style always returns its first index; indices are quint16.
quint16 Document::fontIndex(const FontStyle& font)
{
    const auto it = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (it != m_fonts.end())
        return static_cast<quint16>(it - m_fonts.begin());
    m_fonts.push_back(font);
    return static_cast<quint16>(m_fonts.size() - 1);
}

quint32 Document::sharedText(const QString& text)
{
    const auto it = m_sharedIndex.constFind(text);
    if (it != m_sharedIndex.constEnd())
        return it.value();
    const auto index = static_cast<quint32>(m_shared.size());
    m_shared.append(text);
    m_sharedIndex.insert(text, index);
    return index;
}

quint32 Document::imageIndex(const QImage& image)
{
    // The cache key matches this very QImage and its shared copies without hashing.
    const auto known = m_imageKeys.constFind(image.cacheKey());
    if (known != m_imageKeys.constEnd())
        return known.value();
    // A handler may load the same picture afresh for every page: share it by content.
    const QImage normal = image.convertToFormat(QImage::Format_ARGB32);
    // The hash covers the ARGB32 pixels and the "WxH" size, so the same bytes in different shapes
    // stay apart. The table stores the image as passed in, not the converted copy.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(normal.constBits()), normal.sizeInBytes()));
    hash.addData(QByteArray::number(normal.width()) + 'x' + QByteArray::number(normal.height()));
    const QByteArray digest = hash.result();
    quint32 index = 0;
    const auto same = m_imageHashes.constFind(digest);
    if (same != m_imageHashes.constEnd()) {
        index = same.value();
    } else {
        index = static_cast<quint32>(m_images.size());
        m_images.push_back(image);
        m_imageHashes.insert(digest, index);
    }
    // The key is recorded even when only the content matched, so the next call with this image
    // skips the hash.
    m_imageKeys.insert(image.cacheKey(), index);
    return index;
}

// Returns the entries added since sizes and moves sizes to the current ends, so repeated calls
// with one TableSizes hand out each entry once, in order.
Document::Tables Document::tablesPast(TableSizes& sizes) const
{
    Tables tables;
    tables.fonts.assign(m_fonts.begin() + static_cast<std::ptrdiff_t>(sizes.fonts), m_fonts.end());
    tables.shared = m_shared.mid(sizes.shared);
    tables.images.assign(m_images.begin() + static_cast<std::ptrdiff_t>(sizes.images), m_images.end());
    sizes = {m_fonts.size(), m_shared.size(), m_images.size()};
    return tables;
}

// Appends without deduplicating. Indices therefore match the source's only when every batch from
// tablesPast arrives in order, into a document that started with the same entries.
void Document::appendTables(Tables&& tables)
{
    m_fonts.insert(m_fonts.end(), tables.fonts.begin(), tables.fonts.end());
    for (const QString& text : std::as_const(tables.shared)) {
        m_sharedIndex.insert(text, static_cast<quint32>(m_shared.size()));
        m_shared.append(text);
    }
    // A copy only draws its pictures: it does not look them up by content.
    m_images.insert(m_images.end(), tables.images.begin(), tables.images.end());
}

// Replaces the counts that appendPage kept with the final count of each numbering, and lets text()
// fill in "%2".
void Document::setComplete(std::vector<int> numberingCounts)
{
    m_numberingCounts = std::move(numberingCounts);
    m_complete = true;
}

void Document::appendPage(Page&& page)
{
    // Looked up before storing, so a page with an unknown numbering throws and is not kept.
    int& counted = m_numberingCounts.at(page.numbering());
    // Once the held pages' estimate passes the threshold, this page and every later one go to the
    // spool; held pages stay in memory and m_pageBytes stops growing.
    if (!m_spool && m_pageBytes > m_spoolThreshold)
        m_spool = std::make_unique<DocumentSpool>();
    if (m_spool) {
        m_spool->append(page);
    } else {
        m_pageBytes += page.byteSize();
        m_pages.push_back(std::move(page));
    }
    ++counted;
}

// Reserves the hints plus a sixteenth: a hint of 160 items reserves 170.
PageBuilder::PageBuilder(int number, int numbering, size_t itemHint, qsizetype textHint)
{
    m_page.m_number = number;
    m_page.m_numbering = numbering;
    m_page.m_items.reserve(itemHint + itemHint / 16);
    m_page.m_text.reserve(textHint + textHint / 16);
}

DrawItem& PageBuilder::add(DrawKind kind, const QRectF& mm)
{
    DrawItem& item = m_page.m_items.emplace_back();
    item.kind = kind;
    item.x = hundredths(mm.x());
    item.y = hundredths(mm.y());
    item.w = hundredths(mm.width());
    item.h = hundredths(mm.height());
    return item;
}

// data is the byte offset into the page's text buffer and length the byte count. SharedText is
// cleared so that text() reads from the page.
void PageBuilder::addText(const QRectF& mm, quint16 font, quint8 flags, const QString& text)
{
    DrawItem& item = add(DrawKind::Text, mm);
    item.font = font;
    item.flags = flags & ~DrawItem::SharedText;
    item.data = static_cast<quint32>(m_page.m_text.size());
    // Most texts are ASCII: copy them byte by byte without a temporary.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    // ASCII text longer than 65535 characters and all other text go through UTF-8, cut at 65535
    // bytes because length is 16 bits.
    if (ascii && text.size() <= 65535) {
        for (QChar c : text)
            m_page.m_text.append(static_cast<char>(c.unicode()));
        item.length = static_cast<quint16>(text.size());
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    item.length = static_cast<quint16>(std::min<qsizetype>(utf8.size(), 65535));
    m_page.m_text.append(utf8.constData(), item.length);
}

// data is an index returned by Document::sharedText.
void PageBuilder::addSharedText(const QRectF& mm, quint16 font, quint8 flags, quint32 shared)
{
    DrawItem& item = add(DrawKind::Text, mm);
    item.font = font;
    item.flags = flags | DrawItem::SharedText;
    item.data = shared;
}

// Shapes carry the pen index in the font field; data and flags are stored unchanged.
void PageBuilder::addShape(DrawKind kind, const QRectF& mm, quint16 pen, quint32 data, quint8 flags)
{
    DrawItem& item = add(kind, mm);
    item.font = pen;
    item.data = data;
    item.flags = flags;
}

Page PageBuilder::take()
{
    // Trim only real slack: trimming costs a copy of the page.
    if (m_page.m_items.capacity() > m_page.m_items.size() + m_page.m_items.size() / 8 + 8)
        m_page.m_items.shrink_to_fit();
    if (m_page.m_text.capacity() > m_page.m_text.size() + m_page.m_text.size() / 8 + 64)
        m_page.m_text.squeeze();
    return std::move(m_page);
}

} // namespace reportengine
