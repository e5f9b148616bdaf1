#include "base/Failure.h"
#include "exercise/LineStore.h"

#include <QTest>

// How the store splits and fetches the text of a load, fed with the bytes a file would
// hold. Fixtures are escaped byte literals: "\r" is CR (0D), "\n" is LF (0A), "\0" NUL,
// and accented letters are written as their Windows-1252 bytes.
class TestExerciseText : public QObject
{
    Q_OBJECT

private slots:
    void holdsDesignTextBeforeFirstLoad();
    void splitsAndFetches_data();
    void splitsAndFetches();
    void capacity_data();
    void capacity();
};

namespace {

// A literal with its NUL bytes kept, up to the terminating one.
template<qsizetype N>
QByteArray bytesOf(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

// Lines "line 0" to "line count-1", ended by CR LF, lone CR and lone LF in turn, so that
// every kind of break appears around the places where the index keeps a checkpoint.
QByteArray numberedLines(int count, QStringList &expected)
{
    static const char *const breaks[] = {"\r\n", "\r", "\n"};
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += "line " + QByteArray::number(i);
        expected << QStringLiteral("line %1").arg(i);
        if (i + 1 < count)
            bytes += breaks[i % 3];
    }
    return bytes;
}

} // namespace

void TestExerciseText::holdsDesignTextBeforeFirstLoad()
{
    const LineStore store;
    QCOMPARE(store.lineCount(), 1);
    QCOMPARE(store.line(0), QStringLiteral("Memo1"));
    QCOMPARE(store.line(1), QString());
}

void TestExerciseText::splitsAndFetches_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("crlf, lone cr and lone lf mixed")
        << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("cr cr lf is two breaks") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    // The CR of the first LF CR pairs with the next LF: LF, CR LF, then a lone CR.
    QTest::newRow("lf cr lf cr") << QByteArray("a\n\r\n\rb") << QStringList{"a", "", "", "b"};
    QTest::newRow("lf lf") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
    QTest::newRow("cr lf cr lf") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("final crlf gives an empty last line")
        << QByteArray("a\r\nb\r\n") << QStringList{"a", "b", ""};
    QTest::newRow("no final break") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("final lone cr") << QByteArray("a\r") << QStringList{"a", ""};
    QTest::newRow("breaks only") << QByteArray("\n\r\r\n") << QStringList{"", "", "", ""};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("nul in line 3 ends the text")
        << bytesOf("l0\r\nl1\r\nl2\r\nab\0cd\r\nl4\r\n") << QStringList{"l0", "l1", "l2", "ab"};
    QTest::newRow("nul first") << bytesOf("\0a\r\nb") << QStringList{};
    QTest::newRow("nul right after a cr") << bytesOf("a\r\0\nb") << QStringList{"a", ""};

    const QByteArray longLine(5000, 'x');
    QTest::newRow("5000 characters cut to 4096, later lines keep their numbers")
        << longLine + "\r\nnext\nlast" << QStringList{QString(4096, u'x'), "next", "last"};
    QTest::newRow("4096 characters kept whole")
        << QByteArray(4096, 'y') + "\rz" << QStringList{QString(4096, u'y'), "z"};
    QTest::newRow("4097 characters lose one")
        << QByteArray(4097, 'y') << QStringList{QString(4096, u'y')};
    // The file saved as UTF-8: "é" is C3 A9 and "ã" C3 A3, two characters each.
    QTest::newRow("utf-8 text shows two characters per accent")
        << QByteArray("caf\xc3\xa9\r\nn\xc3\xa3o") << QStringList{QStringLiteral(u"cafÃ©"), QStringLiteral(u"nÃ£o")};
    QTest::newRow("windows-1252 text") << QByteArray("Voc\xea n\xe3o \x93\xe9\x94 \x80")
                                       << QStringList{QStringLiteral(u"Você não “é” €")};
    QTest::newRow("0x80 to 0x9f, unassigned ones too")
        << QByteArray("\x80\x81\x8d\r\n\x8f\x90\x9d\x9f")
        << QStringList{QStringLiteral(u"€\u0081\u008D"), QStringLiteral(u"\u008F\u0090\u009DŸ")};
    // A UTF-8 byte-order mark (EF BB BF) belongs to line 0 like any other bytes.
    QTest::newRow("byte-order mark stays on line 0")
        << QByteArray("\xef\xbb\xbfT\xedtulo\r\nArgumento 1\r\n")
        << QStringList{QStringLiteral(u"ï»¿Título"), "Argumento 1", ""};
    QTest::newRow("html and ampersands are text")
        << QByteArray("<b>x</b> & y\r\n&&") << QStringList{"<b>x</b> & y", "&&"};

    QStringList many;
    const QByteArray manyBytes = numberedLines(1000, many);
    QTest::newRow("1000 lines, mixed breaks") << manyBytes << many;
    QTest::newRow("600 lf only") << QByteArray(600, '\n') << QStringList(601, QString());
    QStringList pairs{"a"};
    for (int i = 0; i < 300; ++i)
        pairs << "" << "x";
    QTest::newRow("lf cr repeated past the index stride")
        << QByteArray("a") + QByteArray("\n\rx").repeated(300) << pairs;
}

void TestExerciseText::splitsAndFetches()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);

    LineStore store;
    store.loadBytes(bytes);
    QCOMPARE(store.lineCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(store.line(i), expected.at(i));
    // Lines past the end, up to the last one an argument can ask for, are empty.
    for (int i = int(expected.size()); i <= std::max<int>(int(expected.size()) + 2, 20); ++i)
        QCOMPARE(store.line(i), QString());
    QCOMPARE(store.line(-1), QString());
    QCOMPARE(store.line(INT_MAX), QString());
}

void TestExerciseText::capacity_data()
{
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fits");

    QTest::newRow("exactly the capacity") << qint64(4) << QByteArray("abcd") << true;
    QTest::newRow("one byte over") << qint64(4) << QByteArray("abcde") << false;
    QTest::newRow("crlf counts two") << qint64(4) << QByteArray("a\r\nb") << true;
    // The store holds every lone break as CR LF, so "a\nb\n" takes six bytes.
    QTest::newRow("lone lf counts as crlf") << qint64(5) << QByteArray("a\nb\n") << false;
    QTest::newRow("lone cr counts as crlf") << qint64(3) << QByteArray("a\rb") << false;
    QTest::newRow("lone break exactly at capacity") << qint64(4) << QByteArray("a\nb") << true;
    QTest::newRow("bytes after a nul do not count")
        << qint64(2) << bytesOf("ab\0cdefgh") << true;
    QTest::newRow("zero capacity takes an empty text") << qint64(0) << QByteArray() << true;
    QTest::newRow("zero capacity refuses one byte") << qint64(0) << QByteArray("a") << false;
}

void TestExerciseText::capacity()
{
    QFETCH(qint64, capacity);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fits);

    LineStore store(capacity);
    if (fits) {
        store.loadBytes(bytes);
        LineStore unlimited;
        unlimited.loadBytes(bytes);
        QCOMPARE(store.lineCount(), unlimited.lineCount());
        for (int i = 0; i < unlimited.lineCount(); ++i)
            QCOMPARE(store.line(i), unlimited.line(i));
        return;
    }
    try {
        store.loadBytes(bytes);
        QFAIL("the text was taken");
    } catch (const EInvalidOperation &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Text exceeds memo capacity"));
    }
    QCOMPARE(store.lineCount(), 1);
    QCOMPARE(store.line(0), QStringLiteral("Memo1"));
}

QTEST_GUILESS_MAIN(TestExerciseText)
#include "tst_exercisetext.moc"
