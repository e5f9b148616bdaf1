#pragma once

#include <QMargins>
#include <QPoint>
#include <functional>

class QWidget;

// A window manager frames a window only once it is mapped, and tells its frame then
// (_NET_FRAME_EXTENTS, the frame geometry). Calls `fit` with the frame's margins when they
// become known and again whenever they change, while the window is in its normal state.
// With no window manager there is no frame, and `fit` is never called.
void whenFrameKnown(QWidget *window, std::function<void(const QMargins &frame)> fit);

// The margins of the frame around a window, as far as they are known now.
QMargins frameMargins(const QWidget *window);

// Moves a window so that the top left corner of its frame is at `place`, by the frame as the
// window manager has told it so far (none before the window is framed).
void moveFrameTo(QWidget *window, const QPoint &place);
