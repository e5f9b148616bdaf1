// Reading the exercise file again, as every answer does: a file that still holds the text
// of the last load is only compared with it, and any other is read in full. The texts are
// a few megabytes, so a difference can fall in the first, a middle or the last piece read.
#include "exercise/ExerciseFile.h"
#include "exercise/LineStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString answerPath = QStringLiteral("c:\\Zarvento\\Exer.txt");
constexpr qsizetype Piece = qsizetype(1) << 20; // what the reader reads at a time

QByteArray numberedLines()
{
    QByteArray text;
    for (int i = 0; text.size() < 3 * Piece + 12345; ++i)
        text += "linha " + QByteArray::number(i) + " do argumento\r\n";
    return text;
}

QByteArray changedAt(QByteArray text, qsizetype at)
{
    text[at] = text[at] == 'x' ? 'y' : 'x';
    return text;
}

// The lines of a text the slow and obvious way: up to the first NUL, split at CR LF, at a
// lone CR and at a lone LF.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    QList<QByteArray> lines;
    if (text.isEmpty())
        return lines;
    QByteArray line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        lines.append(line);
        line.clear();
    }
    lines.append(line);
    return lines;
}

} // namespace

class TestExerciseReload : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsAgain_data();
    void readsAgain();

private:
    QString write(const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestExerciseReload::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("zarvento")));
}

QString TestExerciseReload::write(const QByteArray &bytes)
{
    const QString path = m_root->filePath(QStringLiteral("zarvento/Exer.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void TestExerciseReload::readsAgain_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("unchanged");

    const QByteArray text = numberedLines();
    const qsizetype last = text.size() - 1;
    QTest::newRow("the same text") << text << text << true;
    QTest::newRow("the same text, then a NUL and more") << text << text + '\0' + "resto" << true;
    QTest::newRow("a byte changed in the first piece") << text << changedAt(text, 10) << false;
    QTest::newRow("a byte changed where the second piece starts") << text << changedAt(text, Piece) << false;
    QTest::newRow("a byte changed where the first piece ends") << text << changedAt(text, Piece - 1) << false;
    QTest::newRow("the last byte changed") << text << changedAt(text, last) << false;
    QTest::newRow("a break turned into a letter") << text << changedAt(text, text.indexOf('\r', 2 * Piece)) << false;
    QTest::newRow("cut short where a piece ends") << text << text.left(2 * Piece) << false;
    QTest::newRow("cut short inside a piece") << text << text.left(Piece + 7) << false;
    QTest::newRow("cut short by a NUL") << text << text.left(Piece + 3) + '\0' + text.mid(Piece + 4) << false;
    QTest::newRow("one byte longer") << text << text + "x" << false;
    QTest::newRow("twice as long") << text << text + text << false;
    QTest::newRow("empty now") << text << QByteArray() << false;
    QTest::newRow("a short text before") << QByteArray("curto\r\n") << text << false;
    QTest::newRow("a short text kept") << QByteArray("curto\r\n") << QByteArray("curto\r\n") << true;
}

void TestExerciseReload::readsAgain()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, unchanged);

    const QString path = write(before);
    LineStore store(LineStore::DefaultCapacity, m_root->path());
    store.load(answerPath);
    QCOMPARE(store.lineCount(), linesOf(before).size());
    write(after);

    // The reader says whether the text is still the one held, and reads it in full if not.
    const QByteArray held = before.left(before.indexOf('\0') < 0 ? before.size() : before.indexOf('\0'));
    const ExerciseFileText read = readExerciseFile(toLocalPath(path), LineStore::DefaultCapacity, held);
    // Whether the text ended at a NUL comes from the bytes read, whichever way they were read.
    QCOMPARE(read.endedAtNul, after.contains('\0'));
    if (unchanged) {
        QCOMPARE(read.status, ExerciseFileText::Unchanged);
        QVERIFY(read.text.isEmpty());
    } else {
        QCOMPARE(read.status, ExerciseFileText::Read);
        QCOMPARE(read.text, after.left(after.indexOf('\0') < 0 ? after.size() : after.indexOf('\0')));
    }

    // Either way the store ends up with the lines of the file as it is now.
    store.load(answerPath);
    const QList<QByteArray> lines = linesOf(after);
    QCOMPARE(store.lineCount(), lines.size());
    for (qsizetype i : {qsizetype(0), qsizetype(1), lines.size() / 2, lines.size() - 2, lines.size() - 1}) {
        if (i >= 0 && i < lines.size())
            QCOMPARE(store.line(int(i)), QString::fromLatin1(lines.at(i)));
    }
    QCOMPARE(store.line(int(lines.size())), QString());
}

QTEST_GUILESS_MAIN(TestExerciseReload)
#include "tst_exercisereload.moc"
