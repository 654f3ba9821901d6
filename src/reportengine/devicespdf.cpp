#include "reportengine/devicespdf.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include <zlib.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QRawFont>
#include <QtEndian>

#include "reportengine/error.h"
#include "reportengine/fonts.h"
#include "reportengine/fontsubset.h"
#include "reportengine/renderer.h"
#include "reportengine/writefailure.h"

namespace reportengine {

namespace {

// Pages are drawn in the pixels of a 1200-dpi device, as QPainter drew them
// on QPdfWriter: text at whole-pixel sizes, glyphs at a 64th of a pixel, so
// that every reader finds the text where it always was.
constexpr double deviceDpi = 1200;
constexpr double pixelsPerMm = deviceDpi / 25.4;
constexpr double pointsPerPixel = 72 / deviceDpi;
// Font units of the design metrics: PDF glyph space is a thousandth of the em.
constexpr double glyphSpace = 1000;

// A device coordinate as QPainter keeps glyph positions: cut to a 64th.
double toFixed(double pixels) { return std::trunc(pixels * 64) / 64; }

// How far (device pixels) the font's rounded widths may carry a glyph inside
// a word from where QPainter puts it before the text says how much to move
// back: less than QPainter's own 64th of a pixel. The first and last glyph
// of every word go exactly to QPainter's place, so that a reader finds the
// words where QPainter drew them and lays out its text the same.
constexpr double driftLimit = 1.0 / 64;

// A number as appendNumber writes it: rounded to six decimals.
double asWritten(double v) { return static_cast<double>(std::llround(v * 1000000)) / 1000000; }

// The most bytes writeNumber writes.
constexpr int numberBytes = 32;

// Writes v at out with at most six decimals (a 64th of a pixel exactly) and
// a separating space; returns the end of what it wrote.
char* writeNumber(char* out, double v)
{
    long long scaled = std::llround(v * 1000000);
    if (scaled < 0) {
        *out++ = '-';
        scaled = -scaled;
    }
    long long whole = scaled / 1000000;
    int fraction = static_cast<int>(scaled % 1000000);
    char digits[24];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (k)
        *out++ = digits[--k];
    if (fraction) {
        *out++ = '.';
        for (int place = 100000; fraction; place /= 10) {
            *out++ = static_cast<char>('0' + fraction / place);
            fraction %= place;
        }
    }
    *out++ = ' ';
    return out;
}

void appendNumber(QByteArray& out, double v)
{
    char buf[numberBytes];
    out.append(buf, writeNumber(buf, v) - buf);
}

// Writes value as four hexadecimal digits; returns the end.
char* writeHex16(char* out, unsigned value)
{
    static const char hex[] = "0123456789ABCDEF";
    *out++ = hex[(value >> 12) & 15];
    *out++ = hex[(value >> 8) & 15];
    *out++ = hex[(value >> 4) & 15];
    *out++ = hex[value & 15];
    return out;
}

void appendHex16(QByteArray& out, unsigned value)
{
    char digits[4];
    writeHex16(digits, value);
    out.append(digits, 4);
}

// A PDF text string of any text: UTF-16 with its byte order mark, in hex.
QByteArray textString(const QString& text)
{
    QByteArray out("<FEFF");
    for (QChar c : text)
        appendHex16(out, c.unicode());
    out += '>';
    return out;
}

// A picture is written once per file, and a logo's pixels pack to half
// their size at the default level after the predictor below.
constexpr int pictureLevel = Z_DEFAULT_COMPRESSION;

// The rows of image (channels bytes a pixel) each as PNG's "Sub" filter
// gives it: a byte that names the filter, then every byte less the same
// channel of the pixel on its left, which turns a picture's even areas into
// runs that Flate packs tightly.
QByteArray predicted(const QImage& image, int channels)
{
    const qsizetype rowBytes = static_cast<qsizetype>(image.width()) * channels;
    QByteArray out(image.height() * (rowBytes + 1), Qt::Uninitialized);
    char* to = out.data();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        *to++ = 1;
        for (qsizetype i = 0; i < rowBytes; ++i)
            *to++ = static_cast<char>(i < channels ? row[i] : row[i] - row[i - channels]);
    }
    return out;
}

// The decoding parameters of a stream of predicted rows.
QByteArray predictorParameters(int width, int channels)
{
    return "/DecodeParms << /Predictor 15 /Colors " + QByteArray::number(channels) +
           " /BitsPerComponent 8 /Columns " + QByteArray::number(width) + " >> ";
}

struct Glyph {
    quint16 index = 0;
    double advance = 0; // device pixels
    double excess = 0; // the font's width less the advance, device pixels
};

// One shipped font file, one PDF font: its data, embedded once, its glyphs'
// design widths and the characters they stand for (the map back to Unicode).
struct Face {
    QString file;
    QByteArray data;
    QRawFont design; // at glyph space size
    int object = 0;
    QByteArray resource;
    std::map<quint16, std::pair<char32_t, int>> used; // glyph -> character, width

    int width(quint16 glyph)
    {
        const quint32 index = glyph;
        QPointF advance;
        design.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
        return qRound(advance.x());
    }
};

// A face at one device pixel size: each character looked up once, with the
// advance QPainter gives it there.
struct SizedFont {
    Face* face = nullptr;
    QRawFont raw;
    // Latin-1 characters in a table, the others in a hash.
    std::array<Glyph, 256> latin{};
    std::bitset<256> latinKnown;
    QHash<char32_t, Glyph> glyphs;

    const Glyph& glyph(char32_t character)
    {
        if (character < latin.size() && latinKnown[character])
            return latin[character];
        auto found = glyphs.constFind(character);
        if (found != glyphs.constEnd())
            return *found;
        const QString text = QString::fromUcs4(&character, 1);
        quint32 index = 0;
        int count = 1;
        raw.glyphIndexesForChars(text.constData(), static_cast<int>(text.size()), &index, &count);
        QPointF advance;
        raw.advancesForGlyphIndexes(&index, &advance, 1);
        Glyph g{static_cast<quint16>(index), advance.x(), 0};
        const auto use = face->used.try_emplace(g.index, character, 0);
        if (use.second)
            use.first->second.second = face->width(g.index);
        g.excess = use.first->second.second * raw.pixelSize() / glyphSpace - g.advance;
        if (character < latin.size()) {
            latinKnown[character] = true;
            return latin[character] = g;
        }
        return *glyphs.insert(character, g);
    }
};

int faceIndex(const FontStyle& spec) { return (spec.bold ? 1 : 0) + (spec.italic ? 2 : 0); }

} // namespace

struct PdfWriter::Private {
    QIODevice& device;
    QString path;
    PageSetup setup;
    QString creator;
    QByteArray out;
    qint64 flushed = 0;
    std::vector<qint64> offsets{0, 0, 0, 0, 0}; // object 0 and the four fixed objects below
    std::vector<int> pages;
    std::array<std::unique_ptr<Face>, 4> faces;
    std::map<std::pair<int, int>, SizedFont> fonts; // (face, pixel size)
    std::vector<SizedFont*> fontOf; // by document font index
    ImageCache pictures;
    std::map<std::tuple<int, int, int>, int> images; // (picture, width, height) -> XObject
    z_stream zip{};
    int zipLevel = Z_BEST_SPEED;
    QByteArray zipped;
    QByteArray content;
    std::vector<char32_t> characters; // of the text being written
    QByteArray glyphs; // its glyphs' operator
    bool textOpen = false;
    // Pages written before their page count was known: the content stream
    // reserved for their "page X of Y" texts, and those texts.
    std::vector<std::pair<int, Page>> laterCounts;

    static constexpr int catalog = 1, pageTree = 2, resources = 3, info = 4;

    Private(QIODevice& d, const QString& p, const PageSetup& s, const QString& c)
        : device(d), path(p), setup(s), creator(c)
    {
        // Page content is short operator text that the fastest level already
        // packs nearly as well as the default, at a fraction of the time.
        if (deflateInit(&zip, Z_BEST_SPEED) != Z_OK)
            throw pdfWriteError(path, QStringLiteral("memória insuficiente"));
    }
    ~Private() { deflateEnd(&zip); }

    qint64 offset() const { return flushed + out.size(); }

    void flush()
    {
        if (device.write(out) != out.size())
            throw pdfWriteError(path, writeFailure(errno));
        flushed += out.size();
        out.clear();
    }

    int reserve()
    {
        offsets.push_back(0);
        return static_cast<int>(offsets.size()) - 1;
    }

    void beginObject(int object)
    {
        offsets[object] = offset();
        out += QByteArray::number(object) + " 0 obj\n";
    }

    void object(int object, const QByteArray& body)
    {
        beginObject(object);
        out += body;
        out += "\nendobj\n";
    }

    // A stream object compressed with Flate at level; extra goes into its dictionary.
    void stream(int object, const QByteArray& data, const QByteArray& extra = {}, int level = Z_BEST_SPEED)
    {
        deflateReset(&zip);
        if (level != zipLevel) {
            if (deflateParams(&zip, level, Z_DEFAULT_STRATEGY) != Z_OK)
                throw pdfWriteError(path, QStringLiteral("falha na compressão"));
            zipLevel = level;
        }
        zipped.resize(static_cast<qsizetype>(deflateBound(&zip, static_cast<uLong>(data.size()))));
        zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        zip.avail_in = static_cast<uInt>(data.size());
        zip.next_out = reinterpret_cast<Bytef*>(zipped.data());
        zip.avail_out = static_cast<uInt>(zipped.size());
        if (deflate(&zip, Z_FINISH) != Z_STREAM_END)
            throw pdfWriteError(path, QStringLiteral("falha na compressão"));
        beginObject(object);
        out += "<< /Length " + QByteArray::number(static_cast<qulonglong>(zip.total_out)) + " /Filter /FlateDecode " +
               extra + ">>\nstream\n";
        out.append(zipped.constData(), static_cast<qsizetype>(zip.total_out));
        out += "\nendstream\nendobj\n";
        if (out.size() > (1 << 20))
            flush();
    }

    Face& face(const FontStyle& spec)
    {
        std::unique_ptr<Face>& f = faces[static_cast<std::size_t>(faceIndex(spec))];
        if (f)
            return *f;
        f = std::make_unique<Face>();
        f->file = pinnedFontFile(spec);
        QFile file(f->file);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("não foi possível carregar a fonte do relatório %1").arg(f->file));
        f->data = file.readAll();
        f->design.loadFromData(f->data, glyphSpace, QFont::PreferNoHinting);
        if (!f->design.isValid())
            throw Error(QStringLiteral("não foi possível carregar a fonte do relatório %1").arg(f->file));
        f->object = reserve();
        f->resource = "/F" + QByteArray::number(f->object) + ' ';
        return *f;
    }

    // The PDF font of a document font index, made on first use.
    SizedFont& font(const Document& document, quint16 index)
    {
        if (index < fontOf.size() && fontOf[index])
            return *fontOf[index];
        const FontStyle& spec = document.font(index);
        const int pixels = qRound(spec.size * deviceDpi / 72);
        SizedFont& sized = fonts[{faceIndex(spec), pixels}];
        if (!sized.face) {
            sized.face = &face(spec);
            QFont qfont = pinnedFont(spec);
            qfont.setPixelSize(pixels);
            sized.raw = QRawFont::fromFont(qfont);
        }
        if (fontOf.size() <= index)
            fontOf.resize(index + 1u, nullptr);
        fontOf[index] = &sized;
        return sized;
    }

    void closeText()
    {
        if (textOpen)
            content += "ET\n";
        textOpen = false;
    }

    void text(const Document& document, const Page& page, const DrawItem& item, int& currentFont)
    {
        SizedFont& f = font(document, item.font);
        const QString text = document.text(page, item);
        const double size = f.raw.pixelSize();
        characters.clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t character = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                character = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            characters.push_back(character);
        }
        const auto isSpace = [this](std::size_t i) { return i >= characters.size() || QChar::isSpace(characters[i]); };
        // The glyphs written straight into a buffer of their largest size.
        glyphs.resize(static_cast<qsizetype>(characters.size()) * (6 + numberBytes) + 8);
        char* out = glyphs.data();
        *out++ = '[';
        double advance = 0;
        // How far the reader's pen, moved by the font's widths, is ahead of QPainter's.
        double drift = 0;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const Glyph& g = f.glyph(characters[i]);
            *out++ = '<';
            out = writeHex16(out, g.index);
            *out++ = '>';
            advance += g.advance;
            drift += g.excess;
            // After the last glyph nothing is placed: its drift needs no number.
            if (i + 1 == characters.size())
                break;
            const bool wordEdgeNext = isSpace(i) || isSpace(i + 2);
            const double back = asWritten(drift * glyphSpace / size);
            if (back != 0 && (wordEdgeNext || std::abs(drift) >= driftLimit)) {
                out = writeNumber(out, back);
                drift -= back * size / glyphSpace;
            }
        }
        for (const char c : {']', ' ', 'T', 'J', '\n'})
            *out++ = c;
        glyphs.truncate(out - glyphs.constData());
        const QRectF rect = inPixels(Document::rect(item));
        double x = rect.left();
        switch (item.flags & DrawItem::AlignMask) {
        case 1:
            x += (rect.width() - advance) / 2;
            break;
        case 2:
            x = rect.right() - advance;
            break;
        default:
            break;
        }
        x = toFixed(x);
        const double baseline = toFixed(rect.top() + f.raw.ascent());
        if (!textOpen) {
            content += "BT\n";
            textOpen = true;
        }
        if (currentFont != item.font) {
            content += f.face->resource;
            appendNumber(content, size);
            content += "Tf\n";
            currentFont = item.font;
        }
        content += "1 0 0 -1 ";
        appendNumber(content, x);
        appendNumber(content, baseline);
        content += "Tm ";
        content += glyphs;
        if (document.font(item.font).underline) {
            closeText();
            const double y = baseline + f.raw.underlinePosition();
            line(QPointF(x, y), QPointF(x + advance, y), f.raw.lineThickness());
        }
    }

    static QRectF inPixels(const QRectF& mm)
    {
        return QRectF(mm.x() * pixelsPerMm, mm.y() * pixelsPerMm, mm.width() * pixelsPerMm, mm.height() * pixelsPerMm);
    }

    void line(const QPointF& from, const QPointF& to, double pen)
    {
        appendNumber(content, pen);
        content += "w 0 J ";
        appendNumber(content, from.x());
        appendNumber(content, from.y());
        content += "m ";
        appendNumber(content, to.x());
        appendNumber(content, to.y());
        content += "l S\n";
    }

    void rectangle(const QRectF& rect, double pen)
    {
        appendNumber(content, pen);
        content += "w 2 J 2 j ";
        appendNumber(content, rect.x());
        appendNumber(content, rect.y());
        appendNumber(content, rect.width());
        appendNumber(content, rect.height());
        content += "re S\n";
    }

    void checkBox(const QRectF& box, bool checked, double pen)
    {
        const CheckBoxShape shape = checkBoxShape(box);
        rectangle(shape.square, pen);
        if (checked)
            for (const QLineF& diagonal : shape.diagonals)
                line(diagonal.p1(), diagonal.p2(), pen);
    }

    // The XObject of a picture scaled to size pixels, written on first use.
    int imageObject(const Document& document, int index, const QSize& size)
    {
        const std::tuple<int, int, int> key{index, size.width(), size.height()};
        const auto found = images.find(key);
        if (found != images.end())
            return found->second;
        const QImage& picture = pictures.scaled(document, index, size);
        const QImage levels = picture.convertToFormat(QImage::Format_Alpha8);
        bool transparent = false;
        for (int y = 0; y < levels.height() && !transparent; ++y) {
            const uchar* line = levels.constScanLine(y);
            transparent = std::any_of(line, line + levels.width(), [](uchar a) { return a != 255; });
        }
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        const QByteArray dimensions = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) +
                                      " /Height " + QByteArray::number(rgb.height()) + " /BitsPerComponent 8 ";
        QByteArray mask;
        if (transparent) {
            const int maskObject = reserve();
            stream(maskObject, predicted(levels, 1),
                   dimensions + "/ColorSpace /DeviceGray " + predictorParameters(levels.width(), 1), pictureLevel);
            mask = "/SMask " + QByteArray::number(maskObject) + " 0 R ";
        }
        const int image = reserve();
        stream(image, predicted(rgb, 3), dimensions + "/ColorSpace /DeviceRGB " + predictorParameters(rgb.width(), 3) + mask,
               pictureLevel);
        images.emplace(key, image);
        return image;
    }

    // A picture scaled to the very pixels it covers, as the QPainter
    // devices draw it, and embedded once.
    void picture(const Document& document, int index, const QRectF& rect)
    {
        if (document.image(index).isNull())
            return;
        const QSize pixels(std::max(1, qRound(rect.width())), std::max(1, qRound(rect.height())));
        const int object = imageObject(document, index, pixels);
        content += "q ";
        appendNumber(content, rect.width());
        content += "0 0 ";
        appendNumber(content, -rect.height());
        appendNumber(content, rect.left());
        appendNumber(content, rect.bottom());
        content += "cm /Im" + QByteArray::number(object) + " Do Q\n";
    }

    // Starts a content stream in the page's device pixels, y growing down.
    void beginContent()
    {
        content.clear();
        content += "q ";
        appendNumber(content, pointsPerPixel);
        content += "0 0 ";
        appendNumber(content, -pointsPerPixel);
        content += "0 ";
        appendNumber(content, setup.pageHeight() * pixelsPerMm * pointsPerPixel);
        content += "cm\n";
    }

    void addPage(const Document* document, const Page* page)
    {
        beginContent();
        bool countsLater = false;
        if (document) {
            const bool countsKnown = document->isComplete();
            int currentFont = -1;
            for (const DrawItem& item : page->items()) {
                if (item.kind == DrawKind::Text) {
                    if (!countsKnown && (item.flags & DrawItem::PageTemplate))
                        countsLater = true;
                    else
                        text(*document, *page, item, currentFont);
                    continue;
                }
                closeText();
                const QRectF rect = inPixels(Document::rect(item));
                const double pen = item.font / 100.0 * pixelsPerMm;
                switch (item.kind) {
                case DrawKind::Line:
                    line(rect.topLeft(), rect.bottomRight(), pen);
                    break;
                case DrawKind::Rect:
                    rectangle(rect, pen);
                    break;
                case DrawKind::Image:
                    picture(*document, static_cast<int>(item.data), rect);
                    break;
                case DrawKind::CheckBox:
                    checkBox(rect, item.flags & DrawItem::Checked, pen);
                    break;
                case DrawKind::Text:
                    break;
                }
            }
            closeText();
        }
        content += "Q\n";
        const int contents = reserve();
        stream(contents, content);
        QByteArray contentList = QByteArray::number(contents) + " 0 R";
        if (countsLater) {
            const int counts = reserve();
            laterCounts.emplace_back(counts, page->pageCountTexts());
            contentList = '[' + contentList + ' ' + QByteArray::number(counts) + " 0 R]";
        }
        const int pageObject = reserve();
        QByteArray body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        appendNumber(body, setup.pageWidth() * pixelsPerMm * pointsPerPixel);
        appendNumber(body, setup.pageHeight() * pixelsPerMm * pointsPerPixel);
        body += "] /Resources 3 0 R /Contents " + contentList + " >>";
        object(pageObject, body);
        pages.push_back(pageObject);
    }

    // A face as a Type 0 font: its widths, descriptor, the font file cut
    // down to the glyphs the file used (their characters, known only now
    // that every page is written) and their map back to Unicode.
    void writeFace(int index, const Face& f)
    {
        std::map<quint16, char32_t> characters;
        for (const auto& [glyph, use] : f.used)
            characters.emplace_hint(characters.end(), glyph, use.first);
        const QByteArray fontData = subsetFont(f.data, f.file, characters);
        const QByteArray name = subsetTag(index, characters) + '+' + QFileInfo(f.file).completeBaseName().toLatin1();
        const QByteArray head = f.design.fontTable("head");
        const QByteArray post = f.design.fontTable("post");
        if (head.size() < 54 || post.size() < 8)
            throw Error(QStringLiteral("não foi possível carregar a fonte do relatório %1").arg(f.file));
        const auto unitsPerEm = qFromBigEndian<quint16>(head.constData() + 18);
        const auto box = [&](int at) {
            return QByteArray::number(qRound(qFromBigEndian<qint16>(head.constData() + at) * glyphSpace / unitsPerEm));
        };
        const int cidFont = reserve(), descriptor = reserve(), fontFile = reserve(), toUnicode = reserve();
        object(f.object, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
                             QByteArray::number(cidFont) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>");
        QByteArray widths = "[";
        for (const auto& [glyph, use] : f.used)
            widths += QByteArray::number(glyph) + " [" + QByteArray::number(use.second) + "] ";
        widths += ']';
        object(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                            QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widths + " >>");
        QByteArray desc = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                          QByteArray::number(32 + (index & 2 ? 64 : 0)) + " /FontBBox [" + box(36) + ' ' + box(38) +
                          ' ' + box(40) + ' ' + box(42) + "] /ItalicAngle ";
        appendNumber(desc, qFromBigEndian<qint32>(post.constData() + 4) / 65536.0);
        desc += "/Ascent ";
        appendNumber(desc, f.design.ascent());
        desc += "/Descent ";
        appendNumber(desc, -f.design.descent());
        desc += "/CapHeight ";
        appendNumber(desc, f.design.capHeight());
        desc += "/StemV 80 /FontFile2 " + QByteArray::number(fontFile) + " 0 R >>";
        object(descriptor, desc);
        stream(fontFile, fontData, "/Length1 " + QByteArray::number(fontData.size()) + ' ');

        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        auto glyph = f.used.cbegin();
        while (glyph != f.used.cend()) {
            const auto block = std::min<std::ptrdiff_t>(100, std::distance(glyph, f.used.cend()));
            cmap += QByteArray::number(static_cast<qlonglong>(block)) + " beginbfchar\n";
            for (std::ptrdiff_t i = 0; i < block; ++i, ++glyph) {
                cmap += '<';
                appendHex16(cmap, glyph->first);
                cmap += "> <";
                const char32_t character = glyph->second.first;
                if (QChar::requiresSurrogates(character)) {
                    appendHex16(cmap, QChar::highSurrogate(character));
                    appendHex16(cmap, QChar::lowSurrogate(character));
                } else {
                    appendHex16(cmap, character);
                }
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        stream(toUnicode, cmap);
    }

    // The content streams of the page counts that waited for the document's
    // end (a document left incomplete prints "?" for them, as on screen).
    void writeLaterCounts(const Document& document)
    {
        for (const auto& [object, texts] : laterCounts) {
            beginContent();
            int currentFont = -1;
            for (const DrawItem& item : texts.items())
                text(document, texts, item, currentFont);
            closeText();
            content += "Q\n";
            stream(object, content);
        }
        laterCounts.clear();
    }

    void finish(const Document& document)
    {
        writeLaterCounts(document);
        if (pages.empty())
            addPage(nullptr, nullptr);
        QByteArray fontResources, xobjects;
        for (std::size_t i = 0; i < faces.size(); ++i) {
            if (!faces[i])
                continue;
            writeFace(static_cast<int>(i), *faces[i]);
            fontResources += faces[i]->resource + QByteArray::number(faces[i]->object) + " 0 R ";
        }
        for (const auto& [key, image] : images)
            xobjects += "/Im" + QByteArray::number(image) + ' ' + QByteArray::number(image) + " 0 R ";
        object(resources, "<< /Font << " + fontResources + ">> /XObject << " + xobjects +
                              ">> /ProcSet [/PDF /Text /ImageC] >>");
        QByteArray kids;
        for (int page : pages)
            kids += QByteArray::number(page) + " 0 R ";
        object(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                             QByteArray::number(static_cast<qulonglong>(pages.size())) + " >>");
        object(catalog, "<< /Type /Catalog /Pages 2 0 R >>");
        const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
        object(info, "<< /Creator " + textString(creator) + " /Producer " + textString(creator) + " /CreationDate (D:" +
                         now + ") >>");
        const qint64 xref = offset();
        out += "xref\n0 " + QByteArray::number(static_cast<qulonglong>(offsets.size())) + "\n0000000000 65535 f \n";
        for (std::size_t i = 1; i < offsets.size(); ++i)
            out += QByteArray::number(offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(static_cast<qulonglong>(offsets.size())) +
               " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        flush();
    }
};

Error pdfWriteError(const QString& path, const QString& reason)
{
    return Error(QStringLiteral("não foi possível gravar o arquivo PDF %1: %2").arg(path, reason));
}

PdfWriter::PdfWriter(QIODevice& device, const QString& path, const PageSetup& setup, const QString& creator)
    : d(std::make_unique<Private>(device, path, setup, creator))
{
    loadPinnedFonts();
    d->out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

PdfWriter::~PdfWriter() = default;

void PdfWriter::addPage(const Document& document, const Page& page) { d->addPage(&document, &page); }

void PdfWriter::finish(const Document& document) { d->finish(document); }

} // namespace reportengine
