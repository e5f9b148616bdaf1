#include "exercise/Windows1252.h"

#include <QTest>

// Fixtures are escaped byte literals; the expected code points are read off the
// Windows-1252 code chart, with the five unassigned bytes as the C1 controls of the same
// number, which is what Windows' own conversion gives for them.
class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void everyOtherByteIsItsOwnCodePoint();
};

void TestWindows1252::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ascii") << QByteArray("Argumento 1: a & b") << QStringLiteral("Argumento 1: a & b");
    QTest::newRow("portuguese accents")
        << QByteArray("Voc\xea n\xe3o \xe9 \xc1gua, cora\xe7\xe3o")
        << QStringLiteral(u"Você não é Água, coração");
    QTest::newRow("0x80 to 0x9f")
        << QByteArray("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f"
                      "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f")
        << QStringLiteral(u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021"
                          u"\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
                          u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014"
                          u"\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178");
    QTest::newRow("unassigned bytes keep their number")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D");
    QTest::newRow("euro among letters") << QByteArray("5 \x80 ou \x93sim\x94")
                                        << QStringLiteral(u"5 € ou “sim”");
    // "é" saved as UTF-8 is C3 A9: two characters here, nothing is decoded as UTF-8.
    QTest::newRow("utf-8 is not decoded") << QByteArray("caf\xc3\xa9") << QStringLiteral(u"cafÃ©");
    // The UTF-8 byte-order mark EF BB BF is three characters like any others.
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfT") << QStringLiteral(u"ï»¿T");
    QTest::newRow("edges of the upper half") << QByteArray("\x7f\xa0\xff")
                                             << QStringLiteral(u"\u007F\u00A0\u00FF");
}

void TestWindows1252::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(decodeWindows1252(bytes), expected);
}

void TestWindows1252::everyOtherByteIsItsOwnCodePoint()
{
    for (int byte = 0; byte < 256; ++byte) {
        if (byte >= 0x80 && byte <= 0x9F)
            continue;
        const char c = char(byte);
        const QString decoded = decodeWindows1252(QByteArrayView(&c, 1));
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(decoded.at(0).unicode(), char16_t(byte));
    }
}

QTEST_GUILESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
