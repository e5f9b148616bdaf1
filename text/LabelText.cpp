/*
 * Builds a one-line layout once, in the constructor, and takes both the size and the later drawing
 * from it. setDrawnText only sets the layout up and makes no lines, so a caller with its own
 * layout can break the text itself.
 */
#include "text/LabelText.h"

#include "base/Accelerator.h"
#include "text/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <cmath>

void setDrawnText(QTextLayout &layout, const AcceleratedText &shown, const QFont &font, QTextOption option,
                  QPaintDevice *device)
{
    layout.setText(shown.text);
    layout.setFont(font);
    // The option is a copy, so the caller's keeps its own tab stops. An average width of 6 pixels
    // puts a stop every 48.
    option.setTabStopDistance(8.0 * Fonts::averageCharWidth(font, device));
    layout.setTextOption(option);
    if (shown.underlined >= 0) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        layout.setFormats({{shown.underlined, 1, underline}});
    }
}

LabelText::LabelText(const QString &text, const QFont &font)
{
    const AcceleratedText accelerated = acceleratedText(text);
    m_shown = accelerated.text;
    const QFontMetrics metrics(font);

    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    setDrawnText(m_layout, accelerated, font, option);
    m_layout.beginLayout();
    QTextLine line = m_layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    m_layout.endLayout();

    // An empty text has no line width to go by and takes a space's; otherwise 41.5 becomes 42.
    const int width = m_shown.isEmpty() ? metrics.horizontalAdvance(QLatin1Char(' '))
                                        : int(std::lround(m_layout.lineAt(0).naturalTextWidth()));
    m_size = QSize(width, metrics.height());
}

void LabelText::draw(QPainter *painter) const
{
    m_layout.draw(painter, QPointF(0, 0));
}
