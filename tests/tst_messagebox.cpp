// The real boxes, answered the ways a visitor can: Enter, Esc and the close button.
#include "base/ApplicationTitle.h"
#include "support/QuizFixture.h"
#include "support/TestMain.h"
#include "ui/MessageBox.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

// Waits for the next modal box and hands it to the action, as a visitor would answer it.
void whenBoxOpens(std::function<void(QWidget *)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(box);
        }
    });
    poll->start();
}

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
    void textIsNeverMarkup();
    void errorBox();
    void activationOnceAcrossABox();
    void emblemBlinksWhileABoxIsOpen();
};

void TestMessageBox::answeredBy_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Enter") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close button") << 2;
}

void TestMessageBox::answeredBy()
{
    QFETCH(int, way);
    QString caption;
    whenBoxOpens([&](QWidget *box) {
        caption = box->windowTitle();
        switch (way) {
        case 0: QTest::keyClick(box, Qt::Key_Return); break;
        case 1: QTest::keyClick(box, Qt::Key_Escape); break;
        default: box->close(); break;
        }
    });
    screenBoxes().showMessage(nullptr, QStringLiteral("Olá"));
    QCOMPARE(caption, applicationTitle());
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
    QCOMPARE(box.okButton()->width(), (25 * charWidth + 1) / 2);
    QCOMPARE(box.okButton()->height(), (7 * lineHeight + 2) / 4);
    QCOMPARE(box.height() - box.okButton()->geometry().bottom() - 1, lineHeight);
    // Centred under the text, the text wrapped within half the screen.
    QVERIFY(qAbs(box.okButton()->geometry().center().x() - box.width() / 2) <= 1);
    QVERIFY(box.width() <= screen.width() / 2 + 4 * charWidth);
    QVERIFY(box.okButton()->y() > 3 * lineHeight); // several lines of text above it
    QVERIFY(qAbs((box.pos() + QPoint(box.width() / 2, box.height() / 2) - screen.center()).manhattanLength()) <= 2);
    QVERIFY(box.findChildren<QLabel *>().isEmpty()); // no icon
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

void TestMessageBox::errorBox()
{
    QString text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenBoxOpens([&](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        QVERIFY(message);
        text = message->text();
        caption = message->windowTitle();
        icon = message->icon();
        QCOMPARE(message->textFormat(), Qt::PlainText);
        QTest::keyClick(box, Qt::Key_Return);
    });
    screenBoxes().showError(nullptr, QStringLiteral("Cannot open file c:\\zarvento\\Exer.txt."));
    QCOMPARE(text, QStringLiteral("Cannot open file c:\\zarvento\\Exer.txt."));
    QCOMPARE(caption, applicationTitle());
    QCOMPARE(icon, QMessageBox::Critical);
}

// Closing a box is no activation of the window: the set-up does not run again, and the
// focus is back on the button that was pressed.
void TestMessageBox::activationOnceAcrossABox()
{
    ShownWindow shown;
    TForm1 &form = *shown.form;
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.Argumento, 1);
    QCOMPARE(QApplication::focusWidget(), form.Registro);
    form.Argumento = 4;
    whenBoxOpens([](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); });
    screenBoxes().showMessage(&form, QStringLiteral("Olá"));
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QCOMPARE(form.Argumento, 4);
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
        quadroWhenOpened = form.Quadro;
        QTRY_VERIFY_WITH_TIMEOUT(form.Quadro != quadroWhenOpened, 3000);
        advanced = true;
        box->close();
    });
    screenBoxes().showMessage(&form, QStringLiteral("Olá"));
    QVERIFY(advanced);
}

ZARVENTO_WIDGET_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
