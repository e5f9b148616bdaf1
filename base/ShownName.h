#pragma once

#include <QString>

// The visitor's name as the program puts it into its own texts (the greeting, Label1, the
// feedback and the result): exactly as typed, but where it holds a right-to-left letter or
// a mark that sets the direction of text, wrapped in a first-strong isolate (U+2068 ...
// U+2069), so that its direction ends with it and the words around it read as they always
// do. A plain left-to-right name is given back unchanged.
QString shownName(const QString &nome);
