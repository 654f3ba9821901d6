/*
 * Paints the error window's background and exclamation icon into pixmaps at the size asked for, so
 * they follow whatever size the labels get.
 */
#include "errors/erropictures.h"

#include <QPainter>

namespace errors {

namespace {

const QColor brandBlue(24, 64, 140);
const QColor navy(0, 0, 128);

} // namespace

QPixmap errorBackground(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    // The band is a third of the width less 10 pixels: a 300-pixel-wide picture gets a 90-pixel
    // band.
    const int band = size.width() / 3 - 10;
    p.fillRect(0, 0, band, size.height(), brandBlue);
    p.setPen(QPen(brandBlue, 2));
    // Inset by one pixel so the 2-pixel pen stays inside the picture.
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    QFont mark = p.font();
    mark.setBold(true);
    mark.setPixelSize(26);
    p.setFont(mark);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, band, size.height()), Qt::AlignCenter, QStringLiteral("EST03"));
    return picture;
}

QPixmap exclamationIcon(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(navy);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    QFont bang = p.font();
    bang.setBold(true);
    // The mark is two thirds of the height: 48 pixels gives a 32-pixel glyph.
    bang.setPixelSize(size.height() * 2 / 3);
    p.setFont(bang);
    p.setPen(Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("!"));
    return picture;
}

} // namespace errors
