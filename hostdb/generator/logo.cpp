// Company 1's logo: a small PNG drawn pixel by pixel (no fonts, no display
// needed). The other companies have none.

#include <QBuffer>
#include <QImage>

#include "hostdb/error.h"
#include "hostdb/generator/context.h"
#include "hostdb/statement.h"

namespace hostdb::generator {
namespace {

// A navy field with a white "Z" of three strokes and a red rule below.
QImage drawLogo()
{
    const int width = 96;
    const int height = 48;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(16, 36, 106));
    const QRgb white = qRgb(255, 255, 255);
    for (int x = 24; x < 72; ++x) {
        for (int t = 0; t < 4; ++t) {
            image.setPixel(x, 8 + t, white);
            image.setPixel(x, 34 + t, white);
        }
        const int y = 12 + (71 - x) * 22 / 48;
        for (int t = 0; t < 4; ++t)
            image.setPixel(x, std::min(y + t, 33), white);
    }
    for (int x = 8; x < width - 8; ++x) {
        for (int y = 41; y < 44; ++y)
            image.setPixel(x, y, qRgb(200, 30, 40));
    }
    return image;
}

} // namespace

void generateLogo(Context& context)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!drawLogo().save(&buffer, "PNG"))
        throw Error("cannot encode the demo company logo as PNG");
    Statement(context.db, QStringLiteral("sql/demo/update_logo.sql")).execute(std::int64_t(1), png);
}

} // namespace hostdb::generator
