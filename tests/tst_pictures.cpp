// The embedded pictures as the window gets them: sizes, palettes, the owl's shared outline
// and white pixels, the banner's colours and the icon's transparency.
#include "base/Failure.h"
#include "ui/Pictures.h"

#include <QPixmap>
#include <QSet>
#include <QtTest>

#include <vector>

namespace {

// Checks the pictures that Pictures hands out against fixed pixel facts: size, palette, outline,
// ink and transparency. The helpers work on plain images: a flood fill from the border separates
// the surrounding white from the figure, a second pass lists the white left inside it, and a
// painter stacks frames with one colour left out. The test slots fetch their pictures afresh and
// share no state, so none depends on another having run. Where a slot has rows, its _data partner
// supplies them.
const QRgb PureWhite = qRgb(255, 255, 255);

// Pure-white pixels 4-connected to the border: what the window never draws around the owl.
std::vector<bool> background(const QImage &frame)
{
    const int w = frame.width();
    const int h = frame.height();
    // Row-major, one flag per pixel: (x, y) sits at y * w + x, so a 40 x 58 frame has 2320 flags
    // and (3, 2) is number 83.
    std::vector<bool> reached(size_t(w * h), false);
    std::vector<QPoint> pending;
    // The bounds tests must come first, since they keep the index and pixel() within the image. A
    // pixel is flagged when it is pushed, not when it is popped, so it enters the stack at most
    // once and the fill ends.
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[size_t(y * w + x)] || frame.pixel(x, y) != PureWhite)
            return;
        reached[size_t(y * w + x)] = true;
        pending.emplace_back(x, y);
    };
    // The border seeds the fill. Corners are visited from both loops; the second visit finds the
    // flag set and does nothing.
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    // Only the four side neighbours are followed, so white that touches the outside just by a
    // corner counts as inside the figure. The order of popping does not change the result.
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        visit(p.x() - 1, p.y());
        visit(p.x() + 1, p.y());
        visit(p.x(), p.y() - 1);
        visit(p.x(), p.y() + 1);
    }
    return reached;
}

// Lists row by row the pure-white pixels the fill could not reach. Near-white such as 254, 254,
// 254 is not counted.
QList<QPoint> whitesInsideFigure(const QImage &frame)
{
    const std::vector<bool> outside = background(frame);
    QList<QPoint> whites;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (!outside[size_t(y * frame.width() + x)] && frame.pixel(x, y) == PureWhite)
                whites.append(QPoint(x, y));
    return whites;
}

// The emblem's images painted on the white window in order, each leaving out the colour
// of its own bottom-left pixel.
QImage stacked(const QList<int> &frames)
{
    QImage canvas(40, 58, QImage::Format_RGB32);
    canvas.fill(PureWhite);
    for (int n : frames) {
        const QImage frame = Pictures::emblemFrame(n);
        // pixel() gives the colour behind the palette index, so colours are compared, not indices.
        // The colour is left out wherever it occurs, inside the figure too, and what was painted
        // earlier stays visible there.
        const QRgb transparent = frame.pixel(0, frame.height() - 1);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixel(x, y) != transparent)
                    canvas.setPixel(x, y, frame.pixel(x, y));
    }
    return canvas;
}

bool isGrey(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

// Green and blue may differ by up to 8: (128, 4, 0) is red, (200, 100, 90) is not. Greys fail
// because red must exceed both.
bool isRed(QRgb c)
{
    return qRed(c) > qGreen(c) && qRed(c) > qBlue(c) && std::abs(qGreen(c) - qBlue(c)) <= 8;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot named with _data first to fill the
// table for its namesake.
class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void indexedPictures_data();
    void indexedPictures();
    void framePalette_data();
    void framePalette();
    void frameOutline_data();
    void frameOutline();
    void stackedEmblem();
    void halfClosedWhitesShowFrame3();
    void bannerColours();
    void iconSizes_data();
    void iconSizes();
    void smallIconColours();
    void missingPicture_data();
    void missingPicture();
};

void TestPictures::indexedPictures_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("frame 1") << Pictures::emblemFrame(1) << QSize(40, 58);
    QTest::newRow("frame 2") << Pictures::emblemFrame(2) << QSize(40, 58);
    QTest::newRow("frame 3") << Pictures::emblemFrame(3) << QSize(40, 58);
    QTest::newRow("banner") << Pictures::banner() << QSize(380, 68);
}

void TestPictures::indexedPictures()
{
    QFETCH(QImage, picture);
    QFETCH(QSize, size);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.format(), QImage::Format_Indexed8);
    QCOMPARE(picture.colorCount(), 256);
}

void TestPictures::framePalette_data()
{
    QTest::addColumn<int>("frame");
    QTest::newRow("eyes open") << 1;
    QTest::newRow("half closed") << 2;
    QTest::newRow("shut") << 3;
}

void TestPictures::framePalette()
{
    QFETCH(int, frame);
    const QImage picture = Pictures::emblemFrame(frame);
    // With index equal to brightness, only entry 255 is pure white, so the white comparisons in
    // the helpers stand for a single index.
    for (int n = 0; n < picture.colorCount(); ++n)
        QCOMPARE(picture.color(n), qRgb(n, n, n));
}

void TestPictures::frameOutline_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("whitesInside");
    QTest::newRow("eyes open: no white inside") << 1 << 0;
    QTest::newRow("half closed: 13 white at the bottom of the eyes") << 2 << 13;
    QTest::newRow("shut: no white inside") << 3 << 0;
}

void TestPictures::frameOutline()
{
    QFETCH(int, frame);
    QFETCH(int, whitesInside);
    const QImage picture = Pictures::emblemFrame(frame);
    const std::vector<bool> outside = background(picture);
    // 637 of the 2320 pixels lie outside, which leaves 1683 for the owl.
    QCOMPARE(int(std::count(outside.begin(), outside.end(), true)), 637);
    // Equal counts could still hide different shapes, so the flags themselves are compared. For
    // frame 1 this compares the picture with itself.
    QVERIFY2(outside == background(Pictures::emblemFrame(1)), "outline differs from frame 1");
    // stacked() takes its left-out colour from this pixel.
    QCOMPARE(picture.pixel(0, picture.height() - 1), PureWhite);
    QCOMPARE(int(whitesInsideFigure(picture).size()), whitesInside);
}

void TestPictures::stackedEmblem()
{
    // Before Image4 has a picture the window shows Image1 to Image3 stacked: frame 3 alone.
    QCOMPARE(stacked({1, 2, 3}), stacked({3}));
    // Without this, the comparison above would also pass if the frames were all alike.
    QVERIFY(stacked({3}) != stacked({1}));
}

void TestPictures::halfClosedWhitesShowFrame3()
{
    // With frame 2 on top of the stack, its white eye pixels are left out and frame 3's
    // black shows through; every other pixel is frame 2's own.
    const QImage frame2 = Pictures::emblemFrame(2);
    // Outside the owl nothing is painted, and the canvas white equals frame 2's own white there,
    // so only the 13 eye pixels can differ.
    const QImage shown = stacked({1, 2, 3, 2});
    const QList<QPoint> whites = whitesInsideFigure(frame2);
    QCOMPARE(whites.size(), 13);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint p(x, y);
            if (whites.contains(p))
                QCOMPARE(shown.pixel(p), qRgb(0, 0, 0));
            else
                QCOMPARE(shown.pixel(p), frame2.pixel(p));
        }
}

void TestPictures::bannerColours()
{
    const QImage banner = Pictures::banner();
    for (int n = 0; n < banner.colorCount(); ++n) {
        const QRgb c = banner.color(n);
        // The mask drops the alpha byte, so a dark red prints as six digits, such as 800000.
        QVERIFY2(isGrey(c) || isRed(c), qPrintable(QStringLiteral("palette entry %1 is #%2")
                                                       .arg(n)
                                                       .arg(c & 0xffffffu, 6, 16, QLatin1Char('0'))));
    }
    for (QPoint corner : {QPoint(0, 0), QPoint(379, 0), QPoint(0, 67), QPoint(379, 67)})
        QCOMPARE(banner.pixel(corner), PureWhite);

    // The logo's ink: solid black, solid dark red and the greys of the shadows.
    int black = 0, darkRed = 0, shadow = 0;
    for (int y = 0; y < banner.height(); ++y)
        for (int x = 0; x < banner.width(); ++x) {
            const QRgb c = banner.pixel(x, y);
            // A true comparison adds 1. The limits keep the three counts apart: shadow greys run
            // from 120 to 240, which shuts out black and the white ground, and dark red needs red
            // above green and blue.
            black += c == qRgb(0, 0, 0);
            darkRed += isRed(c) && qRed(c) <= 160 && qGreen(c) <= 16;
            shadow += isGrey(c) && qRed(c) >= 120 && qRed(c) <= 240;
        }
    QVERIFY2(black > 1000, qPrintable(QString::number(black)));
    QVERIFY2(darkRed > 500, qPrintable(QString::number(darkRed)));
    QVERIFY2(shadow > 200, qPrintable(QString::number(shadow)));
}

void TestPictures::iconSizes_data()
{
    QTest::addColumn<int>("size");
    for (int size : {32, 48, 64, 128, 256})
        QTest::addRow("%d x %d", size, size) << size;
}

void TestPictures::iconSizes()
{
    QFETCH(int, size);
    const QIcon icon = Pictures::programIcon();
    // QIcon can scale a larger picture down to the size asked for, so the size must be listed as
    // available before the pixmap proves anything.
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    const int last = size - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    // The disc behind the torch is opaque.
    QCOMPARE(qAlpha(image.pixel(size * 8 / 32, size * 16 / 32)), 255);
}

void TestPictures::smallIconColours()
{
    const QImage image = Pictures::programIcon().pixmap(QSize(32, 32)).toImage();
    QSet<QRgb> opaque;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = image.pixel(x, y);
            QVERIFY2(qAlpha(c) == 0 || qAlpha(c) == 255, "the mask is all or nothing");
            // Transparent pixels are left out of the set, so they do not use up one of the 16
            // colours.
            if (qAlpha(c) == 255)
                opaque.insert(c);
        }
    QVERIFY2(opaque.size() <= 16, qPrintable(QString::number(opaque.size())));
    // Blue disc, red and yellow flame.
    QVERIFY(opaque.contains(qRgb(0, 0, 255)));
    QVERIFY(opaque.contains(qRgb(255, 0, 0)));
    QVERIFY(opaque.contains(qRgb(255, 255, 0)));
}

void TestPictures::missingPicture_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("named");
    // The numbers lie just below and just above the frames 1 to 3 used elsewhere here.
    QTest::newRow("frame 0") << 0 << QStringLiteral("frame0.pix");
    QTest::newRow("frame 4") << 4 << QStringLiteral("frame4.pix");
}

void TestPictures::missingPicture()
{
    QFETCH(int, frame);
    QFETCH(QString, named);
    try {
        Pictures::emblemFrame(frame);
        // Reached only if the call returns normally; QFAIL then records the failure. The message
        // must name the picture asked for, not merely report an error.
        QFAIL("no failure");
    } catch (const EResourceError &failure) {
        QVERIFY2(failure.message().contains(named), qPrintable(failure.message()));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
