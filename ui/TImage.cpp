#include "ui/TImage.h"

#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::setPicture(const QImage &picture)
{
    m_picture = picture.copy();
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

QImage TImage::drawnPixels(const QImage &picture, bool transparent)
{
    if (picture.isNull())
        return {};
    QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        const QRgb key = drawn.pixel(0, drawn.height() - 1);
        for (int y = 0; y < drawn.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(drawn.scanLine(y));
            for (int x = 0; x < drawn.width(); ++x) {
                if (row[x] == key)
                    row[x] = 0;
            }
        }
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
