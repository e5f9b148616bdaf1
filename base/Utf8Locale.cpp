#include "base/Utf8Locale.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string>
#include <strings.h>
#endif

// Qt reads file names and the system's texts as UTF-8 whatever the locale says. From Qt 6.8 on,
// the application object also switches a locale of another character set to its UTF-8 form,
// and writes four lines on stderr about it at every start: at each start of a kiosk whose
// session has no LANG, or LC_ALL=C. Choosing the same locale first, by the same rule, gives
// every Qt the same locale and a start that says nothing.
void Utf8Locale::select()
{
#ifndef Q_OS_WIN
    const auto utf8 = [] {
        const char *set = nl_langinfo(CODESET);
        return strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "utf8") == 0;
    };
    std::setlocale(LC_ALL, "");
    if (utf8())
        return;
    std::string own = std::setlocale(LC_CTYPE, nullptr);
    own = own.substr(0, own.find_first_of(".@")) + ".UTF-8";
    for (const std::string &name : {own, std::string("C.UTF-8"), std::string("C.utf8")}) {
        if (std::setlocale(LC_CTYPE, name.c_str())) {
            // The application object takes the locale from the environment again, where
            // LC_ALL outranks LC_CTYPE.
            const char *all = std::getenv("LC_ALL");
            setenv(all && *all ? "LC_ALL" : "LC_CTYPE", name.c_str(), 1);
            return;
        }
    }
#endif
}
