#include "check/CheckCommand.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

// The arguments as the user typed them. Windows hands main() its arguments in the ANSI
// code page, which cannot spell every file name; its own command line is UTF-16.
QStringList commandArguments(int argc, char **argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        ::LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
#endif
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // The check writes UTF-8; a Windows console shows it as such only while told so.
    const UINT consolePage = ::GetConsoleOutputCP();
    if (consolePage != 0)
        ::SetConsoleOutputCP(CP_UTF8);
#endif
    const QStringList arguments = commandArguments(argc, argv);
    int code;
    {
        QTextStream out(stdout);
        QTextStream err(stderr);
        out.setEncoding(QStringConverter::Utf8);
        err.setEncoding(QStringConverter::Utf8);
        code = runCheck(arguments, out, err);
    }
#ifdef Q_OS_WIN
    if (consolePage != 0)
        ::SetConsoleOutputCP(consolePage);
#endif
    return code;
}
