#include "ui/TLabel.h"

#include "base/Accelerator.h"
#include "ui/Accessibility.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

TLabel::TLabel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Accessibility::setRole(this, QAccessible::StaticText);
    relayout();
}

void TLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
}

void TLabel::setFontColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

// Measuring and drawing use the same layout, so the label's size is exactly what it draws.
void TLabel::relayout()
{
    const AcceleratedText shown = acceleratedText(m_text);
    const QFontMetrics metrics(font());

    m_layout.clearLayout();
    m_layout.setText(shown.text);
    m_layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(8.0 * metrics.averageCharWidth());
    m_layout.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    if (shown.underlined >= 0) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        formats.append({shown.underlined, 1, underline});
    }
    m_layout.setFormats(formats);
    m_layout.beginLayout();
    QTextLine line = m_layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    m_layout.endLayout();

    const int width = shown.text.isEmpty()
        ? metrics.horizontalAdvance(QLatin1Char(' '))
        : int(std::lround(m_layout.lineAt(0).naturalTextWidth()));
    m_size = QSize(width, metrics.height());
    resize(m_size); // keeps the left edge
    setAccessibleName(shown.text);
    update();
}

QSize TLabel::sizeHint() const
{
    return m_size;
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(rgbOf(TColor::clWhite)));
    painter.setPen(QColor::fromRgb(rgbOf(m_color)));
    m_layout.draw(&painter, QPointF(0, 0));
}

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        relayout();
    QWidget::changeEvent(event);
}
