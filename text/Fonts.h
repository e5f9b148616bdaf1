#pragma once

#include <QFont>

class QPaintDevice;

// The layout's fonts were made for "MS Sans Serif". Windows takes it where it scales, else
// "Microsoft Sans Serif", the same design in outline; Linux lacks both, and Liberation Sans
// has the same character widths and heights; the system's sans-serif stands in without it.
enum class FontStyle { Regular, Bold, BoldItalic };

namespace Fonts {

QString family();

// A font whose em height is -height pixels (heights are negative, as the layout stores them).
QFont font(int height, FontStyle style = FontStyle::Regular);

// The height of the text "0": ascent plus descent.
int zeroHeight(const QFont &font);

// QFontMetrics(font[, device]).averageCharWidth(), worked out once per font and resolution.
int averageCharWidth(const QFont &font, QPaintDevice *device = nullptr);

} // namespace Fonts
