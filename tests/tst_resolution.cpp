// The window built on screens of 96, 120 and 144 pixels per inch (CTest runs this program
// once for each, through QT_FONT_DPI). The numbers are those of Liberation Sans, whose "0"
// is 15 pixels high at the design font height of 13 pixels.
#include "support/QuizFixture.h"
#include "support/TestMain.h"
#include "text/Fonts.h"

struct Expected
{
    int pixelsPerInch;
    int zeroHeight;
    QPoint label1;
    int label1FontHeight;
    QRect registro;
    QPoint emblem;
};

// Controls move and shrink by T/15; fonts through their point sizes; pictures keep their size.
const Expected expectations[] = {
    {96, 11, QPoint(76, 88), 16, QRect(258, 329, 55, 18), QPoint(428, 6)},
    {120, 15, QPoint(104, 120), 23, QRect(352, 448, 75, 25), QPoint(584, 8)},
    {144, 17, QPoint(118, 136), 28, QRect(399, 508, 85, 28), QPoint(662, 9)},
};

class TestResolution : public QObject
{
    Q_OBJECT
private slots:
    void windowAdaptsOnce();
};

void TestResolution::windowAdaptsOnce()
{
    if (Fonts::family() != QLatin1String("Liberation Sans"))
        QSKIP("the expected numbers are those of Liberation Sans");
    QuizFixture fx;
    TForm1 &form = *fx.form;
    const int s = form.resolution().pixelsPerInch;
    const auto it = std::find_if(std::begin(expectations), std::end(expectations),
                                 [s](const Expected &e) { return e.pixelsPerInch == s; });
    QVERIFY2(it != std::end(expectations), qPrintable(QStringLiteral("no expectation for %1 ppi").arg(s)));

    QCOMPARE(form.resolution().designZeroHeight, 15);
    QCOMPARE(form.resolution().zeroHeight, it->zeroHeight);
    QCOMPARE(form.Label1->pos(), it->label1);
    QCOMPARE(form.Label1->font().pixelSize(), it->label1FontHeight);
    QCOMPARE(form.Registro->geometry(), it->registro);
    for (TImage *image : {form.Image1, form.Image2, form.Image3}) {
        QCOMPARE(image->pos(), it->emblem);
        QCOMPARE(image->size(), QSize(40, 58));
    }
    QCOMPARE(form.Image5->size(), QSize(380, 68));
    form.Timer1Timer(form.Timer1);
    QCOMPARE(form.Image4->geometry(), form.Image1->geometry()); // stacked exactly after the first frame
    // The window itself is not scaled: 804 x 573 outside, with whatever frame the platform
    // draws (offscreen draws one of 2 pixels).
    QCOMPARE(form.frameGeometry(), QRect(2, 0, 804, 573));
}

ZARVENTO_WIDGET_TEST_MAIN(TestResolution)
#include "tst_resolution.moc"
