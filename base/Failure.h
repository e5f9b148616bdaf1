#pragma once

#include <QString>
#include <exception>

// The one way this program reports a failure: a handler throws, the handler guard
// catches it where Qt dispatched the event and shows its message in the error box.
class Failure : public std::exception
{
public:
    // detail is for the log, where the message alone would not say why.
    explicit Failure(QString message, QString detail = {})
        : m_message(std::move(message)), m_detail(std::move(detail)), m_utf8(m_message.toUtf8())
    {
    }

    const QString &message() const noexcept { return m_message; }
    const QString &detail() const noexcept { return m_detail; }
    virtual const char *className() const noexcept { return "Failure"; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_detail;
    QByteArray m_utf8;
};

// A file that cannot be opened for reading: "Cannot open file %s".
class EFOpenError : public Failure
{
public:
    using Failure::Failure;
    const char *className() const noexcept override { return "EFOpenError"; }
};

// A store asked to hold more than it can: "Text exceeds memo capacity".
class EInvalidOperation : public Failure
{
public:
    using Failure::Failure;
    const char *className() const noexcept override { return "EInvalidOperation"; }
};

// The system has no memory for what was asked of it: "Out of memory".
class EOutOfMemory : public Failure
{
public:
    using Failure::Failure;
    const char *className() const noexcept override { return "EOutOfMemory"; }
};

// A resource the window is built from could not be had (a picture, a timer).
class EResourceError : public Failure
{
public:
    using Failure::Failure;
    const char *className() const noexcept override { return "EResourceError"; }
};

// A part of the window that could not be read while the window was being built.
class EReadError : public Failure
{
public:
    using Failure::Failure;
    const char *className() const noexcept override { return "EReadError"; }
};
