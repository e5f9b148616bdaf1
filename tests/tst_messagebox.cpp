// The real boxes, answered the ways a visitor can: Enter, Esc and the close button.
#include "base/ApplicationTitle.h"
#include "support/ExpectedTexts.h"
#include "support/QuizFixture.h"
#include "support/TestMain.h"
#include "ui/MessageBox.h"
#include "ui/StopIcon.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>

namespace {

// Waits for the next modal box and hands it to the action, as a visitor would answer it.
// A check that fails in the action leaves it at once, and the box is closed here, so the
// test fails at once instead of waiting on a box nobody answers; an action that leaves the
// box open fails the same way. The test then ends with RETURN_IF_FAILED.
void whenBoxOpens(std::function<void(QWidget *)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        const QPointer<QWidget> open(box);
        action(box);
        if (open && open->isVisible()) {
            if (!QTest::currentTestFailed())
                QTest::qFail("the box was left open", __FILE__, __LINE__);
            open->close();
        }
    });
    poll->start();
}

#define RETURN_IF_FAILED()                                                                                             \
    do {                                                                                                               \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// A window of the program in a home of its own, shown and active.
struct ShownWindow
{
    QTemporaryDir home;
    std::unique_ptr<TForm1> form;
    ShownWindow()
    {
        qputenv("HOME", home.path().toLocal8Bit());
        form = std::make_unique<TForm1>();
        form->show();
    }
};

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void answeredBy_data();
    void answeredBy();
    void layout();
    void textFitsTheScreen_data();
    void textFitsTheScreen();
    void centredWithItsFrame();
    void followsTheScreen_data();
    void followsTheScreen();
    void tallTextPagesByKeys();
    void textIsNeverMarkup();
    void errorBox();
    void neverLeftMinimised_data();
    void neverLeftMinimised();
    void activationOnceAcrossABox();
    void emblemBlinksWhileABoxIsOpen();
    void closedBoxGoesAfterTheNextPaint();
    void noTickWhileAHandlerAwaitsTheActivation();
};

namespace {

// The ways a visitor can close a box, all of which count as "OK".
enum class Closing { Enter, Esc, CloseButton, AltF4, ClickOnOk };

// The program file tst_messagebox: the title rule keeps its first character and lowers the rest.
const QString Caption = QStringLiteral("tst_messagebox");

} // namespace

void TestMessageBox::answeredBy_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<QString>("text");
    const QString tall = QStringLiteral("a\n").repeated(16383);
    QTest::newRow("Enter") << Closing::Enter << QStringLiteral("Olá");
    QTest::newRow("Esc") << Closing::Esc << QStringLiteral("Olá");
    QTest::newRow("close button") << Closing::CloseButton << QStringLiteral("Olá");
    QTest::newRow("Alt+F4, with no window manager to take it") << Closing::AltF4 << QStringLiteral("Olá");
    QTest::newRow("click on OK") << Closing::ClickOnOk << QStringLiteral("Olá");
    QTest::newRow("Enter on a box taller than the screen") << Closing::Enter << tall;
    QTest::newRow("click on OK of a box taller than the screen") << Closing::ClickOnOk << tall;
}

void TestMessageBox::answeredBy()
{
    QFETCH(Closing, closing);
    QFETCH(QString, text);
    QString caption;
    whenBoxOpens([&](QWidget *box) {
        caption = box->windowTitle();
        switch (closing) {
        case Closing::Enter: QTest::keyClick(box, Qt::Key_Return); break;
        case Closing::Esc: QTest::keyClick(box, Qt::Key_Escape); break;
        case Closing::CloseButton: box->close(); break;
        case Closing::AltF4: // to the focused "OK", which leaves the key to its box
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_F4, Qt::AltModifier);
            break;
        case Closing::ClickOnOk: QTest::mouseClick(qobject_cast<MessageBox *>(box)->okButton(), Qt::LeftButton); break;
        }
    });
    screenBoxes().showMessage(nullptr, text);
    RETURN_IF_FAILED();
    QCOMPARE(caption, Caption);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestMessageBox::layout()
{
    const QString text = QStringLiteral("palavras ").repeated(45);
    MessageBox box(text);
    const QFontMetrics metrics = box.fontMetrics();
    const int charWidth = metrics.averageCharWidth();
    const int lineHeight = metrics.height();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    QCOMPARE(box.okButton()->text(), QStringLiteral("OK"));
    QVERIFY(box.okButton()->isDefault());
    // 12½ average character widths by 1¾ line heights, to the nearest pixel either way.
    QVERIFY(qAbs(box.okButton()->width() - 12.5 * charWidth) <= 0.5);
    QVERIFY(qAbs(box.okButton()->height() - 1.75 * lineHeight) <= 0.5);
    QCOMPARE(box.height() - box.okButton()->geometry().bottom() - 1, lineHeight);
    // Centred under the text, the text wrapped within half the screen.
    QVERIFY(qAbs(box.okButton()->geometry().center().x() - box.width() / 2) <= 1);
    QVERIFY(box.width() <= screen.width() / 2 + 4 * charWidth);
    QVERIFY(box.okButton()->y() > 3 * lineHeight); // several lines of text above it
    QVERIFY(qAbs((box.pos() + QPoint(box.width() / 2, box.height() / 2) - screen.center()).manhattanLength()) <= 2);
    QVERIFY(box.findChildren<QLabel *>().isEmpty()); // no icon
}

namespace {

// A word of one letter repeated until it is wider than that part of the screen.
QString wordWiderThan(QChar letter, double partOfScreen)
{
    const QFontMetrics metrics(QApplication::font("QDialog"));
    const int width = int(QGuiApplication::primaryScreen()->geometry().width() * partOfScreen);
    QString word(1, letter);
    while (metrics.horizontalAdvance(word) <= width)
        word += letter;
    return word;
}

// The line of the laid-out text that holds the whole of `part`, or none.
bool onOneLine(const QTextLayout &layout, const QString &shown, const QString &part)
{
    const int start = int(shown.indexOf(part));
    if (start < 0)
        return false;
    const QTextLine line = layout.lineForTextPosition(start);
    return line.isValid() && line.textStart() <= start && start + part.size() <= line.textStart() + line.textLength();
}

} // namespace

// Words wrap to half the screen; a longer word widens the box and is shown whole; only a
// word wider than the screen is broken; a text taller than the screen scrolls. Whatever
// the text, nothing is cut off at the side, the box and its "OK" stay on the screen, and
// Enter closes it.
void TestMessageBox::textFitsTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wholeOnALine"); // empty: nothing to look for
    QTest::addColumn<bool>("widerThanHalf");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("words wrap at half the screen") << Expected::greeting("Ana") << "" << false << false;
    const QString wide = wordWiderThan(u'W', 0.6);
    QTest::newRow("a word wider than half the screen") << Expected::greeting(wide) << wide << true << false;
    const QString wideZ = wordWiderThan(u'Z', 0.55);
    QTest::newRow("two words wider than half the screen")
        << Expected::greeting(wide + u' ' + wideZ) << wideZ << true << false;
    QTest::newRow("a word of 3000 letters") << Expected::greeting(QString(3000, u'a')) << "" << true << false;
    QTest::newRow("a name of 40000 characters") << Expected::greeting(QString(40000, u'x')) << "" << true << true;
    QTest::newRow("a name with tabs") << Expected::greeting("Ana\tMaria\t\tSilva") << "Maria" << false << false;
    QString lines;
    for (int i = 0; i < 16383; ++i)
        lines += QStringLiteral("a\n");
    QTest::newRow("16383 lines") << Expected::greeting(lines) << "" << false << true;
    QTest::newRow("16383 words") << Expected::greeting(QStringLiteral("a ").repeated(16383)) << "" << false << true;
    QTest::newRow("line breaks of every kind") << Expected::greeting("Ana\r\nMaria\rJo\nSilva") << "Maria" << false << false;
}

void TestMessageBox::textFitsTheScreen()
{
    QFETCH(QString, text);
    QFETCH(QString, wholeOnALine);
    QFETCH(bool, widerThanHalf);
    QFETCH(bool, scrolls);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect box, ok;
    bool allLinesInside = true, partOnOneLine = false, barShown = false;
    int textWidth = 0;
    whenBoxOpens([&](QWidget *widget) {
        auto *shown = qobject_cast<MessageBox *>(widget);
        QVERIFY(shown);
        box = shown->frameGeometry();
        ok = QRect(shown->okButton()->mapTo(shown, QPoint()), shown->okButton()->size()).translated(box.topLeft());
        MessageText *message = shown->messageText();
        textWidth = message->width() - (message->scrollBar() ? message->scrollBar()->width() : 0);
        barShown = message->scrollBar() && message->scrollBar()->isVisible();
        const QTextLayout &layout = message->layout();
        for (int i = 0; i < layout.lineCount(); ++i)
            allLinesInside = allLinesInside && layout.lineAt(i).naturalTextWidth() <= textWidth;
        if (!wholeOnALine.isEmpty())
            partOnOneLine = onOneLine(layout, layout.text(), wholeOnALine);
        QTest::keyClick(widget, Qt::Key_Return);
    });
    screenBoxes().showMessage(nullptr, text);
    RETURN_IF_FAILED();
    QCOMPARE(QApplication::activeModalWidget(), nullptr); // Enter closed it
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    QVERIFY(box.contains(ok));
    QVERIFY2(allLinesInside, "a line is wider than the text's room");
    QCOMPARE(textWidth > screen.width() / 2, widerThanHalf);
    QCOMPARE(barShown, scrolls);
    if (!wholeOnALine.isEmpty())
        QVERIFY2(partOnOneLine, "the word is broken");
}

// Under a window manager the whole box, frame and caption bar included, is centred, and a
// tall text leaves room for them.
void TestMessageBox::centredWithItsFrame()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QMargins frame(1, 1, 24, 5);
    for (const QString &text : {QStringLiteral("Olá"), QStringLiteral("a\n").repeated(5000)}) {
        MessageBox box(text);
        box.fitToScreen(screen, frame);
        const QRect outer(box.pos(), box.size().grownBy(frame));
        QVERIFY(qAbs(outer.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(outer.center().y() - screen.center().y()) <= 1);
        QVERIFY(screen.contains(outer));
    }
}

// A screen of another size, or another screen: the text is wrapped again to half its width,
// and the box, its "OK" with it, lies whole on it and centred.
void TestMessageBox::followsTheScreen_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("smaller") << QRect(0, 0, 800, 600);
    QTest::newRow("much smaller") << QRect(0, 0, 320, 240);
    QTest::newRow("larger") << QRect(0, 0, 2560, 1440);
    QTest::newRow("a second screen to the right") << QRect(1280, 0, 640, 480);
}

void TestMessageBox::followsTheScreen()
{
    QFETCH(QRect, screen);
    const QMargins frame(1, 24, 1, 5);
    MessageBox box(Expected::greeting("Ana"));
    box.fitToScreen(screen, frame);
    const QRect outer(box.pos(), box.size().grownBy(frame));
    QVERIFY2(screen.contains(outer), qPrintable(QStringLiteral("box %1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
    QVERIFY(qAbs(outer.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(outer.center().y() - screen.center().y()) <= 1);
    const QRect ok(box.okButton()->mapTo(&box, QPoint()) + box.pos(), box.okButton()->size());
    QVERIFY(screen.contains(ok));
    const QTextLayout &layout = box.messageText()->layout();
    const int charWidth = box.fontMetrics().averageCharWidth();
    for (int i = 0; i < layout.lineCount(); ++i)
        QVERIFY(layout.lineAt(i).naturalTextWidth() <= std::max(screen.width() / 2, 10 * charWidth));
    QVERIFY(layout.lineCount() > 1); // the greeting takes more than one line at half of any of these
}

// "OK" keeps the keyboard; Page Down, Page Up, End and Home page through a tall text.
void TestMessageBox::tallTextPagesByKeys()
{
    MessageBox box(QStringLiteral("a\n").repeated(5000));
    box.show();
    box.okButton()->setFocus();
    QScrollBar *bar = box.messageText()->scrollBar();
    QVERIFY(bar);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(box.okButton(), Qt::Key_PageDown);
    QCOMPARE(bar->value(), bar->pageStep());
    QTest::keyClick(box.okButton(), Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(box.okButton(), Qt::Key_PageUp);
    QCOMPARE(bar->value(), bar->maximum() - bar->pageStep());
    QTest::keyClick(box.okButton(), Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(box.focusWidget(), box.okButton());
    QCOMPARE(bar->pageStep() % box.fontMetrics().height(), 0); // whole lines in sight
}

void TestMessageBox::textIsNeverMarkup()
{
    const QString text = QStringLiteral("<b>Ana</b> <img src=/etc/hostname> & Jo&&ão");
    MessageBox box(text);
    QStringList names;
    for (QWidget *child : box.findChildren<QWidget *>())
        names << child->accessibleName();
    QVERIFY2(names.contains(QStringLiteral("<b>Ana</b> <img src=/etc/hostname>  Jo&ão")), qPrintable(names.join('|')));
}

// The error box keeps its text, caption and stop icon, and is placed as every box is: at the
// centre of the screen, not over the window beneath.
void TestMessageBox::errorBox()
{
    ShownWindow shown;
    shown.form->move(300, 200);
    QVERIFY(QTest::qWaitForWindowExposed(shown.form.get()));
    QString text, caption;
    QImage icon;
    QRect placed;
    whenBoxOpens([&](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        QVERIFY(message);
        text = message->text();
        caption = message->windowTitle();
        icon = message->iconPixmap().toImage();
        placed = message->frameGeometry();
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QTest::keyClick(box, Qt::Key_Return);
    });
    screenBoxes().showError(shown.form.get(), QStringLiteral("Cannot open file c:\\zarvento\\Exer.txt."));
    RETURN_IF_FAILED();
    QCOMPARE(text, QStringLiteral("Cannot open file c:\\zarvento\\Exer.txt."));
    QCOMPARE(caption, Caption);
    // The stop icon, the program's own: none is looked up in the icon themes.
    QVERIFY(!icon.isNull());
    QCOMPARE(icon, stopIcon(icon.width()).toImage());
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QVERIFY2((placed.center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centred at %1,%2, the screen's centre is %3,%4")
                            .arg(placed.center().x()).arg(placed.center().y()).arg(centre.x()).arg(centre.y())));
}

// A window manager may minimise a box, or the window beneath it with the box, though the box
// asks for no minimise: while the box is open, both come back at once, and "OK" still closes it.
void TestMessageBox::neverLeftMinimised_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<bool>("windowBeneath");
    QTest::newRow("a message box minimised") << false << false;
    QTest::newRow("the window beneath a message box minimised") << false << true;
    QTest::newRow("an error box minimised") << true << false;
    QTest::newRow("the window beneath an error box minimised") << true << true;
}

void TestMessageBox::neverLeftMinimised()
{
    QFETCH(bool, errorBox);
    QFETCH(bool, windowBeneath);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    bool cameBack = false;
    whenBoxOpens([&](QWidget *box) {
        QWidget *minimised = windowBeneath ? static_cast<QWidget *>(&form) : box;
        minimised->showMinimized();
        cameBack = QTest::qWaitFor([&] { return !box->isMinimized() && !form.isMinimized() && box->isVisible(); });
        QTest::keyClick(box, Qt::Key_Return);
    });
    if (errorBox)
        screenBoxes().showError(&form, QStringLiteral("Cannot open file c:\\zarvento\\Exer.txt."));
    else
        screenBoxes().showMessage(&form, QStringLiteral("Olá"));
    RETURN_IF_FAILED();
    QVERIFY(cameBack);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!form.isMinimized());
}

// Closing a box is no activation of the window: the set-up does not run again, and the
// focus is back on the button that was pressed.
void TestMessageBox::activationOnceAcrossABox()
{
    ShownWindow shown;
    TForm1 &form = *shown.form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.state.Argumento, 1);
    QCOMPARE(QApplication::focusWidget(), form.Registro);
    form.state.Argumento = 4;
    whenBoxOpens([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
    screenBoxes().showMessage(&form, QStringLiteral("Olá"));
    RETURN_IF_FAILED();
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(form.state.Argumento, 4);
    QCOMPARE(QApplication::focusWidget(), form.Registro);
}

void TestMessageBox::emblemBlinksWhileABoxIsOpen()
{
    ShownWindow shown;
    TForm1 &form = *shown.form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    int quadroWhenOpened = -1;
    bool advanced = false;
    whenBoxOpens([&](QWidget *box) {
        quadroWhenOpened = form.state.Quadro;
        QTRY_VERIFY_WITH_TIMEOUT(form.state.Quadro != quadroWhenOpened, 3000);
        advanced = true;
        box->close();
    });
    screenBoxes().showMessage(&form, QStringLiteral("Olá"));
    RETURN_IF_FAILED();
    QVERIFY(advanced);
}

namespace {

// Calls `painted` each time `widget` paints.
class PaintWatch final : public QObject
{
public:
    PaintWatch(QWidget *widget, std::function<void()> painted) : m_painted(std::move(painted))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted();
        return false;
    }

private:
    std::function<void()> m_painted;
};

} // namespace

// A closed box is taken down only once what the handler changed after it has been painted,
// and then it is gone: a day of visitors leaves no windows behind.
void TestMessageBox::closedBoxGoesAfterTheNextPaint()
{
    ShownWindow shown;
    TForm1 &form = *shown.form;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPointer<QWidget> closed;
    whenBoxOpens([&](QWidget *box) {
        closed = box;
        QTest::keyClick(box, Qt::Key_Return);
    });
    screenBoxes().showMessage(&form, QStringLiteral("Olá"));
    RETURN_IF_FAILED();
    QVERIFY(closed);
    QVERIFY(!closed->isVisible());

    QList<bool> boxThereAtPaint;
    PaintWatch watch(form.Label7, [&] { boxThereAtPaint << !closed.isNull(); });
    form.Label7->setText(QStringLiteral("Outro texto"));
    QTRY_VERIFY(closed.isNull());
    QVERIFY(!boxThereAtPaint.isEmpty());
    QVERIFY(boxThereAtPaint.first());
}

namespace {

// Calls `activated` each time `window` is activated.
class ActivationSpy final : public QObject
{
public:
    ActivationSpy(QWidget *window, std::function<void()> activated) : m_activated(std::move(activated))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            m_activated();
        return false;
    }

private:
    std::function<void()> m_activated;
};

} // namespace

// A handler that goes on after a box waits for the window's activation before it changes the
// screen. The owl's second passes just as that activation comes: its tick waits for the
// handler's end, and comes then, once.
void TestMessageBox::noTickWhileAHandlerAwaitsTheActivation()
{
    MockClock clock; // before the window, whose owl then ticks on it
    ShownWindow shown;
    TForm1 &form = *shown.form;
    QDir(shown.home.path()).mkpath(QStringLiteral("zarvento"));
    QFile file(shown.home.path() + QStringLiteral("/zarvento/Exer.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QuizFixture::numberedLines(21)) > 0);
    file.close();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.Registro, Qt::LeftButton);
    QTest::keyClicks(form.Edit1, QStringLiteral("Ana"));
    const int quadro = form.state.Quadro;

    bool inHandler = false;
    bool awaited = false; // the activation came while the handler waited for it
    QList<bool> ticks;    // for each tick, whether the handler was running
    QObject::connect(form.Timer1, &Timer::timeout, &form, [&] { ticks << inHandler; });
    ActivationSpy spy(&form, [&] {
        if (!inHandler || QApplication::activeModalWidget() || awaited)
            return;
        awaited = true;
        clock.advance(1000);
    });
    whenBoxOpens([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    inHandler = true;
    QTest::mouseClick(form.Iniciar, Qt::LeftButton); // the greeting, then the question screen
    inHandler = false;
    RETURN_IF_FAILED();
    QVERIFY2(awaited, "the handler never waited for the activation: the test shows nothing");
    QCOMPARE(form.Label6->text(), QuizFixture::line(1)); // the handler ran to its end
    QCOMPARE(ticks, QList<bool>());
    QTRY_COMPARE(ticks, QList<bool>({false}));
    QCOMPARE(form.state.Quadro, quadro % 3 + 1);
}

ZARVENTO_WIDGET_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
