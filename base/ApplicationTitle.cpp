/*
 * Derives box titles from the program's file name and closes messages with a full stop.
 */
#include "base/ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

QString applicationTitleFor(const QString &programFileName)
{
    QString name = QFileInfo(programFileName).fileName();
    // A name that starts with "." is cut to nothing.
    name.truncate(name.indexOf(u'.') >= 0 ? name.indexOf(u'.') : name.size());
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle()
{
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}

QString withFullStop(const QString &message)
{
    // "Done!" stays as it is, "Done?" becomes "Done?.", and an empty message becomes ".".
    if (!message.isEmpty() && message.back() <= u'.')
        return message;
    return message + u'.';
}
