#pragma once

#include <QByteArray>

// The system's compose table for a locale (what dead keys and the compose key make of the
// keys typed), as xkbcommon finds it in the X locale folder (XLOCALEDIR, by default
// /usr/share/X11/locale): the locale's alias in locale.alias, then its file in compose.dir.
// Tables that are no UTF-8 serve no name, so the C locale takes the UTF-8 one, as xkbcommon
// has it. Empty when the folder names none.
QByteArray systemComposeFile(const QByteArray &locale, const QByteArray &localeFolder);
