#pragma once

// What the fuzz entries share: the rule for line breaks written out the slow and obvious
// way, and a check that stops the run on the first broken invariant.
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] [[maybe_unused]] void fail(const char *what, qint64 line)
{
    std::fprintf(stderr, "fuzz_exercise: %s does not hold (line %lld)\n", what, static_cast<long long>(line));
    std::abort();
}

#define REQUIRE(condition, line)                                                                   \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fail(#condition, line);                                                                \
    } while (0)

struct Reference
{
    QByteArray normalised;
    QList<QByteArray> lines;
};

// Cut at the first NUL, turn every lone CR and every lone LF into CR LF, split at CR LF.
[[maybe_unused]] Reference reference(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    Reference result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r' || c == '\n') {
            result.normalised += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else {
            result.normalised += c;
        }
    }
    if (result.normalised.isEmpty())
        return result;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = result.normalised.indexOf("\r\n", start);
        if (at < 0) {
            result.lines.append(result.normalised.mid(start));
            break;
        }
        result.lines.append(result.normalised.mid(start, at - start));
        start = at + 2;
    }
    return result;
}

} // namespace
