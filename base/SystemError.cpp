/*
 * Turns a system error number into text for messages, through the C library or, on Windows, the
 * Win32 API.
 */
#include "base/SystemError.h"

#include "base/OperatorTexts.h"

#include <cstring>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

QString systemError(int error)
{
#ifdef Q_OS_WIN
    wchar_t *text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores a buffer's address in text, hence the
    // cast, and LocalFree must release it.
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                              | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, DWORD(error), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString said = length ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    ::LocalFree(text);
    // Works only after trimmed() has removed the line break that ends a system message.
    if (said.endsWith(u'.'))
        said.chop(1);
    return said.isEmpty() ? operatorText(OperatorText::UnnamedWindowsError, {{u"n", QString::number(error)}}) : said;
#else
    return QString::fromLocal8Bit(std::strerror(error));
#endif
}

QString systemErrorName(int error)
{
#ifdef Q_OS_WIN
    Q_UNUSED(error);
    return QString();
#else
    const char *name = ::strerrorname_np(error);
    return name ? QString::fromLatin1(name) : QString::number(error);
#endif
}
