#pragma once

#include <QPushButton>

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
