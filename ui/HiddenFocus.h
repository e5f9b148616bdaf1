#pragma once

// Qt leaves the keyboard focus on a widget that is hidden while its window is inactive,
// and moves it to the next widget when the window is active. This window wants neither:
// a hidden control gives the focus up to the window itself. In an inactive window that is
// said by focusing the window, since a window that remembers no focus widget gives the
// focus to its first control when it is activated again (after a box, on a slow machine,
// the activation can come after the screen has changed).
template <typename Control>
void hideLeavingFocusOnWindow(Control *control)
{
    if (!control->isVisible() || control->window()->focusWidget() != control)
        return;
    if (control->window()->isActiveWindow())
        control->clearFocus();
    else
        control->window()->setFocus(Qt::OtherFocusReason);
}
