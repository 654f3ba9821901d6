#include "reportengine/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "reportengine/error.h"

static void initFontResources()
{
    Q_INIT_RESOURCE(reportengine_fonts);
}

namespace reportengine {

void loadPinnedFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    initFontResources();
    const QStringList files{QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf"),
                            QStringLiteral("LiberationSans-Italic.ttf"), QStringLiteral("LiberationSans-BoldItalic.ttf")};
    for (const QString& file : files) {
        const QString path = QStringLiteral(":/reportengine/fonts/") + file;
        if (QFontDatabase::addApplicationFont(path) < 0)
            throw Error(QStringLiteral("cannot load the report font %1").arg(path));
    }
    loaded = true;
}

QString pinnedFamily()
{
    return QStringLiteral("Liberation Sans");
}

QFont pinnedFont(const FontStyle& spec)
{
    QFont font(pinnedFamily());
    font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace reportengine
