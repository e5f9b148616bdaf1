#pragma once

#include <QString>

#include <optional>

// Whether a line of the exercise file, drawn in its label on the question screen, ends
// inside the window. Measured with the label's own drawing (LabelText) in the label's
// font, as the window lays itself out on a screen of a given resolution. Needs a
// QGuiApplication, for the fonts.
namespace ScreenFit {

enum class Label { Heading, Text }; // Label6, and Label2 to Label4

// The question screen's labels as the window's layout places them on the design screen.
constexpr int HeadingLeft = 320;
constexpr int TextLeft = 104;
constexpr int FontHeight = -23; // bold
// The right edge of the window's client area. The window's outer size is 804 wide and a
// window manager's frame takes its few pixels from that; with none, as in a kiosk
// session, the client area is the whole 804. The layout is drawn against that edge.
constexpr int ClientRight = 804;

// How far past the right edge the label ends on a screen of pixelsPerInch, in that
// screen's pixels; nothing when it fits.
std::optional<int> overflow(const QString &line, Label label, int pixelsPerInch);

} // namespace ScreenFit
