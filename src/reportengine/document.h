#pragma once
// The pages a report produced: compact draw items (text, line, rectangle,
// image, check box) positioned in hundredths of a millimetre, with fonts,
// repeated texts and images shared through small tables. The page count of
// "page X of Y" texts is resolved when the document is complete. Past a
// size, finished pages go to a temporary file and are read back one at a
// time, so that a long report does not hold all its pages.

#include <memory>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "reportengine/fontstyle.h"
#include "reportengine/report.h"

namespace reportengine {

enum class DrawKind : quint8 { Text, Line, Rect, Image, CheckBox };

struct DrawItem {
    enum Flag : quint8 {
        AlignMask = 0x03, // 0 left, 1 centre, 2 right
        SharedText = 0x04, // data indexes the document's shared texts
        PageTemplate = 0x08, // text with %1 (page number) and %2 (page count)
        Checked = 0x10,
        Filled = 0x20, // rectangle filled with the colour 0xRRGGBB in data
    };
    // Place and size in 1/100 mm from the page's top-left corner; a line
    // runs from (x, y) to (x + w, y + h).
    quint16 x = 0, y = 0, w = 0, h = 0;
    // Text: byte offset in the page's text, or shared text index; image:
    // image index; filled rectangle: its colour.
    quint32 data = 0;
    // Text: length in bytes (UTF-8) of page text.
    quint16 length = 0;
    // Text: font index; line and rectangle: pen width in 1/100 mm.
    quint16 font = 0;
    DrawKind kind = DrawKind::Text;
    quint8 flags = 0;
};

class Page {
public:
    const std::vector<DrawItem>& items() const { return m_items; }
    // Page number within its numbering (numbering restarts per group where a layout asks).
    int number() const { return m_number; }
    int numbering() const { return m_numbering; }
    // Bytes held by this page.
    size_t byteSize() const;
    // Bytes of the texts the page holds itself.
    qsizetype textSize() const { return m_text.size(); }
    // The page's "page X of Y" texts alone, as a page of the same number.
    Page pageCountTexts() const;

private:
    friend class Document;
    friend class DocumentSpool;
    friend class PageBuilder;
    std::vector<DrawItem> m_items;
    QByteArray m_text;
    int m_number = 1;
    int m_numbering = 0;
};

class DocumentSpool;

class Document {
public:
    explicit Document(const PageSetup& page = {});
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    const PageSetup& pageSetup() const { return m_page; }
    int pageCount() const;
    // A page held in memory, or one read back from the temporary file, valid
    // then until the next page() call. Throws std::out_of_range past the end.
    const Page& page(int index) const;
    // Pages appended once those held in memory pass bytes (default 32 MB) go
    // to the temporary file.
    void setSpoolThreshold(size_t bytes) { m_spoolThreshold = bytes; }
    // Pages kept in the temporary file.
    int spooledPageCount() const;
    // True once the last page is laid out and page counts are known.
    bool isComplete() const { return m_complete; }

    // Text of a text item ("?" for a page count not known yet).
    QString text(const Page& page, const DrawItem& item) const;
    // Place and size of item in mm.
    static QRectF rect(const DrawItem& item);
    const FontStyle& font(int index) const { return m_fonts.at(index); }
    const QImage& image(int index) const { return m_images.at(index); }
    int imageCount() const { return static_cast<int>(m_images.size()); }
    // Pages in the numbering of page (known once complete, else the pages so far).
    int numberingPageCount(const Page& page) const;

    // Texts of a page's text items in drawing order, for checks and search.
    QStringList pageTexts(int index) const;
    // Bytes held in memory by the pages and tables.
    size_t byteSize() const;

    // Building, used by the engine.
    // Index of font in the font table, added when new.
    quint16 fontIndex(const FontStyle& font);
    // Index of text in the shared texts, added when new.
    quint32 sharedText(const QString& text);
    // Index of image in the image table; a picture equal to a known one
    // (same pixels) shares its entry.
    quint32 imageIndex(const QImage& image);
    // Appends a finished page and counts it in its numbering.
    void appendPage(Page&& page);
    // Opens a new page numbering (the next pages count from 1).
    void startNumbering() { m_numberingCounts.push_back(0); }
    // Index of the numbering pages are counted in now (-1 before the first).
    int currentNumbering() const { return static_cast<int>(m_numberingCounts.size()) - 1; }
    // Marks the last page laid out: page counts become final.
    void setComplete() { m_complete = true; }

    // A copy of the document kept on another thread while pages are still
    // laid out: it receives the table entries and, at the end, the page
    // counts of the document it copies; pages go to their reader directly.
    struct TableSizes {
        std::size_t fonts = 0;
        qsizetype shared = 0;
        std::size_t images = 0;
    };
    struct Tables {
        std::vector<FontStyle> fonts;
        QStringList shared;
        std::vector<QImage> images;
    };
    // The font, shared text and picture entries past sizes; sizes become the tables' sizes.
    Tables tablesPast(TableSizes& sizes) const;
    // Appends the entries another document's tables grew by, at the indexes they have there.
    void appendTables(Tables&& tables);
    // The pages each numbering counts.
    const std::vector<int>& numberingCounts() const { return m_numberingCounts; }
    // Marks a copy complete with the page counts of the document it copies.
    void setComplete(std::vector<int> numberingCounts);

private:
    PageSetup m_page;
    std::vector<Page> m_pages;
    size_t m_pageBytes = 0;
    size_t m_spoolThreshold = size_t{32} << 20;
    std::unique_ptr<DocumentSpool> m_spool;
    std::vector<int> m_numberingCounts;
    std::vector<FontStyle> m_fonts;
    QStringList m_shared;
    QHash<QString, quint32> m_sharedIndex;
    std::vector<QImage> m_images;
    QHash<qint64, quint32> m_imageKeys;
    QHash<QByteArray, quint32> m_imageHashes;
    bool m_complete = false;
};

// Appends items to one page under construction.
class PageBuilder {
public:
    // Reserves room for about itemHint items and textHint bytes of text
    // (the previous page's figures), so a page is allocated once.
    PageBuilder(int number, int numbering, size_t itemHint = 0, qsizetype textHint = 0);

    // A text held by the page; the rectangle in mm is clamped to the page's coordinate range.
    void addText(const QRectF& mm, quint16 font, quint8 flags, const QString& text);
    // A text of the document's shared texts.
    void addSharedText(const QRectF& mm, quint16 font, quint8 flags, quint32 shared);
    // A line, rectangle, image or check box.
    void addShape(DrawKind kind, const QRectF& mm, quint16 pen, quint32 data, quint8 flags);
    // The finished page, trimmed to its size; the builder is empty afterwards.
    Page take();

private:
    DrawItem& add(DrawKind kind, const QRectF& mm);
    Page m_page;
};

} // namespace reportengine
