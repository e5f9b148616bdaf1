#pragma once

#include <QString>
#include <optional>

// The result shown after the fifth answer: lead-in, the total, "%. ", the name (as shownName
// gives it) and the verdict.
// A total that is not one of 0, 20, 40, 60, 80, 100 has no message.
std::optional<QString> resultMessage(qint32 total, const QString &nome);
