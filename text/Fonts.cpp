#include "text/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QStringList>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace Fonts {

QString family()
{
    static const QString chosen = [] {
        // The list of families costs nothing beyond the font database's first filling;
        // hasFamily() also runs the name through fontconfig's substitution rules (a million
        // instructions before the first paint, bench/run row 0), and a QFontInfo probe would
        // load and set up a whole font engine at some size never used.
#ifdef Q_OS_WIN
        // Windows' and Wine's "MS Sans Serif" is a bitmap font of a few sizes (Wine's has two
        // at 120 dpi), and Qt matches a bitmap font's cell heights against the em heights asked
        // for: every height of the layout came out as one and the same 10-point face. It is
        // taken where it scales; else its outline successor, which every Windows has.
        for (const QString &windowsFamily : {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}) {
            if (QFontDatabase::hasFamily(windowsFamily) && QFontDatabase::isSmoothlyScalable(windowsFamily))
                return windowsFamily;
        }
#endif
        const QString wanted = QStringLiteral("Liberation Sans");
        if (QFontDatabase::families().contains(wanted))
            return wanted;
        QFont fallback;
        fallback.setStyleHint(QFont::SansSerif);
        return QFontInfo(fallback).family();
    }();
    return chosen;
}

QString substituteFamily(const QString &name, int charset, const std::function<QString(const QString &)> &entry)
{
    QString family = entry(name + u',' + QString::number(charset));
    if (family.isEmpty())
        family = entry(name);
    if (family.isEmpty())
        return name;
    return family.section(u',', 0, 0);
}

QFont messageFont()
{
#ifdef Q_OS_WIN
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        const LOGFONTW &given = metrics.lfMessageFont;
        const auto substitute = [](const QString &name) {
            wchar_t text[LF_FACESIZE * 2] = {};
            DWORD size = sizeof text;
            if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes",
                               reinterpret_cast<const wchar_t *>(name.utf16()), RRF_RT_REG_SZ, nullptr, text, &size)
                != ERROR_SUCCESS)
                return QString();
            return QString::fromWCharArray(text);
        };
        QFont font(substituteFamily(QString::fromWCharArray(given.lfFaceName), given.lfCharSet, substitute));
        // A negative height is the em height, as the layout's; a positive one the cell's.
        font.setPixelSize(std::max(1, int(given.lfHeight < 0 ? -given.lfHeight : given.lfHeight)));
        font.setWeight(given.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
        font.setItalic(given.lfItalic != 0);
        return font;
    }
#endif
    return QGuiApplication::font();
}

QFont font(int height, FontStyle style)
{
    QFont f(family());
    f.setPixelSize(std::max(1, -height));
    f.setBold(style != FontStyle::Regular);
    f.setItalic(style == FontStyle::BoldItalic);
    return f;
}

int zeroHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

int averageCharWidth(const QFont &font, QPaintDevice *device)
{
    return (device ? QFontMetrics(font, device) : QFontMetrics(font)).averageCharWidth();
}

} // namespace Fonts
