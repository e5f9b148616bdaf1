// The blinking owl: which frame each tick shows, and what the four stacked images look
// like on the window for each picture Image4 can hold.
#include "support/QuizFixture.h"
#include "support/TestMain.h"
#include "ui/Pictures.h"
#include "ui/TImage.h"

#include <optional>

class TestEmblem : public QObject
{
    Q_OBJECT
private slots:
    void init() { fx = std::make_unique<QuizFixture>(); }
    void cleanup() { fx.reset(); }
    void tick_data();
    void tick();
    void cycle();
    void oneFrameASecond();
    void heldTicks_data();
    void heldTicks();
    void composedEmblem_data();
    void composedEmblem();
    void opaqueCopyDrawsEveryPixel();

private:
    QImage emblemOnScreen() const;
    std::unique_ptr<QuizFixture> fx;
};

void TestEmblem::tick_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<int>("frameShown"); // 0: Image4 keeps no picture
    QTest::addColumn<int>("quadroAfter");
    QTest::newRow("before the first activation") << 0 << 0 << 1;
    QTest::newRow("eyes open") << 1 << 1 << 2;
    QTest::newRow("half closed") << 2 << 2 << 3;
    QTest::newRow("shut, then open again") << 3 << 3 << 1;
}

void TestEmblem::tick()
{
    QFETCH(int, quadro);
    QFETCH(int, frameShown);
    QFETCH(int, quadroAfter);
    TForm1 &form = *fx->form;
    form.Timer1->stop();
    form.state.Quadro = quadro;
    form.Timer1Timer(form.Timer1);
    QCOMPARE(form.state.Quadro, quadroAfter);
    if (frameShown == 0) {
        QVERIFY(form.Image4->picture().isNull());
        QCOMPARE(form.Image4->size(), QSize(105, 105));
    } else {
        QCOMPARE(form.Image4->picture(), Pictures::emblemFrame(frameShown));
        QCOMPARE(form.Image4->geometry(), form.Image1->geometry());
    }
}

// The reset's Quadro = 1 shows frame 1 at the next tick, whatever was on display.
void TestEmblem::cycle()
{
    TForm1 &form = *fx->form;
    form.Timer1->stop();
    QList<int> shown;
    auto tickAndSee = [&] {
        form.Timer1Timer(form.Timer1);
        for (int n = 1; n <= 3; ++n) {
            if (form.Image4->picture() == Pictures::emblemFrame(n))
                shown << n;
        }
    };
    for (int i = 0; i < 5; ++i)
        tickAndSee();
    form.state.Quadro = 1;
    tickAndSee();
    QCOMPARE(shown, QList<int>({1, 2, 3, 1, 2, 1}));
}

// The owl's clock, stepped: nothing changes before a second is up, then one frame a second.
void TestEmblem::oneFrameASecond()
{
    TForm1 &form = *fx->form;
    form.state.Quadro = 1;
    fx->clock.advance(999);
    QCOMPARE(form.state.Quadro, 1);
    fx->clock.advance(1);
    QCOMPARE(form.state.Quadro, 2);
    QCOMPARE(form.Image4->picture(), Pictures::emblemFrame(1));
    fx->clock.advance(1000);
    QCOMPARE(form.state.Quadro, 3);
    QCOMPARE(form.Image4->picture(), Pictures::emblemFrame(2));
}

// While the timers are held (a handler waits for the window's activation), the owl's time
// comes and goes without a tick; one tick is due afterwards, from the event loop, not from
// the end of the hold, which lies inside the handler.
void TestEmblem::heldTicks_data()
{
    QTest::addColumn<int>("heldFor"); // ms of the owl's clock
    QTest::addColumn<bool>("nested");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("ticksAfter");
    QTest::newRow("less than a second") << 999 << false << false << 0;
    QTest::newRow("a second") << 1000 << false << false << 1;
    QTest::newRow("three seconds: one tick, not three") << 3000 << false << false << 1;
    QTest::newRow("within another hold") << 1000 << true << false << 1;
    QTest::newRow("the timer stopped meanwhile") << 1000 << false << true << 0;
}

void TestEmblem::heldTicks()
{
    QFETCH(int, heldFor);
    QFETCH(bool, nested);
    QFETCH(bool, stopped);
    QFETCH(int, ticksAfter);
    TForm1 &form = *fx->form;
    const int quadro = form.state.Quadro;
    int ticks = 0;
    connect(form.Timer1, &Timer::timeout, this, [&] { ++ticks; });
    {
        const TimerHold outer;
        {
            std::optional<TimerHold> inner;
            if (nested)
                inner.emplace();
            fx->clock.advance(heldFor);
            if (stopped)
                form.Timer1->stop();
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ticks, 0);
    }
    QCOMPARE(ticks, 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ticks, ticksAfter);
    QCOMPARE(form.state.Quadro, ticksAfter ? quadro % 3 + 1 : quadro);
    // Unheld, the owl keeps its seconds: the next tick comes at the next whole second.
    if (!stopped) {
        fx->clock.advance(1000 - heldFor % 1000 - 1);
        QCOMPARE(ticks, ticksAfter);
        fx->clock.advance(1);
        QCOMPARE(ticks, ticksAfter + 1);
    }
}

QImage TestEmblem::emblemOnScreen() const
{
    QWidget *canvas = fx->form->scrollArea()->widget();
    return canvas->grab(fx->form->Image1->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

void TestEmblem::composedEmblem_data()
{
    QTest::addColumn<int>("held"); // what Image4 holds: 0 for nothing
    QTest::addColumn<int>("looksLike");
    QTest::addColumn<int>("pixelsThatDiffer");
    QTest::newRow("no picture: eyes shut") << 0 << 3 << 0;
    QTest::newRow("frame 1 exactly") << 1 << 1 << 0;
    QTest::newRow("frame 2 but its 13 white pixels") << 2 << 2 << 13;
    QTest::newRow("frame 3") << 3 << 3 << 0;
}

void TestEmblem::composedEmblem()
{
    QFETCH(int, held);
    QFETCH(int, looksLike);
    QFETCH(int, pixelsThatDiffer);
    TForm1 &form = *fx->form;
    form.Timer1->stop();
    if (held != 0) {
        form.state.Quadro = held;
        form.Timer1Timer(form.Timer1);
    }

    const QImage seen = emblemOnScreen();
    const QImage frame = Pictures::emblemFrame(looksLike).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(seen.size(), frame.size());
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (seen.pixel(x, y) == frame.pixel(x, y))
                continue;
            ++differing;
            // The only difference allowed: frame 2's pure white seen as frame 3's black.
            QCOMPARE(frame.pixel(x, y), qRgb(255, 255, 255));
            QCOMPARE(seen.pixel(x, y), qRgb(0, 0, 0));
        }
    }
    QCOMPARE(differing, pixelsThatDiffer);
}

// An image that takes a transparent image's picture but is opaque itself must not take
// that image's pixels as drawn, with their transparent colour cleared.
void TestEmblem::opaqueCopyDrawsEveryPixel()
{
    TImage opaque;
    opaque.setPicture(*fx->form->Image1);
    const QImage frame = Pictures::emblemFrame(1).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(opaque.size(), frame.size());
    QCOMPARE(opaque.grab().toImage().convertToFormat(QImage::Format_RGB32), frame);
}

ZARVENTO_WIDGET_TEST_MAIN(TestEmblem)
#include "tst_emblem.moc"
