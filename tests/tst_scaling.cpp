// The adaptation of the layout to the screen's resolution, with the numbers of the
// layout's own design screen (a "0" 16 pixels high at 120 pixels per inch).
#include "text/Scaling.h"

#include <QTest>

// Checks the integer arithmetic that fits the design layout to another resolution. Each data
// function fills a table of inputs and expected values, and Qt Test runs the slot of the same name
// once per row. Rounding is pinned down in mulDiv, since the rectangles and font heights depend on
// which way a half goes. In the tables s is the pixels per inch, and t is the height that replaces
// the design's 16.
class TestScaling : public QObject
{
    Q_OBJECT
private slots:
    void mulDiv_data();
    void mulDiv();
    void windowFontHeight_data();
    void windowFontHeight();
    void rect_data();
    void rect();
    void fontHeight_data();
    void fontHeight();
};

void TestScaling::mulDiv_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    QTest::newRow("exact") << 352 << 13 << 16 << 286;
    QTest::newRow("below a half rounds down") << 100 << 13 << 16 << 81;  // 81.25
    QTest::newRow("a half rounds up") << 104 << 13 << 16 << 85;          // 84.5
    QTest::newRow("negative half rounds away from zero") << -1 << 1 << 2 << -1;
    QTest::newRow("negative") << -13 << 96 << 120 << -10;                 // -10.4
    QTest::newRow("negative divisor") << 5 << 1 << -2 << -3;              // -2.5
    // The product, 6000000000, does not fit in 32 bits, although the quotient does.
    QTest::newRow("large product stays exact") << 2000000000 << 3 << 4 << 1500000000;
}

void TestScaling::mulDiv()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(Scaling::mulDiv(a, b, c), result);
}

void TestScaling::windowFontHeight_data()
{
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("height");
    QTest::newRow("96") << 96 << -10;
    QTest::newRow("design 120") << 120 << -13;
    // -13 * 113 / 120 is -12.24 and would round to -12: near 120 the height is deliberately not
    // scaled, while 112 is already outside that band.
    QTest::newRow("113 keeps the design height") << 113 << -13;
    QTest::newRow("121 keeps the design height") << 121 << -13;
    QTest::newRow("112") << 112 << -12;
    QTest::newRow("144") << 144 << -16;
    QTest::newRow("192") << 192 << -21;
}

void TestScaling::windowFontHeight()
{
    QFETCH(int, s);
    QFETCH(int, height);
    QCOMPARE(Scaling::windowFontHeight(s), height);
}

void TestScaling::rect_data()
{
    QTest::addColumn<QRect>("design");
    QTest::addColumn<int>("t");
    QTest::addColumn<QRect>("scaled");
    // Edges are scaled, and the size is their difference. Height 29 by itself would give 23.56, so
    // 24; but top 120 becomes 98 and bottom 149 becomes 121, which leaves 23.
    QTest::newRow("Label1 at 96 ppi") << QRect(104, 120, 10, 29) << 13 << QRect(85, 98, 8, 23);
    QTest::newRow("emblem at 96 ppi") << QRect(584, 8, 40, 58) << 13 << QRect(475, 7, 32, 47);
    QTest::newRow("Registro at 96 ppi") << QRect(352, 448, 75, 25) << 13 << QRect(286, 364, 61, 20);
    QTest::newRow("unchanged at the design height") << QRect(352, 448, 75, 25) << 16 << QRect(352, 448, 75, 25);
    QTest::newRow("Incorreto at 144 ppi") << QRect(664, 448, 97, 25) << 19 << QRect(789, 532, 115, 30);
}

void TestScaling::rect()
{
    QFETCH(QRect, design);
    QFETCH(int, t);
    QFETCH(QRect, scaled);
    QCOMPARE(Scaling::scaledRect(design, t, 16), scaled);
}

void TestScaling::fontHeight_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("scaled");
    QTest::newRow("-23 at 96 ppi: 17 pt to 14 pt") << -23 << 96 << 13 << -19;
    QTest::newRow("-40 at 96 ppi") << -40 << 96 << 13 << -32;
    // The height passes through whole points, rounded at each step: 17 * 72 / 96 gives 13 pt, 13 *
    // 13 / 16 gives 11 pt, and 11 * 96 / 72 gives 15 pixels. Scaling -17 directly would give -14.
    QTest::newRow("-17 at 96 ppi") << -17 << 96 << 13 << -15;
    QTest::newRow("-23 at the design height") << -23 << 120 << 16 << -23;
    QTest::newRow("-23 at 144 ppi") << -23 << 144 << 19 << -28;
}

void TestScaling::fontHeight()
{
    QFETCH(int, h);
    QFETCH(int, s);
    QFETCH(int, t);
    QFETCH(int, scaled);
    QCOMPARE(Scaling::scaledFontHeight(h, s, t, 16), scaled);
}

QTEST_APPLESS_MAIN(TestScaling)
#include "tst_scaling.moc"
