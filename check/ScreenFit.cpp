#include "check/ScreenFit.h"

#include "text/Fonts.h"
#include "text/LabelText.h"
#include "text/Scaling.h"

#include <QImage>

#include <cmath>

namespace ScreenFit {

std::optional<int> overflow(const QString &line, Label label, int pixelsPerInch)
{
    // The window adapts its layout once by the height of "0" in its font there; the
    // window's own size stays, so only the labels move and grow or shrink.
    const int zero = Scaling::windowZeroHeight(pixelsPerInch);
    const int designZero = Scaling::windowZeroHeight(Scaling::DesignPixelsPerInch);
    const int designLeft = label == Label::Heading ? HeadingLeft : TextLeft;
    const int left = Scaling::scaledRect(QRect(designLeft, 0, 0, 0), zero, designZero).left();
    const int height = Scaling::scaledFontHeight(FontHeight, pixelsPerInch, zero, designZero);
    // Qt sets tab stops by the resolution of the device a font is bound to, as a label's
    // font is to its window's screen; so the font is bound to a device of this resolution.
    QImage screen(1, 1, QImage::Format_Mono);
    const int dotsPerMeter = int(std::lround(pixelsPerInch / 0.0254));
    screen.setDotsPerMeterX(dotsPerMeter);
    screen.setDotsPerMeterY(dotsPerMeter);
    const QFont font(Fonts::font(height, FontStyle::Bold), &screen);
    const int right = left + LabelText(line, font).size().width();
    if (right <= ClientRight)
        return std::nullopt;
    return right - ClientRight;
}

} // namespace ScreenFit
