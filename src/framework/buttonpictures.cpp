/*
 * Builds the three tool bar icons by running a drawing function on a painter scaled to 1, 2 and 4
 * times a 14-unit square, so each icon holds three sharp pixmaps of the same picture. Every
 * drawing starts with a 1.5-wide navy pen, which a drawing may change for its own strokes.
 */
#include "framework/buttonpictures.h"

#include <functional>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace framework {

namespace {

const QColor navy(0, 0, 128);
constexpr int side = 14;

// Drawn on a 14-pixel square, and at twice and four times that size for
// the bigger buttons, so that no size is a blurred enlargement.
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (const int scale : {1, 2, 4}) {
        // Each pixmap is side*scale pixels square, e.g. 56 by 56 at scale 4; the transparent fill
        // leaves the button's background around the strokes.
        QPixmap picture(side * scale, side * scale);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // With the painter scaled, every drawing uses the same 0 to 14 coordinates at any pixmap
        // size.
        p.scale(scale, scale);
        p.setPen(QPen(navy, 1.5));
        draw(p);
        // The painter must end before the pixmap is added, so the icon receives the finished
        // picture.
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

QIcon previewPicture()
{
    return drawn([](QPainter& p) {
        p.drawEllipse(QRectF(1.5, 1.5, 8, 8));
        // A thicker, round-capped pen draws the handle from the circle's lower right toward the
        // corner.
        p.setPen(QPen(navy, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(12.5, 12.5));
    });
}

QIcon printPicture()
{
    return drawn([](QPainter& p) {
        p.drawRect(QRectF(4, 1, 6, 4));
        p.setBrush(navy);
        p.drawRoundedRect(QRectF(1, 5, 12, 5), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 8.5, 6, 4.5));
    });
}

QIcon exitPicture()
{
    return drawn([](QPainter& p) {
        p.drawRect(QRectF(1.5, 1.5, 6, 11));
        p.setPen(QPen(navy, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 7), QPointF(12.5, 7));
        p.drawLine(QPointF(10, 4.5), QPointF(12.5, 7));
        p.drawLine(QPointF(10, 9.5), QPointF(12.5, 7));
    });
}

} // namespace framework
