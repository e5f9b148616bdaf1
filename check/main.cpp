#include "base/StandardStreams.h"
#include "check/CheckCommand.h"

#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

// The arguments as the user typed them. On Linux these are bytes, and a file's name need
// not be UTF-8. Windows hands main() its arguments in the ANSI code page, which cannot
// spell every file name; its own command line is UTF-16, passed on here as UTF-8.
QList<QByteArray> commandArguments(int argc, char **argv)
{
    QList<QByteArray> arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]).toUtf8();
        ::LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
#endif
    return arguments;
}

// Whether everything written to the stream reached where it goes (a full disk, a closed
// pipe or /dev/full take nothing).
bool delivered(QTextStream &stream, FILE *file)
{
    stream.flush();
    return stream.status() == QTextStream::Ok && std::fflush(file) == 0 && !std::ferror(file);
}

} // namespace

int main(int argc, char **argv)
{
    // Before anything opens a file: a closed stdout must not become the next file's number.
    openMissingStandardStreams();
#ifdef Q_OS_WIN
    // The check writes UTF-8; a Windows console shows it as such only while told so.
    const UINT consolePage = ::GetConsoleOutputCP();
    if (consolePage != 0)
        ::SetConsoleOutputCP(CP_UTF8);
#endif
    const QList<QByteArray> arguments = commandArguments(argc, argv);
    int code;
    {
        QTextStream out(stdout);
        QTextStream err(stderr);
        out.setEncoding(QStringConverter::Utf8);
        err.setEncoding(QStringConverter::Utf8);
        code = runCheck(arguments, out, err);
        errno = 0;
        if (!delivered(out, stdout)) {
            // An answer that did not reach its reader is no answer: "&& mv" must not run.
            const int error = errno;
            err << "zarvento-check: não foi possível escrever a saída"
                << (error != 0 ? QStringLiteral(": %1").arg(QString::fromLocal8Bit(std::strerror(error))) : QString())
                << '\n';
            code = CheckExit::Unreadable;
        }
        if (!delivered(err, stderr))
            code = CheckExit::Unreadable;
    }
#ifdef Q_OS_WIN
    if (consolePage != 0)
        ::SetConsoleOutputCP(consolePage);
#endif
    // A look at a file system that never answered may still hang on the reading thread;
    // the process ends without waiting for it.
    std::_Exit(code);
}
