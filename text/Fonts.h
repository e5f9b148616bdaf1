#pragma once

#include <QFont>

#include <functional>

class QPaintDevice;

// The layout's fonts were made for "MS Sans Serif". Windows takes it where it scales, else
// "Microsoft Sans Serif", the same design in outline; Linux lacks both, and Liberation Sans
// has the same character widths and heights; the system's sans-serif stands in without it.
enum class FontStyle { Regular, Bold, BoldItalic };

namespace Fonts {

QString family();

// The font the system gives a message box's text. Windows names it in its non-client
// metrics, often by a substitute name ("MS Shell Dlg") that Windows resolves through its
// FontSubstitutes table and Qt does not, falling back to some other face; the family is
// resolved here as Windows does. Elsewhere, the application's font.
QFont messageFont();

// The family a font name stands for by Windows' FontSubstitutes table, whose entries `entry`
// gives ("" where there is none): the entry for "name,charset" first, then for the name
// alone; the family is the entry's text up to any ",charset". A name with no entry stands
// for itself.
QString substituteFamily(const QString &name, int charset, const std::function<QString(const QString &)> &entry);

// A font whose em height is -height pixels (heights are negative, as the layout stores them).
QFont font(int height, FontStyle style = FontStyle::Regular);

// The height of the text "0": ascent plus descent.
int zeroHeight(const QFont &font);

// QFontMetrics(font[, device]).averageCharWidth(), worked out once per font and resolution.
int averageCharWidth(const QFont &font, QPaintDevice *device = nullptr);

} // namespace Fonts
