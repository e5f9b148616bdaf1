#include "base/Impossible.h"

#include "base/OperatorLine.h"

#include <QString>
#include <QtGlobal>

int withinRange(int n, int first, int last, const char *what)
{
    if (n >= first && n <= last)
        return n;
    tellOperator(QStringLiteral("zarvento: impossible: %1 %2 is not between %3 and %4")
                     .arg(QString::fromLatin1(what)).arg(n).arg(first).arg(last));
    Q_ASSERT_X(false, what, "out of range");
    return qBound(first, n, last);
}
