#include "check/FontApplication.h"

#include "base/Utf8Locale.h"

#include <QDir>
#include <QFile>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
// A folder the user alone owns and may enter, as a runtime folder must be.
bool fitAsRuntimeFolder(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

QString userName()
{
    const passwd *account = ::getpwuid(::geteuid());
    return account && account->pw_name ? QFile::decodeName(account->pw_name) : QString();
}

// Without XDG_RUNTIME_DIR, Qt makes a folder in the temporary folder only to look for a
// sandbox in it; the check writes nothing, so it shows Qt a fit folder that is already
// there, and where there is none, sends its attempt where nothing can be made.
void keepQtFromMakingARuntimeFolder()
{
    if (fitAsRuntimeFolder(qEnvironmentVariable("XDG_RUNTIME_DIR")))
        return;
    const QString candidates[] = {
        QStringLiteral("/run/user/%1").arg(::geteuid()),
        QDir::tempPath() + QStringLiteral("/runtime-") + userName(),
        QDir::homePath(),
    };
    for (const QString &folder : candidates) {
        if (fitAsRuntimeFolder(folder)) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
            return;
        }
    }
    qunsetenv("XDG_RUNTIME_DIR");
    // A temporary folder that is a file: every folder Qt tries to make in it fails.
    qputenv("TMPDIR", "/dev/null");
}

// What Qt says, then or later, of the runtime folder it cannot have concerns nothing the
// check does.
QtMessageHandler previousHandler = nullptr;
void quietAboutRuntimeFolder(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg) && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}
#endif

} // namespace

std::unique_ptr<QGuiApplication> makeFontApplication()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
#ifndef Q_OS_WIN
    keepQtFromMakingARuntimeFolder();
    previousHandler = qInstallMessageHandler(quietAboutRuntimeFolder);
#endif
    static char name[] = "zarvento-check";
    static char platformOption[] = "-platform";
#ifdef Q_OS_WIN
    // The quiz's own platform, which opens no window until asked: the fonts are the window's.
    static char platform[] = "windows";
#else
    static char platform[] = "offscreen";
#endif
    static char *argv[] = {name, platformOption, platform, nullptr};
    static int argc = 3;
    Utf8Locale::select();
    return std::make_unique<QGuiApplication>(argc, argv);
}
