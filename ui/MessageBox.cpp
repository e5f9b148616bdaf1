#include "ui/MessageBox.h"

#include "base/Accelerator.h"
#include "base/ApplicationTitle.h"
#include "ui/Accessibility.h"
#include "ui/BoxWindow.h"
#include "ui/CloseKey.h"
#include "text/Fonts.h"
#include "text/LabelText.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The "&" rule first; then a line break of any convention (CR LF, LF, CR) ends a line.
AcceleratedText shownText(const QString &text)
{
    const AcceleratedText accelerated = acceleratedText(text);
    const QString &from = accelerated.text;
    AcceleratedText shown;
    shown.text.reserve(from.size());
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (i == accelerated.underlined)
            shown.underlined = int(shown.text.size());
        if (from[i] == u'\r' && i + 1 < from.size() && from[i + 1] == u'\n')
            continue;
        shown.text.append(from[i] == u'\n' || from[i] == u'\r' ? QChar(QChar::LineSeparator) : from[i]);
    }
    return shown;
}

// Lays the whole text out at one width; returns the natural width of its widest line.
qreal layOutAt(QTextLayout &layout, qreal width, QTextOption::WrapMode mode)
{
    QTextOption option = layout.textOption();
    option.setWrapMode(mode);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

// The box's measures go by its font: between the text and "OK" 1¼ line heights, and "OK"
// 12½ average character widths by 1¾ line heights, each to the nearest pixel.
int gapBelowText(int lineHeight)
{
    return (5 * lineHeight + 2) / 4;
}

QSize okButtonSize(int charWidth, int lineHeight)
{
    return QSize((25 * charWidth + 1) / 2, (7 * lineHeight + 2) / 4);
}

} // namespace

MessageText::MessageText(const QString &text, QWidget *parent) : QWidget(parent)
{
    Accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(acceleratedText(text).text);

    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // The program's own words read left to right, whatever the visitor's name holds.
    option.setTextDirection(Qt::LeftToRight);
    setDrawnText(m_layout, shownText(text), font(), option, this);
    m_layout.setCacheEnabled(true);
}

QSize MessageText::layOut(int wrapWidth, int widest)
{
    // Words first: a line holds as many whole words as fit; a longer word keeps its line
    // wider. Then the lines are made at the width found, where only a word wider than
    // the widest line allowed is broken.
    const qreal natural = layOutAt(m_layout, wrapWidth, QTextOption::WordWrap);
    m_width = std::clamp(int(std::ceil(natural)), 1, std::max(1, widest));
    layOutAt(m_layout, m_width, QTextOption::WrapAtWordBoundaryOrAnywhere);
    const int height = int(std::ceil(m_layout.boundingRect().height()));
    return QSize(m_width, std::max(height, fontMetrics().height()));
}

QSize MessageText::showHeight(int height)
{
    const int full = std::max(int(std::ceil(m_layout.boundingRect().height())), fontMetrics().height());
    if (full <= height) {
        delete m_bar;
        m_bar = nullptr;
        return QSize(m_width, full);
    }
    // Whole lines in sight, none cut at the bottom.
    const int lineHeight = fontMetrics().height();
    height = std::max(lineHeight, height / lineHeight * lineHeight);
    if (!m_bar) {
        m_bar = new QScrollBar(Qt::Vertical, this);
        m_bar->setFocusPolicy(Qt::NoFocus); // "OK" keeps the keyboard
        connect(m_bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
    const int barWidth = scrollBarWidth();
    m_bar->setRange(0, full - height);
    m_bar->setPageStep(height);
    m_bar->setSingleStep(lineHeight);
    m_bar->setGeometry(m_width, 0, barWidth, height);
    m_bar->show();
    return QSize(m_width + barWidth, height);
}

int MessageText::scrollBarWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void MessageText::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(QRect(0, 0, m_width, height()));
    const int offset = m_bar ? m_bar->value() : 0;
    // Only the lines in sight are drawn, however long the text.
    m_layout.draw(&painter, QPointF(0, -offset), {}, QRectF(event->rect()));
}

void MessageText::wheelEvent(QWheelEvent *event)
{
    if (m_bar)
        QCoreApplication::sendEvent(m_bar, event);
    else
        event->ignore();
}

MessageBox::MessageBox(const QString &text, QWidget *owner)
    : QDialog(owner), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    // The role Qt gives its own message boxes: a screen reader reads an alert out whole. It
    // goes before the caption, which from Qt 6.8 on would fix the description as a dialog's.
    Accessibility::setRole(this, QAccessible::AlertMessage);
    setWindowTitle(applicationTitle());
    // A box shows the icon at its caption's size only: every new window hands the display
    // the pixels of each size its icon has, a third of a megabyte for the program's five.
    setWindowIcon(Pictures::firstProgramIcon());
    setModal(true);

    setFont(Fonts::messageFont());
    m_text = new MessageText(text, this);
    m_ok->raise(); // children are read in order: the text before its "OK"
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    makeBox(this, [this](const QRect &screen, const QMargins &frame) { fitToScreen(screen, frame); });
}

void MessageBox::fitToScreen(const QRect &screen, const QMargins &frame)
{
    const QFontMetrics metrics = fontMetrics();
    const int charWidth = Fonts::averageCharWidth(font(), this);
    const int lineHeight = metrics.height();
    const int margin = 2 * charWidth;
    const int gap = gapBelowText(lineHeight);
    const QSize buttonSize = okButtonSize(charWidth, lineHeight);

    // The room the screen leaves for the text once the frame, the margins, the gap and
    // the button are counted.
    const int widest = std::max(charWidth, screen.width() - frame.left() - frame.right() - 2 * margin);
    const int tallest = std::max(lineHeight, screen.height() - frame.top() - frame.bottom() - 2 * lineHeight
                                                 - gap - buttonSize.height());
    const int wrapWidth = std::min(std::max(screen.width() / 2, 10 * charWidth), widest);

    QSize textSize = m_text->layOut(wrapWidth, widest);
    if (textSize.height() > tallest) { // the text scrolls, and its scroll bar takes room from the lines
        const int bar = m_text->scrollBarWidth();
        const int narrower = std::max(charWidth, widest - bar);
        textSize = m_text->layOut(std::min(wrapWidth, narrower), narrower);
    }
    const QSize shown = m_text->showHeight(tallest);

    const int innerWidth = std::max(shown.width(), buttonSize.width());
    m_text->setGeometry(margin, lineHeight, shown.width(), shown.height());
    m_ok->setGeometry(margin + (innerWidth - buttonSize.width()) / 2, lineHeight + shown.height() + gap,
                      buttonSize.width(), buttonSize.height());
    const QSize size(innerWidth + 2 * margin, lineHeight + shown.height() + gap + buttonSize.height() + lineHeight);
    setFixedSize(size);

    // Dialogs centre themselves over their owner; this one belongs at the screen's centre,
    // its frame included.
    centreOnScreen(this, screen, frame);
}

// Alt+F4 closes the box as its close button does; the keys that page through a text taller
// than the screen go to its scroll bar, and "OK" keeps the focus.
void MessageBox::keyPressEvent(QKeyEvent *event)
{
    if (isCloseKey(event)) {
        close();
        return;
    }
    QScrollBar *bar = m_text->scrollBar();
    const int key = event->key();
    if (bar && (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End)) {
        QCoreApplication::sendEvent(bar, event);
        return;
    }
    QDialog::keyPressEvent(event);
}
