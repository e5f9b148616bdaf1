#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Qt leaves the keyboard focus on a widget that is hidden while its window is inactive,
// and moves it to the next widget when the window is active. This window wants neither:
// a hidden control gives the focus up to the window itself.
template <typename Control>
void hideLeavingFocusOnWindow(Control *control)
{
    if (control->isVisible() && control->window()->focusWidget() == control)
        control->clearFocus();
}

// A push button pressed by a click, by Space, or by Enter while it has the focus.
class TButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The single-line name box. Focus given by keyboard or by the program selects the whole text.
// Text put into it (pasted, dropped, typed through an input method, set) keeps its first
// line only, as a platform's single-line edit does: a line ends at CR, LF, and Unicode's
// other mandatory breaks (VT, FF, NEL, U+2028, U+2029). Tabs are kept, as there.
// Its cursor stops blinking, and stays shown, ten seconds after the last key or click, as
// on the Linux desktops: each blink repaints the whole line, so a long name would make
// the idle program's cost grow with its length.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
    void setVisible(bool visible) override;

    static constexpr int BlinkingFor = 10000; // ms

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void blinkAgain();
    QTimer m_blinkTimeout;
    int m_flashTime;
};
