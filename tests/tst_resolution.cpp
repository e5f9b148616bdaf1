// Every control of the window as it is built on screens of 96, 120 and 144 pixels per inch
// (CTest runs this program once for each, through QT_FONT_DPI): its place, its size, its
// font and its colour, written out here as numbers. At 120, the design screen, the places
// are those of the layout; elsewhere they move and shrink by T/15, where T is the height of
// "0" in the window font (Liberation Sans, whose "0" is 15 pixels high at 13 pixels), and the
// fonts go through their point sizes. Labels are as wide and high as their design captions
// in their fonts; the pictures keep their sizes.
#include "support/QuizFixture.h"
#include "support/TestMain.h"
#include "ui/Pictures.h"

#include <QScreen>

namespace {

struct Control
{
    const char *name;
    QRect place;
    int fontPixels; // 0: no font of its own (the images)
    bool italic;    // every font of the window is bold
    QRgb colour;    // of the text as drawn; of a button's caption; of the name box's text
};

struct Screen
{
    int pixelsPerInch;
    int zeroHeight;
    Control controls[22];
};

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Maroon = qRgb(128, 0, 0);
constexpr QRgb Navy = qRgb(0, 0, 128);
constexpr QRgb Teal = qRgb(0, 128, 128);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);

// clang-format off
const Screen screens[] = {
    {96, 11, {
        {"Image1",    {428,   6,  40,  58},  0, false, 0},
        {"Image2",    {428,   6,  40,  58},  0, false, 0},
        {"Image3",    {428,   6,  40,  58},  0, false, 0},
        {"Image4",    {428,   6,  77,  77},  0, false, 0},
        {"Label1",    { 76,  88,  91,  17}, 16, false, Black},
        {"Label2",    { 76, 123,  51,  17}, 16, false, Black},
        {"Label3",    { 76, 158,  51,  17}, 16, false, Black},
        {"Label4",    { 76, 194, 206,  17}, 16, false, Black},
        {"Label5",    { 76, 241, 260,  17}, 16, false, Black},
        {"Label6",    {235,  41,  51,  17}, 16, false, Black},
        {"Image5",    {153,  94, 380,  68},  0, false, 0},
        {"Label7",    {117, 153, 365,  32}, 29, false, Maroon},
        {"Label8",    {176, 199, 241,  26}, 23, false, Blue},
        {"Label9",    {211, 252,  75,  17}, 16, true,  Red},
        {"Label10",   {217, 293, 241,  17}, 15, true,  Teal},
        {"Label11",   { 35,  23, 178,  17}, 16, false, Maroon},
        {"Label12",   {393, 329, 153,  15}, 13, false, Navy},
        {"Iniciar",   {387, 293,  89,  19}, 13, false, Black},
        {"correto",   {417, 329,  55,  18}, 13, false, Black},
        {"Incorreto", {487, 329,  71,  18}, 13, false, Black},
        {"Registro",  {258, 329,  55,  18}, 13, false, Black},
        {"Edit1",     { 76, 217,  89,  25}, 16, false, Black},
    }},
    {120, 15, {
        {"Image1",    {584,   8,  40,  58},  0, false, 0},
        {"Image2",    {584,   8,  40,  58},  0, false, 0},
        {"Image3",    {584,   8,  40,  58},  0, false, 0},
        {"Image4",    {584,   8, 105, 105},  0, false, 0},
        {"Label1",    {104, 120, 131,  26}, 23, false, Black},
        {"Label2",    {104, 168,  73,  26}, 23, false, Black},
        {"Label3",    {104, 216,  73,  26}, 23, false, Black},
        {"Label4",    {104, 264, 296,  26}, 23, false, Black},
        {"Label5",    {104, 328, 374,  26}, 23, false, Black},
        {"Label6",    {320,  56,  73,  26}, 23, false, Black},
        {"Image5",    {208, 128, 380,  68},  0, false, 0},
        {"Label7",    {160, 208, 503,  44}, 40, false, Maroon},
        {"Label8",    {240, 272, 315,  33}, 30, false, Blue},
        {"Label9",    {288, 344, 107,  26}, 23, true,  Red},
        {"Label10",   {296, 400, 321,  22}, 20, true,  Teal},
        {"Label11",   { 48,  32, 256,  26}, 23, false, Maroon},
        {"Label12",   {536, 448, 199,  19}, 17, false, Navy},
        {"Iniciar",   {528, 400, 121,  25}, 17, false, Black},
        {"correto",   {568, 448,  75,  25}, 17, false, Black},
        {"Incorreto", {664, 448,  97,  25}, 17, false, Black},
        {"Registro",  {352, 448,  75,  25}, 17, false, Black},
        {"Edit1",     {104, 296, 121,  34}, 23, false, Black},
    }},
    {144, 17, {
        {"Image1",    {662,   9,  40,  58},  0, false, 0},
        {"Image2",    {662,   9,  40,  58},  0, false, 0},
        {"Image3",    {662,   9,  40,  58},  0, false, 0},
        {"Image4",    {662,   9, 119, 119},  0, false, 0},
        {"Label1",    {118, 136, 160,  31}, 28, false, Black},
        {"Label2",    {118, 190,  89,  31}, 28, false, Black},
        {"Label3",    {118, 245,  89,  31}, 28, false, Black},
        {"Label4",    {118, 299, 361,  31}, 28, false, Black},
        {"Label5",    {118, 372, 456,  31}, 28, false, Black},
        {"Label6",    {363,  63,  89,  31}, 28, false, Black},
        {"Image5",    {236, 145, 380,  68},  0, false, 0},
        {"Label7",    {181, 236, 577,  52}, 46, false, Maroon},
        {"Label8",    {272, 308, 358,  38}, 34, false, Blue},
        {"Label9",    {326, 390, 131,  31}, 28, true,  Red},
        {"Label10",   {335, 453, 353,  25}, 22, true,  Teal},
        {"Label11",   { 54,  36, 312,  31}, 28, false, Maroon},
        {"Label12",   {607, 508, 234,  22}, 20, false, Navy},
        {"Iniciar",   {598, 453, 138,  29}, 20, false, Black},
        {"correto",   {644, 508,  85,  28}, 20, false, Black},
        {"Incorreto", {753, 508, 109,  28}, 20, false, Black},
        {"Registro",  {399, 508,  85,  28}, 20, false, Black},
        {"Edit1",     {118, 335, 137,  39}, 28, false, Black},
    }},
};
// clang-format on

const Screen *screenOfThisRun()
{
    const int s = int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    for (const Screen &screen : screens) {
        if (screen.pixelsPerInch == s)
            return &screen;
    }
    return nullptr;
}

QRgb colourOf(QWidget *control)
{
    if (auto *label = qobject_cast<TLabel *>(control))
        return QuizFixture::drawnTextColour(label);
    if (auto *button = qobject_cast<QPushButton *>(control))
        return button->palette().color(QPalette::ButtonText).rgb();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->palette().color(QPalette::Text).rgb();
    return 0;
}

} // namespace

class TestResolution : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { fx.reset(); }
    void controls_data();
    void controls();
    void window(); // last: it makes the owl blink

private:
    std::unique_ptr<QuizFixture> fx;
};

void TestResolution::initTestCase()
{
    QVERIFY2(screenOfThisRun(), "no numbers for this resolution");
    fx = std::make_unique<QuizFixture>();
}

void TestResolution::window()
{
    TForm1 &form = *fx->form;
    QCOMPARE(form.resolution().pixelsPerInch, screenOfThisRun()->pixelsPerInch);
    QCOMPARE(form.resolution().zeroHeight, screenOfThisRun()->zeroHeight);
    QCOMPARE(form.resolution().designZeroHeight, 15);
    // The window itself is not scaled: 804 x 573 outside, with whatever frame the platform
    // draws (offscreen draws one of 2 pixels).
    QCOMPARE(form.frameGeometry(), QRect(2, 0, 804, 573));
    // Image4 takes each frame's size and lies exactly on the frames.
    fx->clock.advance(1000);
    QCOMPARE(form.Image4->picture(), Pictures::emblemFrame(1));
    QCOMPARE(form.Image4->geometry(), form.Image1->geometry());
}

void TestResolution::controls_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QRgb>("colour");
    for (const Control &control : screenOfThisRun()->controls)
        QTest::newRow(control.name) << control.place << control.fontPixels << control.italic << control.colour;
}

void TestResolution::controls()
{
    QFETCH(QRect, place);
    QFETCH(int, fontPixels);
    QFETCH(bool, italic);
    QFETCH(QRgb, colour);
    QWidget *control = fx->form->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    if (fontPixels == 0) {
        QVERIFY(qobject_cast<TImage *>(control));
        return;
    }
    QCOMPARE(control->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(control->font().pixelSize(), fontPixels);
    QVERIFY(control->font().bold());
    QCOMPARE(control->font().italic(), italic);
    QCOMPARE(QColor(colourOf(control)).name(), QColor(colour).name());
}

ZARVENTO_WIDGET_TEST_MAIN(TestResolution)
#include "tst_resolution.moc"
