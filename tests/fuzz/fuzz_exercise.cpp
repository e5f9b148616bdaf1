// Arbitrary bytes through the code that splits, cuts and decodes the exercise file,
// checked against the rule for line breaks written out the slow and obvious way.
#include "base/Failure.h"
#include "exercise/LineIndex.h"
#include "exercise/LineStore.h"
#include "exercise/Windows1252.h"
#include "Reference.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Fetching every line of a large input would make each run quadratic; the lines at both
// ends and around every index checkpoint are where a fetch can go wrong.
bool worthChecking(qint64 line, qint64 count)
{
    const qint64 stride = 256;
    const qint64 offset = line % stride;
    return line < 64 || count - line <= 64 || offset <= 1 || offset == stride - 1;
}

void checkDecoder(const QByteArray &bytes)
{
    const QString decoded = decodeWindows1252(bytes);
    REQUIRE(decoded.size() == bytes.size(), -1);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        const char16_t unit = decoded.at(i).unicode();
        if (byte < 0x80 || byte > 0x9F)
            REQUIRE(unit == byte, -1);
        else
            REQUIRE(unit >= 0x80 && !QChar::isSurrogate(unit), -1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Reference expected = reference(bytes);
    checkDecoder(bytes);

    const LineIndex index(bytes);
    REQUIRE(index.lineCount() == expected.lines.size(), -1);
    REQUIRE(index.normalisedLength() == expected.normalised.size(), -1);

    LineStore store;
    store.loadBytes(bytes);
    const qint64 count = store.lineCount();
    REQUIRE(count == expected.lines.size(), -1);
    for (qint64 i = 0; i < count; ++i) {
        if (!worthChecking(i, count))
            continue;
        const QByteArray raw = index.lineBytes(i);
        const QString line = store.line(int(i));
        REQUIRE(raw == expected.lines.at(i).left(LineIndex::MaxLineLength), i);
        REQUIRE(line == decodeWindows1252(raw), i);
        REQUIRE(line.size() <= LineIndex::MaxLineLength, i);
        REQUIRE(!line.contains(u'\r') && !line.contains(u'\n') && !line.contains(QChar(0)), i);
    }
    REQUIRE(store.line(int(count)).isEmpty(), count);
    REQUIRE(store.line(int(count) + 1).isEmpty(), count + 1);
    REQUIRE(store.line(-1).isEmpty(), -1);
    REQUIRE(store.line(INT_MAX).isEmpty(), INT_MAX);

    // A store with a small capacity taken from the input takes the text whole or not at all.
    const qint64 capacity = size > 0 ? data[0] : 0;
    LineStore small(capacity);
    bool refused = false;
    try {
        small.loadBytes(bytes);
    } catch (const EInvalidOperation &failure) {
        REQUIRE(failure.message() == QStringLiteral("Text exceeds memo capacity"), -1);
        refused = true;
    }
    REQUIRE(refused == (expected.normalised.size() > capacity), -1);
    if (refused) {
        REQUIRE(small.lineCount() == 1 && small.line(0) == QStringLiteral("Memo1"), 0);
    } else {
        REQUIRE(small.lineCount() == count, -1);
        REQUIRE(small.line(0) == store.line(0), 0);
        REQUIRE(small.line(int(count) - 1) == store.line(int(count) - 1), count - 1);
    }
    return 0;
}
