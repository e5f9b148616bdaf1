#pragma once

#include "base/Clock.h"

#include <QLineEdit>

// The single-line name box. Focus given by Tab or Shift+Tab selects the whole text (QLineEdit's
// own rule), so a visitor tabbing back types a name anew instead of onto the last one.
// Text put into it (pasted, dropped, typed through an input method, set) keeps its first
// line only, as a platform's single-line edit does: a line ends at CR, LF, and Unicode's
// other mandatory breaks (VT, FF, NEL, U+2028, U+2029). Tabs are kept, as there.
// Its cursor stops blinking, and stays shown, ten seconds after the last key or click, as
// the Linux desktops' own text boxes do (GTK's cursor-blink-timeout): a name box left
// alone all day at an event does not blink all day.
// Its height is a line of its font and its frame, whatever font it is given, as the
// platform's edit box sizes itself.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
    void setVisible(bool visible) override;

    static constexpr int BlinkingFor = 10000; // ms

    // The box is as high as a line of its font and its sunken frame with the margins inside
    // it, above and below the line together.
    static constexpr int FrameHeight = 8;

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void blinkAgain();
    Timer m_blinkTimeout;
    int m_flashTime;
};
