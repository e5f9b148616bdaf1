#include "ui/TButton.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QValidator>

#include <algorithm>

namespace {

bool endsLine(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\v': case u'\f': case u'\r': case u'\u0085': case u'\u2028': case u'\u2029':
        return true;
    default:
        return false;
    }
}

// The line edit asks after every change, with the cursor just behind what came in. The
// text before it held no break, so the first break is in what came in: from there up to
// the cursor is the rest of what came in, and goes.
class FirstLineOnly : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        const auto found = std::find_if(input.cbegin(), input.cend(), endsLine);
        if (found == input.cend())
            return Acceptable;
        const int lineEnd = int(found - input.cbegin());
        const int cut = std::max(position, lineEnd);
        input.remove(lineEnd, cut - lineEnd);
        // A break behind the cursor (an insertion that left the cursor in front of it)
        // ends the text there.
        const auto further = std::find_if(input.cbegin() + lineEnd, input.cend(), endsLine);
        input.truncate(int(further - input.cbegin()));
        position = lineEnd;
        return Acceptable;
    }
};

} // namespace

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(true); // Enter presses the focused button, as Space does
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TButton::setVisible(bool visible)
{
    if (!visible)
        hideLeavingFocusOnWindow(this);
    QPushButton::setVisible(visible);
}

// Qt moves the focus on Left and Right by itself; Up and Down go the same ways here.
// Qt presses an auto-default button on Enter whatever the modifiers; only Enter alone
// (the keypad's included) presses it here.
void TButton::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setValidator(new FirstLineOnly(this));

    // The flash time is the application's; the name box is the one control with a cursor.
    m_flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    m_blinkTimeout.setSingleShot(true);
    m_blinkTimeout.setInterval(BlinkingFor);
    connect(&m_blinkTimeout, &QTimer::timeout, this, [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
    connect(this, &QLineEdit::textChanged, this, &TEdit::blinkAgain);
}

void TEdit::blinkAgain()
{
    if (QGuiApplication::styleHints()->cursorFlashTime() != m_flashTime)
        QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
    if (hasFocus())
        m_blinkTimeout.start();
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    m_blinkTimeout.stop();
    QLineEdit::focusOutEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    blinkAgain();
    QLineEdit::keyPressEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    blinkAgain();
    QLineEdit::mousePressEvent(event);
}

void TEdit::setVisible(bool visible)
{
    if (!visible)
        hideLeavingFocusOnWindow(this);
    QLineEdit::setVisible(visible);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    blinkAgain();
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}
