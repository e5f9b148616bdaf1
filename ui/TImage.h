#pragma once

#include <QImage>
#include <QWidget>

// A picture drawn unscaled at the top left. The image takes its picture's size; with
// transparency on, the pixels of the picture's bottom-left colour are not drawn, so
// what lies beneath shows through. Without a picture it draws nothing.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture); // takes a copy

    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    // The picture as drawn: premultiplied ARGB, the transparent colour cleared to alpha 0.
    static QImage drawnPixels(const QImage &picture, bool transparent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QImage m_drawn;
    bool m_transparent = false;
};
