/*
 * Registers the four bundled Liberation Sans faces with Qt's font database from compiled-in
 * resources, and builds QFonts for a FontStyle in that family.
 */
#include "reportengine/fonts.h"

#include <QFontDatabase>

#include "reportengine/error.h"

// Q_INIT_RESOURCE has to be used outside any namespace, so it sits in this global helper.
static void initFontResources()
{
    Q_INIT_RESOURCE(reportengine_fonts);
}

namespace reportengine {

namespace {

// The four faces, indexed by bold + 2 * italic.
const char* const faceFiles[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                                 "LiberationSans-BoldItalic.ttf"};

QString resourcePath(const char* file) { return QStringLiteral(":/reportengine/fonts/") + QLatin1String(file); }

} // namespace

void loadPinnedFonts()
{
    // The flag is set only after all four faces have registered, so when one fails the call throws
    // and a later call tries again.
    static bool loaded = false;
    if (loaded)
        return;
    initFontResources();
    for (const char* file : faceFiles) {
        const QString path = resourcePath(file);
        if (QFontDatabase::addApplicationFont(path) < 0)
            throw Error(QStringLiteral("não foi possível carregar a fonte do relatório %1").arg(path));
    }
    loaded = true;
}

QString pinnedFamily()
{
    return QStringLiteral("Liberation Sans");
}

QString pinnedFontFile(const FontStyle& spec)
{
    // The face index is bold plus twice italic; for example, bold italic gives 1 + 2 = 3, which
    // selects the BoldItalic file.
    return resourcePath(faceFiles[(spec.bold ? 1 : 0) + (spec.italic ? 2 : 0)]);
}

QFont pinnedFont(const FontStyle& spec)
{
    QFont font(pinnedFamily());
    font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Turning off kerning, hinting and fallback fonts keeps the glyph widths those of the pinned
    // faces alone.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace reportengine
