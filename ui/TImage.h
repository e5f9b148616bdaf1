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
    // Takes a copy of another image's picture, and of its pixels as drawn when both draw
    // alike, so that the emblem's tick converts nothing (bench/run, row 6).
    void setPicture(const TImage &source);

    void setTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pictureChanged();

    QImage m_picture;
    QImage m_drawn;
    bool m_transparent = false;
};
