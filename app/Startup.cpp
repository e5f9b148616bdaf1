#include "app/Startup.h"

#include "app/ComposedKeys.h"
#include "app/DisplayAnswer.h"
#include "app/FirstLook.h"
#include "app/KeyRepeat.h"
#include "app/QtEnvironment.h"
#include "app/SessionBus.h"
#include "base/ApplicationTitle.h"
#include "base/EndRequest.h"
#include "base/Failure.h"
#include "base/OperatorLine.h"
#include "base/OperatorTexts.h"
#include "base/Texts.h"
#include "base/Utf8Locale.h"
#include "base/WindowsPlatform.h"
#include "ui/Boxes.h"
#include "ui/Pictures.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Startup {
namespace {

QtMessageHandler defaultHandler = nullptr;
bool starting = true;
QStringList heldBack;

// How long a display or a session bus may take to answer at start: far more than either
// takes on the busiest machine, far less than an operator waits before looking.
constexpr std::chrono::seconds AnswerLimit{10};

// Until the application object exists, the platform's complaints are held back: when it
// cannot open the display, the person gets one clear line and exit code 1, not a core dump.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        if (starting)
            tellOperator(operatorText(OperatorText::NoDisplay));
        else
            tellOperator(operatorText(OperatorText::Fatal, {{u"why", message}}));
        std::_Exit(1);
    }
    if (starting) {
        heldBack.append(message);
        return;
    }
    if (defaultHandler)
        defaultHandler(type, context, message);
}

// Qt scales layouts by itself on screens of more than 96 pixels per inch. The window
// adapts its own layout to the screen's resolution, so Qt's scaling must stay out.
void prepareEnvironment()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The desktop portal serves file pickers, screenshots and links opened in a browser, none
    // of which a kiosk's quiz has; Qt 6.8 asks it for its version at start all the same, and
    // keeps what the unanswered question allocated until exit.
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
}

// The window opens at its own place and its boxes at the screen's centre, which only X11
// lets a program decide: a Wayland compositor places windows itself. So X11 is chosen
// wherever an X server is there (XWayland in a Wayland session), whatever Qt would prefer;
// a platform named in QT_QPA_PLATFORM is still honoured, as Qt documents. Windows has its
// own platform alone, and a DISPLAY there (Wine passes the X server's on) means nothing.
void choosePlatform()
{
#ifndef Q_OS_WIN
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        tellOperator(operatorText(OperatorText::WaylandOnly));
    }
#endif
}

// The display gets the icon's larger sizes a little after the window has painted: they
// are not part of the first look, and unpacking and handing them over costs 6 M
// instructions, which would put the first paint above 0.9 x the plain window's work, the
// goal (bench/run, row 0).
// They go to the window alone. The application's icon stays the small one, since Qt hands
// a new window the application's icon as it makes the window, before the window's own:
// a whole one would go to the display again with every box (bench/run, row 5a).
void giveWholeIconAfterFirstPaint(QWidget *window)
{
    constexpr int WholeIconDelay = 250; // ms
    QWindow *handle = window->windowHandle();
    if (!handle) {
        window->setWindowIcon(Pictures::programIcon());
        return;
    }
    class AfterExpose : public QObject
    {
    public:
        AfterExpose(QWindow *handle, QWidget *window) : QObject(handle), m_window(window)
        {
            handle->installEventFilter(this);
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Expose) {
                watched->removeEventFilter(this);
                // The exposed window paints at once; the first paint is on the screen by then.
                QTimer::singleShot(WholeIconDelay, this, [this] {
                    if (!displayGone()) // else Qt is about to end the program, and says why
                        m_window->setWindowIcon(Pictures::programIcon());
                    deleteLater();
                });
            }
            return false;
        }

    private:
        QWidget *m_window;
    };
    new AfterExpose(handle, window);
}

// A display that accepts the connection and never answers would hold the start for ever,
// in Qt's connection on the window's thread: it ends the start as a missing display does.
void ensureDisplayAnswers()
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || askDisplay(AnswerLimit) != DisplayAnswer::Silent)
        return;
    tellOperator(operatorText(OperatorText::SilentDisplay, {{u"display", qEnvironmentVariable("DISPLAY")},
                                                            {u"seconds", QString::number(AnswerLimit.count())}}));
    std::_Exit(1);
}

// No lookup of an icon theme from the window's thread: the home's icon folders (~/.icons,
// ~/.local/share/icons) come first among the places Qt looks in, and a home that stops
// answering would freeze the window at the first box. The program's boxes bring their own
// pictures; whatever Qt would still look up by name (a button's icon) is looked for among
// the resources built into the program, never on disk.
void keepIconLookupsOffDisk()
{
    const QStringList inside{QStringLiteral(":/icons")};
    QIcon::setThemeSearchPaths(inside);
    QIcon::setFallbackSearchPaths(inside);
}

#ifndef Q_OS_WIN
// Without XDG_RUNTIME_DIR (a session with no login manager, a start from cron or `env -i`),
// Qt makes $TMPDIR/runtime-<user> and says so at every start. The same folder is made here
// as Qt makes it and named, so that a normal start writes nothing; where it is not the
// user's alone (another owner, a link, other permissions), Qt is left to say what is wrong.
void nameQtsRuntimeFolder()
{
    const passwd *account = ::getpwuid(::geteuid());
    if (!account || !account->pw_name || !*account->pw_name)
        return;
    const QByteArray temporary = qgetenv("TMPDIR");
    const QByteArray folder = (temporary.isEmpty() ? QByteArray("/tmp") : temporary) + "/runtime-" + account->pw_name;
    ::mkdir(folder.constData(), 0700);
    struct stat made = {};
    if (::lstat(folder.constData(), &made) == 0 && S_ISDIR(made.st_mode) && made.st_uid == ::geteuid()
        && (made.st_mode & 07777) == 0700)
        qputenv("XDG_RUNTIME_DIR", folder);
}
#endif

// Qt makes a runtime folder of its own, runtime-<user>, in its temporary folder when
// XDG_RUNTIME_DIR is unset, and makes the folder XDG_RUNTIME_DIR names when that is
// missing: wherever that may be, and left behind. A runtime folder is the session's to
// make, so one that is missing counts as none. A TMPDIR that names no folder gives Qt an
// empty temporary path, and its folder lands at the root of the file system; without it,
// the folder goes to /tmp, as for any Qt program.
void keepRuntimeFolderInTemp()
{
#ifndef Q_OS_WIN
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat folder = {};
    if (!runtime.isEmpty() && ::lstat(runtime.constData(), &folder) != 0 && errno == ENOENT)
        qunsetenv("XDG_RUNTIME_DIR");
#endif
    const QString temporary = qEnvironmentVariable("TMPDIR");
    if (!temporary.isEmpty() && !QFileInfo(temporary).isDir())
        qunsetenv("TMPDIR");
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        nameQtsRuntimeFolder();
#endif
}

void showFailure(const Failure &failure)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const auto address = reinterpret_cast<quintptr>(&Startup::run);
    showStopBox(nullptr, text(Text::StartFailureCaption),
                failureText(QString::fromLatin1(failure.className()), module, address, failure.message()));
}

} // namespace

LauncherShow launcherShowFor(bool given, int command)
{
    // The values of SW_SHOWMAXIMIZED and SW_SHOWMINNOACTIVE, fixed by Windows.
    constexpr int ShowMaximized = 3;
    constexpr int ShowMinimizedNotActive = 7;
    if (!given)
        return LauncherShow::Normal;
    if (command == ShowMaximized)
        return LauncherShow::Maximized;
    if (command == ShowMinimizedNotActive)
        return LauncherShow::Minimized;
    return LauncherShow::Normal;
}

LauncherShow launcherShow()
{
#ifdef Q_OS_WIN
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    return launcherShowFor((startup.dwFlags & STARTF_USESHOWWINDOW) != 0, startup.wShowWindow);
#else
    return launcherShowFor(false, 0);
#endif
}

QString failureText(const QString &className, const QString &module, quintptr address, const QString &message)
{
    const QString where = QStringLiteral("%1").arg(address & 0xffffffffu, 8, 16, QLatin1Char('0')).toUpper();
    return text(Text::StartFailure,
                {{u"class", className}, {u"module", module}, {u"address", where}, {u"message", withFullStop(message)}});
}

int run(int argc, char **argv, const FormFactory &makeForm)
{
    prepareEnvironment();
    choosePlatform();
    keepRuntimeFolderInTemp();
    chooseSessionBus(AnswerLimit);
    ensureDisplayAnswers();
    // The program takes no command-line arguments: Qt's own options (-qwindowtitle, -reverse,
    // -style, -platform, ...) would change the caption, mirror the layout or pick a style.
    // Qt gets the program's name alone (on Windows, and its platform: base/WindowsPlatform.h),
    // and keeps them for as long as it lives.
    static char fallbackName[] = "zarvento";
#ifdef Q_OS_WIN
    static char platformOption[] = "-platform";
    int qtArgc = 3; // Qt reads its arguments, and writes none of their characters
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, platformOption,
                      const_cast<char *>(WindowsPlatform), nullptr};
#else
    int qtArgc = 1;
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
#endif
    defaultHandler = qInstallMessageHandler(messageHandler);
    Utf8Locale::select();
    // After the locale is chosen: the compose table named there is the locale's.
    setQtEnvironment();
    QApplication application(qtArgc, qtArgv);
    starting = false;
    for (const QString &message : std::as_const(heldBack))
        tellOperator(message);
    heldBack.clear();
    keepIconLookupsOffDisk();

    EndRequest::install();
    reportKeyRepeatAsPresses();
    takeComposedCharactersAsTyped();
    std::unique_ptr<TForm1> form;
    try {
        QApplication::setWindowIcon(Pictures::firstProgramIcon());
        form = makeForm ? makeForm() : std::make_unique<TForm1>();
    } catch (const Failure &failure) {
        showFailure(failure);
        return 1;
    } catch (const std::exception &failure) {
        showFailure(EResourceError(QString::fromLocal8Bit(failure.what())));
        return 1;
    }
    // Asked to end before the window was even shown: nothing to show.
    if (EndRequest::signalled())
        return 0;
    const LauncherShow shown = launcherShow();
    switch (shown) {
    case LauncherShow::Maximized:
        form->showMaximized();
        break;
    case LauncherShow::Minimized:
        // Shown without being activated: FormActivate waits for the first restore.
        form->showMinimized();
        break;
    case LauncherShow::Normal:
        form->show();
        break;
    }
    giveWholeIconAfterFirstPaint(form.get());
    new FirstLook(form.get());
    // A kiosk session has no window manager to hand the new window the keyboard.
    if (shown != LauncherShow::Minimized)
        form->activateWindow();
    const int code = application.exec();
    return code < 0 ? 0 : code;
}

} // namespace Startup
