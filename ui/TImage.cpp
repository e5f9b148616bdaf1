#include "ui/TImage.h"

#include <QPainter>

#include <algorithm>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::setPicture(const QImage &picture)
{
    m_picture = picture; // shared until either side changes it, so a copy all the same
    m_drawn = drawnPixels(m_picture, m_transparent);
    if (!m_picture.isNull())
        resize(m_picture.size());
    update();
}

void TImage::setTransparent(bool transparent)
{
    m_transparent = transparent;
    m_drawn = drawnPixels(m_picture, m_transparent);
    update();
}

// The emblem takes a new picture every second, the only work the window does while it
// waits (bench/run, row 6): a picture with a palette has its see-through colour cleared in
// the palette, and is converted once.
QImage TImage::drawnPixels(const QImage &picture, bool transparent)
{
    if (picture.isNull())
        return {};
    if (!transparent)
        return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRgb key = picture.pixel(0, picture.height() - 1);
    if (picture.format() == QImage::Format_Indexed8) {
        QImage drawn = picture;
        QList<QRgb> colours = picture.colorTable();
        std::replace(colours.begin(), colours.end(), key, QRgb(0));
        drawn.setColorTable(colours);
        return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(drawn.scanLine(y));
        std::replace(row, row + drawn.width(), key, QRgb(0));
    }
    return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_drawn.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_drawn);
}
