#pragma once

#include <QStringList>

class QTextStream;

// The operator's command, zarvento-check [ARQUIVO]: prints the five arguments of the exercise
// file as the quiz will show them, with their line numbers, then what a visitor would see
// wrong. Without a file it checks the one the quiz reads, c:\zarvento\Exer.txt, with
// driveRoot (the home folder when empty) as the drive. Only reads.
// Returns 0 when there is nothing to warn about, 1 with warnings, 2 when the file cannot be
// read or the command line is wrong.
int runCheck(const QStringList &arguments, QTextStream &out, QTextStream &err, const QString &driveRoot = QString());
