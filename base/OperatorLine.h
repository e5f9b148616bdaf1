#pragma once

#include <QString>

// One line for the operator on stderr (the journal, under the user service), written by the
// program itself: Qt's logging rules cannot hide it, and QT_FATAL_WARNINGS cannot make it
// end the program. Whatever came from outside shows visibly (see Printable.h), so a home
// folder's or a file's name can neither act on a terminal nor forge a second line. A write
// that fails (stderr closed, or a pipe whose reader has gone) is let be.
void tellOperator(const QString &line);
