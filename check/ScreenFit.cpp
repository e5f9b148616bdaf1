#include "check/ScreenFit.h"

#include "ui/Fonts.h"
#include "ui/LabelText.h"
#include "ui/Scaling.h"

namespace ScreenFit {

std::optional<int> overflow(const QString &line, Label label, int pixelsPerInch)
{
    // The window adapts its layout once by the height of "0" in its font there; the
    // window's own size stays, so only the labels move and grow or shrink.
    const int zero = Fonts::zeroHeight(Fonts::font(Scaling::windowFontHeight(pixelsPerInch)));
    const int designZero = Fonts::zeroHeight(Fonts::font(Scaling::DesignWindowFontHeight));
    const int designLeft = label == Label::Heading ? HeadingLeft : TextLeft;
    const int left = Scaling::scaledRect(QRect(designLeft, 0, 0, 0), zero, designZero).left();
    const int height = Scaling::scaledFontHeight(FontHeight, pixelsPerInch, zero, designZero);
    const int right = left + LabelText(line, Fonts::font(height, FontStyle::Bold)).size().width();
    if (right <= ClientRight)
        return std::nullopt;
    return right - ClientRight;
}

} // namespace ScreenFit
