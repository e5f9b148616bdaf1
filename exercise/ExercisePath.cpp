#include "exercise/ExercisePath.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

#ifndef Q_OS_WIN
#include <cerrno>
#include <dirent.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

LocalPath toLocalPath(const QString &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    return QFile::encodeName(path);
#endif
}

QString pathText(const LocalPath &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    return QFile::decodeName(path);
#endif
}

bool isOnExerciseDrive(const QString &windowsPath)
{
    return windowsPath.size() >= 2 && windowsPath.at(1) == QLatin1Char(':')
        && windowsPath.at(0).toLower() == QLatin1Char('c');
}

namespace {

// The parts of a path on the drive, with "/" taken as a separator as Windows takes it,
// and "." and ".." folded by the text alone without ever climbing above the drive's
// root, as Windows folds them; so a path stays inside the drive.
QStringList driveComponents(const QString &windowsPath)
{
    QString rest = windowsPath.mid(2);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QStringList components;
    for (const QString &part : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!components.isEmpty())
                components.removeLast();
            continue;
        }
        components.append(part);
    }
    return components;
}

} // namespace

#ifdef Q_OS_WIN

ExerciseSearch searchExercisePath(const QString &windowsPath, const QString &driveRoot)
{
    ExerciseSearch search;
    // The system finds the file itself, without regard to case.
    if (driveRoot.isEmpty())
        search.found = windowsPath;
    else if (isOnExerciseDrive(windowsPath))
        search.found = driveRoot + QLatin1Char('/') + driveComponents(windowsPath).join(QLatin1Char('/'));
    return search;
}

QList<LocalPath> everyExercisePath(const QString &windowsPath, const QString &driveRoot)
{
    const std::optional<LocalPath> found = searchExercisePath(windowsPath, driveRoot).found;
    return found ? QList<LocalPath>{*found} : QList<LocalPath>{};
}


#else

namespace {

// The folder that stands for the drive, as the system names it. Without HOME, as in a
// session started by hand or by a service, Qt would take "/" for it; the account's own
// home is where the file was put.
QByteArray driveFolder(const QString &driveRoot)
{
    if (!driveRoot.isEmpty())
        return QFile::encodeName(driveRoot);
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd *account = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &account) == 0 && account
        && account->pw_dir && account->pw_dir[0] != '\0')
        return QByteArray(account->pw_dir);
    return QByteArrayLiteral("/");
}

QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The names in folder that are component without regard to case, in the order of their
// bytes; error is set when the folder cannot be listed.
QList<QByteArray> matchingNames(const QByteArray &folder, const QString &component, int &error)
{
    DIR *listing = ::opendir(folder.constData());
    if (!listing) {
        error = errno;
        return {};
    }
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (QString::compare(QString::fromUtf8(name), component, Qt::CaseInsensitive) == 0)
            names.append(name);
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

class Search
{
public:
    // every: go on past the first path found, and gather all of them.
    Search(const QStringList &components, ExerciseSearch &result, QList<QByteArray> *every = nullptr)
        : m_components(components), m_result(result), m_every(every)
    {
    }

    std::optional<QByteArray> find(const QByteArray &folder, qsizetype depth)
    {
        if (depth == m_components.size()) {
            if (m_every)
                m_every->append(folder);
            return folder;
        }
        int error = 0;
        const QList<QByteArray> names = matchingNames(folder, m_components[depth], error);
        std::optional<QByteArray> first;
        for (const QByteArray &name : names) {
            std::optional<QByteArray> found = find(joined(folder, name), depth + 1);
            if (found && !first)
                first = std::move(found);
            if (first && !m_every)
                return first;
        }
        if (!first)
            noteMissing(depth, folder, error);
        return first;
    }

private:
    // What a person needs to mend the path: the deepest part that could not be found, and
    // every folder it was looked for in.
    void noteMissing(qsizetype depth, const QByteArray &folder, int error)
    {
        if (depth > m_deepest) {
            m_deepest = depth;
            m_result.missing = m_components[depth];
            m_result.searched.clear();
            m_result.error = 0;
        }
        if (depth == m_deepest) {
            m_result.searched.append(folder);
            if (error != 0)
                m_result.error = error;
        }
    }

    const QStringList &m_components;
    ExerciseSearch &m_result;
    QList<QByteArray> *m_every;
    qsizetype m_deepest = -1;
};

} // namespace

ExerciseSearch searchExercisePath(const QString &windowsPath, const QString &driveRoot)
{
    ExerciseSearch result;
    if (!isOnExerciseDrive(windowsPath))
        return result;
    const QStringList components = driveComponents(windowsPath);
    result.found = Search(components, result).find(driveFolder(driveRoot), 0);
    return result;
}

QList<LocalPath> everyExercisePath(const QString &windowsPath, const QString &driveRoot)
{
    QList<LocalPath> every;
    if (!isOnExerciseDrive(windowsPath))
        return every;
    const QStringList components = driveComponents(windowsPath);
    ExerciseSearch unused;
    Search(components, unused, &every).find(driveFolder(driveRoot), 0);
    return every;
}

#endif
