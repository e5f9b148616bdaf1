// Arbitrary bytes as the exercise file on disk, loaded the way the program loads it: the
// path "c:\zarvento\Exer.txt" found under a drive folder of this run's own, the file read
// without sharing, and the store filled from what was read. Checked against the rule for
// line breaks written out the slow way, on a first load, on a second load of the same
// file (which only compares it with what is held) and in a store too small for it.
#include "base/Failure.h"
#include "exercise/LineIndex.h"
#include "exercise/LineStore.h"
#include "exercise/Windows1252.h"
#include "Reference.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace {

const QString ExercisePath = QStringLiteral("c:\\zarvento\\Exer.txt");

// One drive folder for the whole run; each input replaces the file in it.
const QTemporaryDir &drive()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir made;
        if (!made.isValid() || !QDir(made.path()).mkpath(QStringLiteral("zarvento")))
            fail("a temporary drive folder can be made", -1);
        return made;
    }();
    return folder;
}

void checkStore(const LineStore &store, const Reference &expected)
{
    const qint64 count = store.lineCount();
    REQUIRE(count == expected.lines.size(), -1);
    // Every line at the ends, and a sample in between, so a large input stays linear.
    for (qint64 i = 0; i < count; i += (i < 64 || count - i <= 64) ? 1 : 97) {
        const QByteArray raw = expected.lines.at(i).left(LineIndex::MaxLineLength);
        REQUIRE(store.line(int(i)) == decodeWindows1252(raw), i);
    }
    REQUIRE(store.line(int(count)).isEmpty(), count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Reference expected = reference(bytes);
    const QString root = drive().path();
    {
        QFile file(root + QStringLiteral("/zarvento/Exer.txt"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fail("the input can be written as the exercise file", -1);
    }

    LineStore store(LineStore::DefaultCapacity, root);
    store.load(ExercisePath);
    checkStore(store, expected);
    // The same file again: compared with the text held, not read into a second copy.
    store.load(ExercisePath);
    checkStore(store, expected);

    // A store with a small capacity taken from the input takes the file whole or not at all,
    // and keeps what it held when it refuses.
    const qint64 capacity = size > 0 ? data[size - 1] : 0;
    LineStore small(capacity, root);
    bool refused = false;
    try {
        small.load(ExercisePath);
    } catch (const EInvalidOperation &failure) {
        REQUIRE(failure.message() == QStringLiteral("Text exceeds memo capacity"), -1);
        refused = true;
    }
    REQUIRE(refused == (expected.normalised.size() > capacity), -1);
    if (refused)
        REQUIRE(small.lineCount() == 1 && small.line(0) == QStringLiteral("Memo1"), 0);
    else
        checkStore(small, expected);
    return 0;
}
