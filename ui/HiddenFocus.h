#pragma once

// Qt leaves the keyboard focus on a widget that is hidden while its window is inactive,
// and moves it to the next widget when the window is active. This window wants neither:
// a hidden control gives the focus up to the window itself.
template <typename Control>
void hideLeavingFocusOnWindow(Control *control)
{
    if (control->isVisible() && control->window()->focusWidget() == control)
        control->clearFocus();
}
