/*
 * Hands back a number in range untouched; any other is reported, then clamped.
 */
#include "base/Impossible.h"

#include "base/OperatorLine.h"
#include "base/OperatorTexts.h"

#include <QString>
#include <QtGlobal>

int withinRange(int n, int first, int last, const char *what)
{
    if (n >= first && n <= last)
        return n;
    // Written before the assertion, so the line is out even when a debug build stops there.
    tellOperator(operatorText(OperatorText::Impossible, {{u"what", QString::fromLatin1(what)},
                                                         {u"n", QString::number(n)},
                                                         {u"first", QString::number(first)},
                                                         {u"last", QString::number(last)}}));
    Q_ASSERT_X(false, what, "out of range");
    // With 1 to 5, 0 gives 1 and 9 gives 5.
    return qBound(first, n, last);
}
