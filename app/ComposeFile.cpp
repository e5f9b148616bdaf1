#include "app/ComposeFile.h"

#include <QFile>
#include <QList>

namespace {

enum class Column { Left, Right };

// The other field of the first line of folder/table whose field in `key` is name. A line
// holds two fields, the first ending in an optional ":"; "#" begins a comment.
QByteArray lookUp(const QByteArray &folder, const char *table, Column key, const QByteArray &name)
{
    QFile file(QFile::decodeName(folder + '/' + table));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        QByteArray left = fields[0];
        if (left.endsWith(':'))
            left.chop(1);
        const QByteArray &right = fields[1];
        if (key == Column::Left && left == name)
            return right;
        if (key == Column::Right && right == name)
            return left;
    }
    return {};
}

} // namespace

QByteArray systemComposeFile(const QByteArray &locale, const QByteArray &localeFolder)
{
    QByteArray name = locale == "C" || locale == "POSIX" || locale.isEmpty() ? QByteArray("en_US.UTF-8") : locale;
    const QByteArray alias = lookUp(localeFolder, "locale.alias", Column::Left, name);
    if (!alias.isEmpty())
        name = alias;
    const QByteArray file = lookUp(localeFolder, "compose.dir", Column::Right, name);
    if (file.isEmpty())
        return {};
    return file.startsWith('/') ? file : localeFolder + '/' + file;
}
