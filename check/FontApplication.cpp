#include "check/FontApplication.h"

#include "base/Utf8Locale.h"
#include "base/WindowsPlatform.h"
#include "check/CheckCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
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

#ifdef Q_OS_WIN
const char PlatformPlugin[] = "platforms\\qwindows.dll";
#else
const char PlatformPlugin[] = "a plataforma offscreen";
#endif

[[noreturn]] void endWithoutPlatform()
{
    std::fprintf(stderr,
                 "zarvento-check: o Qt não pôde carregar %s, com que mede os textos: reinstale o Zarvento\n",
                 PlatformPlugin);
    std::fflush(stderr);
    std::_Exit(CheckExit::Unreadable);
}

// Qt ends the process when its platform cannot be loaded.
QtMessageHandler handlerBefore = nullptr;
void endOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        endWithoutPlatform();
    if (handlerBefore)
        handlerBefore(type, context, message);
}

#ifdef Q_OS_WIN
// Before it ends, Qt shows a box that waits for a click, unless the process has a console
// window: run from a pipe, a scheduled task or a script, the check would wait for nobody.
// So the plugin is looked for first, where Qt looks for it, and loaded once to see that it
// loads.
bool platformLoads()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u';', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    wchar_t program[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        folders << QFileInfo(QString::fromWCharArray(program, int(length))).path();
    const UINT quiet = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;
    DWORD modeBefore = 0;
    ::SetThreadErrorMode(quiet, &modeBefore);
    bool loads = false;
    for (const QString &folder : std::as_const(folders)) {
        const QString path = QDir::toNativeSeparators(folder) + u'\\' + QString::fromLatin1(PlatformPlugin);
        if (HMODULE plugin = ::LoadLibraryExW(reinterpret_cast<const wchar_t *>(path.utf16()), nullptr,
                                              LOAD_WITH_ALTERED_SEARCH_PATH)) {
            ::FreeLibrary(plugin);
            loads = true;
            break;
        }
    }
    ::SetThreadErrorMode(modeBefore, nullptr);
    return loads;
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
    static char *platform = const_cast<char *>(WindowsPlatform); // read, never written
#else
    static char platform[] = "offscreen";
#endif
    static char *argv[] = {name, platformOption, platform, nullptr};
    static int argc = 3;
#ifdef Q_OS_WIN
    if (!platformLoads())
        endWithoutPlatform();
#endif
    Utf8Locale::select();
    handlerBefore = qInstallMessageHandler(endOnFatal);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(handlerBefore);
    return application;
}
