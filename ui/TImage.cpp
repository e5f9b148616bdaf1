#include "ui/TImage.h"

#include <QPainter>

namespace {

// The picture as drawn: premultiplied ARGB, the transparent colour cleared to alpha 0.
QImage drawnPixels(const QImage &picture, bool transparent)
{
    if (picture.isNull())
        return {};
    QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        const QRgb key = drawn.pixel(0, drawn.height() - 1);
        const int width = drawn.width();
        for (int y = 0; y < drawn.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(drawn.scanLine(y));
            for (int x = 0; x < width; ++x) {
                if (row[x] == key)
                    row[x] = 0;
            }
        }
    }
    return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

// A QImage shares its pixels with its copies until one of them changes them, so an
// assignment is the copy.
void TImage::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_drawn = drawnPixels(m_picture, m_transparent);
    pictureChanged();
}

void TImage::setPicture(const TImage &source)
{
    m_picture = source.m_picture;
    m_drawn = source.m_transparent == m_transparent ? source.m_drawn : drawnPixels(m_picture, m_transparent);
    pictureChanged();
}

void TImage::pictureChanged()
{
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

void TImage::paintEvent(QPaintEvent *)
{
    if (m_drawn.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_drawn);
}
