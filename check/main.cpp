#include "base/StandardStreams.h"
#include "check/CheckCommand.h"
#include "check/ReportTexts.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

#ifdef Q_OS_WIN
// A console shows the wide characters it is given whatever its code page; bytes it would
// read in that code page ("você" came out as "vocÃª" in a console of code page 850, and
// still did once switched to UTF-8 under Wine).
class ConsoleDevice final : public QIODevice
{
public:
    explicit ConsoleDevice(HANDLE console) : m_console(console) { open(WriteOnly | Unbuffered); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // A character cut in two by the stream's buffer waits in the decoder for its rest.
        const QString text = m_decoder.decode(QByteArrayView(data, size));
        const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
        for (qsizetype done = 0; done < text.size();) {
            DWORD written = 0;
            const DWORD chunk = DWORD(std::min<qsizetype>(text.size() - done, 8192));
            if (!::WriteConsoleW(m_console, wide + done, chunk, &written, nullptr) || written == 0)
                return -1;
            done += written;
        }
        return size;
    }

private:
    HANDLE m_console;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};
#endif

// Where one of the standard outputs goes: a Windows console in wide characters; a pipe, a
// file, or anything on Linux, in UTF-8.
std::unique_ptr<QIODevice> standardOutput(FILE *file)
{
#ifdef Q_OS_WIN
    HANDLE handle = ::GetStdHandle(file == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode))
        return std::make_unique<ConsoleDevice>(handle);
#endif
    auto device = std::make_unique<QFile>();
    device->open(file, QIODevice::WriteOnly);
    return device;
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
    const QList<QByteArray> arguments = commandArguments(argc, argv);
    int code;
    {
        const std::unique_ptr<QIODevice> output = standardOutput(stdout);
        const std::unique_ptr<QIODevice> errors = standardOutput(stderr);
        QTextStream out(output.get());
        QTextStream err(errors.get());
        out.setEncoding(QStringConverter::Utf8);
        err.setEncoding(QStringConverter::Utf8);
        code = runCheck(arguments, out, err);
        errno = 0;
        if (!delivered(out, stdout)) {
            // An answer that did not reach its reader is no answer: "&& mv" must not run.
            const int error = errno;
            err << reportText(ReportText::OutputFailed,
                              {{u"why", error != 0 ? reportText(ReportText::OutputFailedWhy,
                                                                {{u"error", namedSystemError(error)}})
                                                   : QString()}});
            code = CheckExit::Unreadable;
        }
        if (!delivered(err, stderr))
            code = CheckExit::Unreadable;
    }
    // A look at a file system that never answered may still hang on the reading thread;
    // the process ends without waiting for it.
    std::_Exit(code);
}
