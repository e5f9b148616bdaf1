#include "exercise/ExercisePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

#ifndef Q_OS_WIN
// The name in folder that the component stands for: the exact spelling when it exists,
// else the first case-insensitive match in sorted order, so the choice never depends on
// the order the file system lists its entries in.
std::optional<QString> findEntry(const QString &folder, const QString &component)
{
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    if (QFileInfo::exists(folder + separator + component))
        return component;

    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot,
                                               QDir::Unsorted);
    std::sort(names.begin(), names.end());
    for (const QString &name : std::as_const(names)) {
        if (QString::compare(name, component, Qt::CaseInsensitive) == 0)
            return name;
    }
    return std::nullopt;
}

// The folder that stands for the drive. Without HOME, as in a session started by hand or
// by a service, Qt would take "/" for it; the account's own home is where the file was put.
QString homeFolder()
{
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return QDir::homePath();
    std::vector<char> buffer(16384);
    passwd entry;
    passwd *account = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &account) == 0 && account
        && account->pw_dir && account->pw_dir[0] != '\0')
        return QFile::decodeName(account->pw_dir);
    return QDir::rootPath();
}
#endif

} // namespace

bool isOnExerciseDrive(const QString &windowsPath)
{
    return windowsPath.size() >= 2 && windowsPath.at(1) == QLatin1Char(':')
        && windowsPath.at(0).toLower() == QLatin1Char('c');
}

std::optional<QString> resolveExercisePath(const QString &windowsPath, const QString &driveRoot)
{
#ifdef Q_OS_WIN
    // The system finds the file itself, without regard to case.
    if (driveRoot.isEmpty())
        return windowsPath;
#endif
    if (!isOnExerciseDrive(windowsPath))
        return std::nullopt;

    // Windows takes "/" as a separator as well, folds "." and ".." by the text alone and
    // never climbs above the drive's root; the same here keeps a path inside driveRoot.
    QString rest = windowsPath.mid(2);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList parts = rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QStringList components;
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!components.isEmpty())
                components.removeLast();
            continue;
        }
        components.append(part);
    }

#ifdef Q_OS_WIN
    return driveRoot + QLatin1Char('/') + components.join(QLatin1Char('/'));
#else
    QString path = driveRoot.isEmpty() ? homeFolder() : driveRoot;
    for (const QString &component : std::as_const(components)) {
        const std::optional<QString> entry = findEntry(path, component);
        if (!entry)
            return std::nullopt;
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += *entry;
    }
    return path;
#endif
}
