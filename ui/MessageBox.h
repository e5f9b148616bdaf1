#pragma once

#include <QDialog>
#include <QMargins>
#include <QTextLayout>

class QPushButton;
class QScrollBar;
class MessageText;

// The box that shows one message to the visitor: captioned with the application title,
// no icon, one "OK" that Enter, Esc, the close button and Alt+F4 all confirm. The text is
// wrapped at word boundaries to half the screen's width; a longer word widens the box up
// to the screen's width, and only a word wider than the screen is broken. Sized from the
// font's average character width and line height, never larger than the screen (a text
// taller than that scrolls inside the box), and centred on the screen frame included.
class MessageBox : public QDialog
{
    Q_OBJECT
public:
    explicit MessageBox(const QString &text, QWidget *owner = nullptr);

    QPushButton *okButton() const { return m_ok; }
    MessageText *messageText() const { return m_text; }

    // Sizes and places the box on a screen of this geometry, for a window manager's frame
    // of these margins. The box does so by itself whenever either changes.
    void fitToScreen(const QRect &screen, const QMargins &frame);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_ok;
    MessageText *m_text;
};

// The message, laid out once and drawn as laid out, with the "&" rule and no markup.
class MessageText : public QWidget
{
    Q_OBJECT
public:
    MessageText(const QString &text, QWidget *parent);

    // Lays the text out for lines of at most `wrapWidth` pixels, broken at word
    // boundaries; a word wider than that widens the lines up to `widest`, past which it
    // is broken too. Returns the size the whole text takes.
    QSize layOut(int wrapWidth, int widest);

    // Shows at most `height` pixels of the text; the rest scrolls. Returns the size the
    // text then takes on the box, its scroll bar included.
    QSize showHeight(int height);
    int scrollBarWidth() const;

    const QTextLayout &layout() const { return m_layout; }
    QScrollBar *scrollBar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QTextLayout m_layout;
    QScrollBar *m_bar = nullptr;
    int m_width = 0;
};
