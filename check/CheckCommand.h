#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTextStream;

// The operator's command, zarvento-check [OPÇÕES] [--] [ARQUIVO]: prints the five arguments
// of the exercise file as the quiz will show them, with their line numbers, then what a
// visitor would see wrong. Without a file it checks what the quiz reads, through the quiz's
// own path search, with driveRoot (the home folder when empty) as the drive "c:". The
// arguments are the bytes of the command line: a file's name need not be UTF-8.
// Only reads. Makes the QGuiApplication it needs for fonts when there is none.
// Returns one of the exit codes below.
namespace CheckExit {
constexpr int Clean = 0;      // nothing to warn about
constexpr int Warnings = 1;
constexpr int Unreadable = 2; // a file the quiz would read cannot be read
constexpr int Usage = 64;     // the command line is wrong (EX_USAGE)
} // namespace CheckExit

int runCheck(const QList<QByteArray> &arguments, QTextStream &out, QTextStream &err, const QString &driveRoot = QString());
