#include "ui/TLabel.h"

#include "ui/Accessibility.h"
#include "text/LabelText.h"

#include <QEvent>
#include <QPainter>

TLabel::TLabel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Accessibility::setRole(this, QAccessible::StaticText);
    // Laid out once it has its font and text, or at the latest when it is polished: a
    // layout in the default font, made here, would be thrown away by the window at once.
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

void TLabel::relayout()
{
    m_drawn.emplace(m_text, font());
    resize(m_drawn->size()); // keeps the left edge
    setAccessibleName(m_drawn->shown());
    update();
}

QSize TLabel::sizeHint() const
{
    return m_drawn ? m_drawn->size() : LabelText(m_text, font()).size();
}

bool TLabel::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && !m_drawn)
        relayout();
    return QWidget::event(event);
}

// Painting only reads: the layout is made whenever the text or the font changes, and at
// the latest when the label is polished, before it can first be shown.
void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(rgbOf(TColor::clWhite)));
    if (!m_drawn)
        return;
    painter.setPen(QColor::fromRgb(rgbOf(m_color)));
    m_drawn->draw(&painter);
}

void TLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        relayout();
    QWidget::changeEvent(event);
}
