/*
 * Lays a label's text out as a single unwrapped line when constructed, then measures and draws
 * that same layout. Drawing does no layout work, so a changed text or font needs a new LabelText.
 */
#include "ui/LabelText.h"

#include "base/Accelerator.h"
#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <cmath>

LabelText::LabelText(const QString &text, const QFont &font)
{
    const AcceleratedText accelerated = acceleratedText(text);
    m_shown = accelerated.text;
    const QFontMetrics metrics(font);

    m_layout.setText(m_shown);
    m_layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(8.0 * Fonts::averageCharWidth(font));
    m_layout.setTextOption(option);
    // A negative position means no character is underlined; otherwise the format covers just the
    // one at that position in the shown text.
    if (accelerated.underlined >= 0) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        m_layout.setFormats({{accelerated.underlined, 1, underline}});
    }
    m_layout.beginLayout();
    QTextLine line = m_layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    m_layout.endLayout();

    const int width = m_shown.isEmpty() ? metrics.horizontalAdvance(QLatin1Char(' '))
                                        : int(std::lround(m_layout.lineAt(0).naturalTextWidth()));
    // The height comes from the font and not from the line, so labels in one font are equally
    // tall, even when empty.
    m_size = QSize(width, metrics.height());
}

void LabelText::draw(QPainter *painter) const
{
    m_layout.draw(painter, QPointF(0, 0));
}
