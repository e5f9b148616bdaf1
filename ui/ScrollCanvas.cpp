/*
 * Holds the minimum size at the reach of the unhidden child widgets, measured again when a tracked
 * one is shown, hidden, moved or resized.
 */
#include "ui/ScrollCanvas.h"

#include <QEvent>

ScrollCanvas::ScrollCanvas(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void ScrollCanvas::track(QWidget *control)
{
    control->installEventFilter(this);
    updateExtent();
}

QSize ScrollCanvas::visibleExtent() const
{
    QRect extent;
    for (QObject *child : children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // Unlike isVisible, this counts controls even before the canvas itself is shown.
        if (control && !control->isHidden())
            extent |= control->geometry();
    }
    // right() is x + width - 1, so x 10 and width 100 give 110; no controls give 0.
    return QSize(std::max(0, extent.right() + 1), std::max(0, extent.bottom() + 1));
}

bool ScrollCanvas::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::Resize:
        updateExtent();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollCanvas::updateExtent()
{
    const QSize extent = visibleExtent();
    if (extent != minimumSize())
        setMinimumSize(extent);
}
