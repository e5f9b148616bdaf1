/*
 * Adapts stored places and font heights to another screen in whole numbers, with each division
 * rounded by mulDiv. The height windowZeroHeight measures is the t that the other functions set
 * against designT.
 */
#include "text/Scaling.h"

#include "text/Fonts.h"

#include <cstdlib>

namespace Scaling {

int mulDiv(int a, int b, int c)
{
    // The layout's arithmetic never divides by zero; should a measured height ever be 0,
    // the answer is the one the platform's MulDiv has always given for it.
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    long long quotient = product / c;
    const long long remainder = product % c;
    // Division cuts toward zero, so -7/2 gives -3 with remainder -1; twice 1 reaches 2, and the
    // answer becomes -4.
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(c)))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}

int windowFontHeight(int s)
{
    // Eight points round to 13 pixels from 113 to 121 pixels per inch, so the design height holds
    // there too.
    if (s == DesignPixelsPerInch || -mulDiv(8, s, 72) == DesignWindowFontHeight)
        return DesignWindowFontHeight;
    return mulDiv(DesignWindowFontHeight, s, DesignPixelsPerInch);
}

int windowZeroHeight(int s)
{
    return Fonts::zeroHeight(Fonts::font(windowFontHeight(s)));
}

QRect scaledRect(const QRect &design, int t, int designT)
{
    if (t == designT)
        return design;
    const int left = mulDiv(design.left(), t, designT);
    const int top = mulDiv(design.top(), t, designT);
    // At 3/2, a control at 1 with width 1 gets left 2 and far edge 3, just where its neighbour at
    // 2 lands. Scaling the width alone would give 2 and overlap it.
    const int width = mulDiv(design.left() + design.width(), t, designT) - left;
    const int height = mulDiv(design.top() + design.height(), t, designT) - top;
    return QRect(left, top, width, height);
}

int scaledFontHeight(int h, int s, int t, int designT)
{
    // Without this, rounding to whole points could shift an unscaled font: at 120, -21 would come
    // back as -22.
    if (t == designT)
        return h;
    const int points = -mulDiv(h, 72, s);
    const int scaledPoints = mulDiv(points, t, designT);
    return -mulDiv(scaledPoints, s, 72);
}

} // namespace Scaling
