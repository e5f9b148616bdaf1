#pragma once

#include <QDialog>

class QPushButton;

// The box that shows one message to the visitor: captioned with the application title,
// no icon, the text wrapped at half the screen's width, one "OK" that Enter, Esc, the
// close button and Alt+F4 all confirm. Sized from the font's average character width
// and line height, and centred on the screen.
class MessageBox : public QDialog
{
    Q_OBJECT
public:
    explicit MessageBox(const QString &text, QWidget *owner = nullptr);

    QPushButton *okButton() const { return m_ok; }

private:
    QPushButton *m_ok;
};
