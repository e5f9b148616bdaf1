#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPaintDevice;
struct AcceleratedText;

// Gives a layout a text to draw the way labels and boxes draw theirs: the character the
// "&" marked underlined, and tabs stopping every eight average character widths of the
// font (at the device's resolution, where one is given). Other options come from `option`.
void setDrawnText(QTextLayout &layout, const AcceleratedText &shown, const QFont &font, QTextOption option,
                  QPaintDevice *device = nullptr);

// What a label draws of its text in a font: one line, never wrapped, "&" taken as the
// accelerator mark (the marked character underlined), tabs stopping every eight average
// character widths. Measured and drawn from the same layout, so the size is exactly what
// is drawn. Needs no widget: the operator's check measures lines with it too.
class LabelText
{
public:
    LabelText() = default;
    LabelText(const QString &text, const QFont &font);

    // The text as drawn, without its accelerator marks.
    const QString &shown() const { return m_shown; }
    // The drawn width, one space for an empty text, and the font's line height.
    QSize size() const { return m_size; }

    void draw(QPainter *painter) const;

private:
    QString m_shown;
    QTextLayout m_layout;
    QSize m_size;
};
