#pragma once

namespace Utf8Locale {

// Takes the locale from the environment, as the application object will, with a UTF-8
// character set: where the environment's has another, LC_CTYPE becomes its UTF-8 form
// (C.UTF-8 where there is none), here and in the environment (in LC_ALL where that is what
// gives the locale, so every part of it then takes that form). Call it before the
// application object is made; nothing on Windows.
void select();

} // namespace Utf8Locale
