#pragma once

#include <QRect>

// The layout is stored for a 120 pixels-per-inch screen on which the window font's
// "0" is a given height. On another screen it is adapted once, before the first show.
namespace Scaling {

constexpr int DesignPixelsPerInch = 120;
constexpr int DesignWindowFontHeight = -13;

// a*b/c rounded to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c);

// The window font's height on a screen of s pixels per inch.
int windowFontHeight(int s);

// The height of the text "0" in the window font on a screen of s pixels per inch: the
// measure the layout is scaled by (needs a QGuiApplication, for the font).
int windowZeroHeight(int s);

// A control's place, scaled by t/designT (left and top directly, the far edges through
// left+width and top+height so that neighbours stay adjacent).
QRect scaledRect(const QRect &design, int t, int designT);

// A stored font height h (negative, in pixels) read as a point size on a screen of s
// pixels per inch, scaled by t/designT, and turned back into a height at s.
int scaledFontHeight(int h, int s, int t, int designT);

} // namespace Scaling
