#include "ui/TEdit.h"

#include "ui/HiddenFocus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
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

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setValidator(new FirstLineOnly(this));

    // The flash time is the application's; the name box is the one control with a cursor.
    m_flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    m_blinkTimeout.setSingleShot(true);
    m_blinkTimeout.setInterval(BlinkingFor);
    connect(&m_blinkTimeout, &Timer::timeout, this, [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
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

void TEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        resize(width(), QFontMetrics(font()).height() + FrameHeight);
}

// The cursor blinks again on focus. QLineEdit itself selects the whole name when the focus
// comes by Tab or Shift+Tab, so a visitor tabbing back replaces it.
void TEdit::focusInEvent(QFocusEvent *event)
{
    blinkAgain();
    QLineEdit::focusInEvent(event);
}
