// When the window cannot be built, start-up shows the "Application Error" box and the
// program ends with exit code 1; its loop never runs.
#include "base/Failure.h"
#include "app/Startup.h"
#include "window/TForm1.h"
#include "ui/StopIcon.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Checks the text of the start-up error box, then a whole failed start. The second test hands
// Startup::run a window factory that throws, and a timer set just before the throw looks at the
// box from inside its own event loop. What it sees is copied into locals and compared after run
// has returned.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void failureText_data();
    void failureText();
    void windowThatCannotBeBuilt();
};

void TestStartup::failureText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("full stop added")
        << "Error reading Timer1.OnTimer: Not enough timers available"
        << "Exception EReadError in module zarvento at 0045A3B2.\n"
           "Error reading Timer1.OnTimer: Not enough timers available.";
    QTest::newRow("full stop kept") << "Done." << "Exception EReadError in module zarvento at 0045A3B2.\nDone.";
    // The error box's rule: an end that sorts at or before "." takes none.
    QTest::newRow("closing bracket kept") << "Out of timers (16)"
                                          << "Exception EReadError in module zarvento at 0045A3B2.\nOut of timers (16)";
}

void TestStartup::failureText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    // The address is wider than 32 bits on purpose: the text shows its low eight hexadecimal
    // digits, so 0x10045a3b2 reads 0045A3B2.
    QCOMPARE(Startup::failureText(QStringLiteral("EReadError"), QStringLiteral("zarvento"), 0x10045a3b2, message), text);
}

void TestStartup::windowThatCannotBeBuilt()
{
    QString caption, text;
    QImage icon, stop;
    bool loopRan = false;
    auto failingWindow = [&]() -> std::unique_ptr<TForm1> {
        // Queued before the throw, this fires in whichever event loop runs first. That is the
        // box's loop if the box is shown; otherwise it is the program's loop, which exit(0) then
        // ends so that the test fails instead of hanging.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                text = box->text();
                icon = box->iconPixmap().toImage();
                // Drawn here because a QPixmap needs a living application object; the QImage
                // copies can outlive it.
                stop = stopIcon(icon.width()).toImage();
                box->accept();
            } else {
                loopRan = true;
                QApplication::exit(0);
            }
        });
        throw EReadError(QStringLiteral("Error reading Timer1.OnTimer: Not enough timers available"));
    };
    char name[] = "tst_startup";
    char *argv[] = {name, nullptr};
    const int code = Startup::run(1, argv, failingWindow);
    QCOMPARE(code, 1);
    QVERIFY(!loopRan);
    QCOMPARE(caption, QStringLiteral("Application Error"));
    // The stop icon, the program's own: none is looked up in the icon themes.
    QVERIFY(!icon.isNull());
    QCOMPARE(icon, stop);
    // The address differs from run to run, so just its form is checked.
    const QRegularExpression pattern(QStringLiteral(
        "^Exception EReadError in module tst_startup at [0-9A-F]{8}\\.\\n"
        "Error reading Timer1\\.OnTimer: Not enough timers available\\.$"));
    QVERIFY2(pattern.match(text).hasMatch(), qPrintable(text));
}

// Startup::run needs to create the application object itself, and there may be one at a time, so
// this main makes none.
QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
