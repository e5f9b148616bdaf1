#pragma once

#include <QtGlobal>

// The named colours the window uses. clWindowText is kept apart from clBlack although
// both paint black here: the reset turns the design's window-text colour into black,
// and tests can see that difference only if the name survives.
enum class TColor { clBlack, clMaroon, clGreen, clNavy, clTeal, clRed, clBlue, clWhite, clWindowText };

// The colour as 0xAARRGGBB, opaque; the same layout as QRgb, so QColor takes it as it is.
constexpr quint32 rgbOf(TColor colour)
{
    constexpr auto rgb = [](quint32 r, quint32 g, quint32 b) { return 0xff000000u | r << 16 | g << 8 | b; };
    switch (colour) {
    case TColor::clBlack: return rgb(0, 0, 0);
    case TColor::clMaroon: return rgb(128, 0, 0);
    case TColor::clGreen: return rgb(0, 128, 0);
    case TColor::clNavy: return rgb(0, 0, 128);
    case TColor::clTeal: return rgb(0, 128, 128);
    case TColor::clRed: return rgb(255, 0, 0);
    case TColor::clBlue: return rgb(0, 0, 255);
    case TColor::clWhite: return rgb(255, 255, 255);
    case TColor::clWindowText: return rgb(0, 0, 0); // the window's fixed light palette
    }
    return rgb(0, 0, 0);
}
