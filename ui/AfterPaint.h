#pragma once

#include <functional>

// Runs `work` once the event loop has taken the paint requests already made and those a
// handler running now goes on to make: what the handler changes reaches the screen first.
// For work that costs round trips to the display and that nobody waits for. `work` must not
// throw; when no event loop runs again it is dropped unrun.
//
// It rests on how Qt posts a widget's paint request (QEvent::UpdateRequest, at
// Qt::LowEventPriority), which Qt's documentation does not promise: the work is posted one
// step lower. tst_messagebox's closedBoxGoesAfterTheNextPaint fails should that change.
void afterPendingPaints(std::function<void()> work);
