#include "base/Impossible.h"

#include <QtGlobal>

int withinRange(int n, int first, int last, const char *what)
{
    if (n >= first && n <= last)
        return n;
    qCritical("zarvento: impossible: %s %d is not between %d and %d", what, n, first, last);
    Q_ASSERT_X(false, what, "out of range");
    return qBound(first, n, last);
}
