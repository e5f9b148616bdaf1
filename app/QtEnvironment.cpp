#include "app/QtEnvironment.h"

#include "app/ComposeFile.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <clocale>

namespace {

// The caller's Qt variables that the program does not take, as it takes none of Qt's
// command-line options.
constexpr const char *Ignored[] = {
    // The window adapts its layout to the screen by itself, once; these would scale it
    // again, or cut it off (the window's outer size is fixed).
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_DPI_ADJUSTMENT_POLICY",
    "QT_USE_PHYSICAL_DPI",
    "QT_DEVICE_PIXEL_RATIO",
    // Another style or desktop theme changes the boxes' sizes and fonts (as -style and
    // -platformtheme would).
    "QT_STYLE_OVERRIDE",
    "QT_QPA_PLATFORMTHEME",
    // A warning of Qt's would end the program that runs all day.
    "QT_FATAL_WARNINGS",
    "QT_FATAL_CRITICALS",
};

#ifndef Q_OS_WIN
// The compose table (dead keys, the compose key) is read at the first key typed, on the
// window's thread; xkbcommon looks for the user's ~/.config/XCompose and ~/.XCompose first,
// unless XCOMPOSEFILE names a table. A home that stops answering would freeze the window at
// that key, so the system's table for the locale is named here; where the system has none,
// /dev/null, which makes no table and reads nothing.
void nameSystemComposeTable()
{
    const char *locale = std::setlocale(LC_CTYPE, "");
    QByteArray folder = qgetenv("XLOCALEDIR");
    if (folder.isEmpty())
        folder = "/usr/share/X11/locale";
    QByteArray table = systemComposeFile(locale ? QByteArray(locale) : QByteArray(), folder);
    if (table.isEmpty())
        table = systemComposeFile("en_US.UTF-8", folder);
    qputenv("XCOMPOSEFILE", table.isEmpty() ? QByteArray("/dev/null") : table);
}

// A pointer shape (the text cursor over the name box) is looked up by libXcursor when the
// pointer first takes it, on the window's thread, in ~/.local/share/icons and ~/.icons
// before the system's folders: those are left out.
void keepCursorsOutOfHome()
{
    QByteArray path = qgetenv("XCURSOR_PATH");
    if (path.isEmpty())
        path = "~/.local/share/icons:~/.icons:/usr/share/icons:/usr/share/pixmaps:/usr/X11R6/lib/X11/icons";
    const QByteArray home = qgetenv("HOME");
    QList<QByteArray> kept;
    for (const QByteArray &folder : path.split(':')) {
        const bool inHome = folder.startsWith('~')
            || (!home.isEmpty() && (folder == home || folder.startsWith(home.endsWith('/') ? home : home + '/')));
        if (!folder.isEmpty() && !inHome)
            kept << folder;
    }
    qputenv("XCURSOR_PATH", kept.isEmpty() ? QByteArray("/usr/share/icons") : kept.join(':'));
}
#endif

} // namespace

void setQtEnvironment()
{
    for (const char *name : Ignored)
        qunsetenv(name);
#ifndef Q_OS_WIN
    nameSystemComposeTable();
    keepCursorsOutOfHome();
#endif
}
