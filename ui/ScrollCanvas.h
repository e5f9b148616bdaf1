#pragma once

#include <QWidget>

// The white surface the controls stand on. It is at least as large as the extent of its
// visible controls, so the scroll area around it shows scroll bars only when the window
// is made smaller than that; the controls never move when the window grows.
class ScrollCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollCanvas(QWidget *parent = nullptr);

    void track(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize visibleExtent() const;
    void updateExtent();
};
