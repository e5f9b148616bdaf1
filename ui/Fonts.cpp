/*
 * Picks one sans-serif family on first use, keeps it for the whole run, and builds pixel-sized
 * fonts from it.
 */
#include "ui/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace Fonts {

QString family()
{
    static const QString chosen = [] {
        const QString wanted = QStringLiteral("Liberation Sans");
        // Qt quietly substitutes a missing family, so only the font actually matched shows whether
        // the wanted one is installed.
        QFont probe(wanted);
        if (QFontInfo(probe).family() == wanted)
            return wanted;
        QFont fallback;
        fallback.setStyleHint(QFont::SansSerif);
        return QFontInfo(fallback).family();
    }();
    return chosen;
}

QFont font(int height, FontStyle style)
{
    QFont f(family());
    // A height of -23 becomes 23 pixels; zero or a positive height is held at 1, since Qt refuses
    // sizes below that.
    f.setPixelSize(std::max(1, -height));
    f.setBold(style != FontStyle::Regular);
    f.setItalic(style == FontStyle::BoldItalic);
    return f;
}

int zeroHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

} // namespace Fonts
