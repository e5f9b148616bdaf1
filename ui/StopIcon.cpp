/*
 * Paints a disc, then a cross over it, on a transparent pixmap, with each measure scaled from the
 * requested size.
 */
#include "ui/StopIcon.h"

#include <QPainter>
#include <QPen>

QPixmap stopIcon(int size)
{
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = size / 32.0;
    // The pen straddles the outline: at size 32, a 31-pixel disc inset by 0.5 keeps the whole
    // stroke inside the pixmap.
    const QRectF disc(edge / 2, edge / 2, size - edge, size - edge);
    painter.setPen(QPen(QColor(128, 0, 0), edge));
    painter.setBrush(QColor(220, 0, 0));
    painter.drawEllipse(disc);
    const qreal arm = size * 0.22;
    const QPointF centre = disc.center();
    painter.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    return icon;
}
