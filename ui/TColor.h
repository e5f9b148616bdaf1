#pragma once

#include <QColor>

// The named colours the window uses. clWindowText is kept apart from clBlack although
// both paint black here: the reset turns the design's window-text colour into black,
// and tests can see that difference only if the name survives.
enum class TColor { clBlack, clMaroon, clGreen, clNavy, clTeal, clRed, clBlue, clWhite, clWindowText };

constexpr QRgb rgbOf(TColor colour)
{
    switch (colour) {
    case TColor::clBlack: return qRgb(0, 0, 0);
    case TColor::clMaroon: return qRgb(128, 0, 0);
    case TColor::clGreen: return qRgb(0, 128, 0);
    case TColor::clNavy: return qRgb(0, 0, 128);
    case TColor::clTeal: return qRgb(0, 128, 128);
    case TColor::clRed: return qRgb(255, 0, 0);
    case TColor::clBlue: return qRgb(0, 0, 255);
    case TColor::clWhite: return qRgb(255, 255, 255);
    case TColor::clWindowText: return qRgb(0, 0, 0); // the window's fixed light palette
    }
    return qRgb(0, 0, 0);
}
