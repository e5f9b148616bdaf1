#pragma once

#include <QString>
#include <exception>

// The one way this program reports a failure: a handler throws, the handler guard
// catches it where Qt dispatched the event and shows its message in the error box.
class Failure : public std::exception
{
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    virtual const char *className() const noexcept { return "Failure"; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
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
