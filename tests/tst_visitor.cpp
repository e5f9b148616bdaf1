// The visitor's road through the real window, with the boxes recorded: registration,
// five answers, the result and the return to the title screen, and the ways it can fail.
#include "quiz/AnswerKey.h"
#include "support/ExpectedTexts.h"
#include "support/QuizFixture.h"
#include "support/StalledFileSystem.h"
#include "support/StderrCapture.h"
#include "support/WaitClock.h"
#include "support/TestMain.h"
#include "ui/Pictures.h"

#include <QMouseEvent>

// The program file tst_visitor: the title rule keeps its first character and lowers the rest.
const QString BoxRecorder::ExpectedCaption = QStringLiteral("tst_visitor");

using Box = BoxRecorder::Box;
using Answers = QList<Answer>;
Q_DECLARE_METATYPE(Answers)

namespace
{

// The boxes of argument n's answer, for a name shown as it is typed.
Box feedbackBox(int n, Answer pressed, const QString &name)
{
    return BoxRecorder::message(Expected::feedback(n, pressed == Answer::Correto, name));
}

Box resultBox(int total, const QString &name)
{
    return BoxRecorder::message(Expected::result(total, name));
}

int pointsOf(int n, Answer pressed)
{
    return (pressed == Answer::Correto) == Expected::CorretoIsRight[n - 1] ? 20 : 0;
}

TButton *buttonFor(TForm1 &form, Answer answer)
{
    return answer == Answer::Correto ? form.correto : form.Incorreto;
}

QList<TColor> colors(std::initializer_list<TLabel *> labels)
{
    QList<TColor> result;
    for (TLabel *label : labels)
        result << label->fontColor();
    return result;
}

// The colours the labels' texts are drawn in, as "#rrggbb".
QStringList drawnColours(std::initializer_list<TLabel *> labels)
{
    QStringList result;
    for (TLabel *label : labels)
        result << QColor(QuizFixture::drawnTextColour(label)).name();
    return result;
}

QStringList texts(std::initializer_list<TLabel *> labels)
{
    QStringList result;
    for (TLabel *label : labels)
        result << label->text();
    return result;
}

// A mouse click, which gives the button the focus as it presses it.
void press(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestVisitor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeRoad_data();
    void wholeRoad();
    void twoVisitorsInARow();
    void emptyNameIsRefused();
    void namesAreKeptAsTyped_data();
    void namesAreKeptAsTyped();
    void fileMissingAtRegistration();
    void fileRemovedDuringTheTest();
    void fileWithTooFewLines();
    void fileChangedBetweenAnswers();
    void fileSystemThatDoesNotAnswer();
    void clickDuringALoadIsTakenAfterIt();
    void noClickWhileAHandlerRuns();
    void keyboardOnly();

private:
    void registerVisitor(const QString &name);
    std::unique_ptr<QuizFixture> fx;
};

void TestVisitor::init()
{
    fx = std::make_unique<QuizFixture>();
    QCOMPARE(fx->form->state.Argumento, 1); // the first activation has run
}

void TestVisitor::cleanup()
{
    QVERIFY2(fx->boxes.allShown(), "a box that was expected never came");
    fx.reset();
}

// From the title screen to argument 1 on the screen.
void TestVisitor::registerVisitor(const QString &name)
{
    TForm1 &form = *fx->form;
    press(form.Registro);
    QCOMPARE(fx->visibleControls(), RegistrationScreen);
    QCOMPARE(texts({ form.Label2, form.Label3 }),
        QStringList({ "Para fazer o teste, é preciso fazer um registro.", "Digite abaixo o seu primeiro nome:" }));
    QCOMPARE(fx->focusedControl(), QStringLiteral("Edit1"));
    QVERIFY(form.Edit1->text().isEmpty());

    form.Edit1->insert(name); // keyClicks cannot type letters outside Latin-1
    fx->boxes.expect(BoxRecorder::message(Expected::greeting(name)));
    fx->boxes.whileOpen = [&](const Box &) {
        // The registration screen stays as it was behind the greeting.
        QCOMPARE(fx->visibleControls(), RegistrationScreen);
    };
    press(form.Iniciar);
    fx->boxes.whileOpen = nullptr;
    QCOMPARE(form.state.Nome, name);
}

void TestVisitor::wholeRoad_data()
{
    using enum Answer;
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("total");
    QTest::newRow("all right") << Answers { Incorreto, Correto, Incorreto, Incorreto, Correto } << 100;
    QTest::newRow("all wrong") << Answers { Correto, Incorreto, Correto, Correto, Incorreto } << 0;
    QTest::newRow("only the fifth right") << Answers { Correto, Incorreto, Correto, Correto, Correto } << 20;
    QTest::newRow("all but the fifth right") << Answers { Incorreto, Correto, Incorreto, Incorreto, Incorreto } << 80;
    QTest::newRow("three right") << Answers { Incorreto, Incorreto, Incorreto, Correto, Correto } << 60;
}

void TestVisitor::wholeRoad()
{
    QFETCH(Answers, answers);
    QFETCH(int, total);
    TForm1 &form = *fx->form;
    const QString name = QStringLiteral("Ana");
    registerVisitor(name);

    QCOMPARE(fx->visibleControls(), QuestionScreen);
    QCOMPARE(texts({ form.Label6, form.Label1, form.Label2, form.Label3, form.Label4, form.Label5 }),
        QStringList({ fx->line(1), "Ana, considere o argumento abaixo:", fx->line(2), fx->line(3), fx->line(4),
            "Este argumento é correto ou não?" }));
    QCOMPARE(drawnColours({ form.Label2, form.Label3, form.Label4, form.Label6 }), QStringList(4, "#008000"));
    QCOMPARE(drawnColours({ form.Label1, form.Label5 }), QStringList(2, "#000000"));
    QCOMPARE(colors({ form.Label1, form.Label5 }), QList<TColor>(2, TColor::clWindowText));
    QCOMPARE(fx->focusedControl(), QString()); // the hidden Iniciar gave the focus up

    for (int n = 1; n <= 4; ++n) {
        const Answer pressed = answers[n - 1];
        const QStringList argumentN
            = { fx->line(4 * n - 3), fx->line(4 * n - 2), fx->line(4 * n - 1), fx->line(4 * n) };
        fx->boxes.expect(feedbackBox(n, pressed, name));
        fx->boxes.whileOpen = [&](const Box &) {
            // The argument just answered stays on the screen while its feedback is open.
            QCOMPARE(texts({ form.Label6, form.Label2, form.Label3, form.Label4 }), argumentN);
            QCOMPARE(form.state.Argumento, n);
        };
        press(buttonFor(form, pressed));
        fx->boxes.whileOpen = nullptr;

        QCOMPARE(form.state.nota(n), pointsOf(n, pressed));
        QCOMPARE(form.state.Argumento, n + 1);
        QCOMPARE(texts({ form.Label6, form.Label2, form.Label3, form.Label4 }),
            QStringList({ fx->line(4 * n + 1), fx->line(4 * n + 2), fx->line(4 * n + 3), fx->line(4 * n + 4) }));
        QCOMPARE(drawnColours({ form.Label2, form.Label3, form.Label4, form.Label6 }),
            QStringList(4, Expected::ArgumentColour[n]));
        QCOMPARE(form.Label1->text(), QStringLiteral("Ana, considere o argumento abaixo:"));
        QCOMPARE(fx->visibleControls(), QuestionScreen);
        QCOMPARE(fx->focusedControl(), buttonFor(form, pressed)->objectName()); // the pressed button keeps it
    }

    const Answer last = answers[4];
    fx->boxes.expect(feedbackBox(5, last, name));
    fx->boxes.expect(resultBox(total, name));
    QList<int> quadroBehindBoxes;
    fx->boxes.whileOpen = [&](const Box &) {
        QCOMPARE(fx->visibleControls(), QuestionScreen);
        fx->clock.advance(1000); // the owl blinks on behind each box
        quadroBehindBoxes << form.state.Quadro;
    };
    press(buttonFor(form, last));
    fx->boxes.whileOpen = nullptr;

    QCOMPARE(form.state.Total, total);
    QCOMPARE(form.state.Nota5, pointsOf(5, last));
    QCOMPARE(fx->visibleControls(), TitleScreen);
    QVERIFY(form.Image5->isVisible());
    QCOMPARE(form.state.Argumento, 1);
    // The ticks behind the two boxes moved the owl on; the reset starts it again with its
    // eyes open.
    QCOMPARE(quadroBehindBoxes, QList<int>({ 2, 3 }));
    QCOMPARE(form.state.Quadro, 1);
    fx->clock.advance(1000);
    QCOMPARE(form.Image4->picture(), Pictures::emblemFrame(1));
    QCOMPARE(form.state.Nome, name);
    QVERIFY(form.Edit1->text().isEmpty());
    QCOMPARE(
        colors({ form.Label1, form.Label2, form.Label3, form.Label4, form.Label6 }), QList<TColor>(5, TColor::clBlack));
    QCOMPARE(form.Label5->fontColor(), TColor::clWindowText);
    QCOMPARE(fx->focusedControl(), QString());
}

void TestVisitor::twoVisitorsInARow()
{
    using enum Answer;
    TForm1 &form = *fx->form;
    const struct {
        QString name;
        Answers answers;
        int total;
    } visitors[] = { { "Ana", { Incorreto, Correto, Incorreto, Incorreto, Correto }, 100 },
        { "bruno", { Correto, Correto, Correto, Correto, Incorreto }, 20 } };
    for (const auto &visitor : visitors) {
        registerVisitor(visitor.name);
        for (int n = 1; n <= 5; ++n) {
            fx->boxes.expect(feedbackBox(n, visitor.answers[n - 1], visitor.name));
            if (n == 5)
                fx->boxes.expect(resultBox(visitor.total, visitor.name));
            press(buttonFor(form, visitor.answers[n - 1]));
        }
        QCOMPARE(form.state.Total, visitor.total);
        QCOMPARE(fx->visibleControls(), TitleScreen);
    }
    // Later visitors see the prompts in black: the reset recoloured them.
    press(form.Registro);
    QCOMPARE(colors({ form.Label2, form.Label3 }), QList<TColor>(2, TColor::clBlack));
    QCOMPARE(form.state.Nome, QStringLiteral("bruno"));
}

void TestVisitor::emptyNameIsRefused()
{
    TForm1 &form = *fx->form;
    press(form.Registro);
    fx->boxes.expect(BoxRecorder::message(Expected::Refusal));
    press(form.Iniciar);
    QCOMPARE(fx->visibleControls(), RegistrationScreen);
    QCOMPARE(fx->focusedControl(), QStringLiteral("Edit1"));
    QCOMPARE(form.state.Nome, QString());
    QCOMPARE(form.state.Argumento, 1);

    QTest::keyClicks(form.Edit1, QStringLiteral("Ana"));
    fx->boxes.expect(BoxRecorder::message(Expected::greeting(QStringLiteral("Ana"))));
    press(form.Iniciar);
    QCOMPARE(fx->visibleControls(), QuestionScreen);
}

void TestVisitor::namesAreKeptAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("surrounding blanks, lower case") << " ana ";
    QTest::newRow("several words") << "Ana Maria de Souza";
    QTest::newRow("accelerator mark") << "Jo&ão";
    QTest::newRow("looks like markup") << "<b>x</b><img src=/etc/passwd>";
    QTest::newRow("outside Windows-1252") << "Łukasz 王芳";
}

void TestVisitor::namesAreKeptAsTyped()
{
    QFETCH(QString, name);
    TForm1 &form = *fx->form;
    registerVisitor(name);
    QCOMPARE(form.Label1->text(), name + QStringLiteral(", considere o argumento abaixo:"));
    fx->boxes.expect(feedbackBox(1, Answer::Correto, name));
    press(form.correto);
}

void TestVisitor::fileMissingAtRegistration()
{
    TForm1 &form = *fx->form;
    fx->removeExerciseFile();
    press(form.Registro);
    QTest::keyClicks(form.Edit1, QStringLiteral("Ana"));
    fx->boxes.expect(BoxRecorder::message(Expected::greeting(QStringLiteral("Ana"))));
    fx->boxes.expect(BoxRecorder::error(QStringLiteral("Cannot open file c:\\zarvento\\Exer.txt.")));
    press(form.Iniciar);

    // The question screen, with the captions its labels had before.
    QCOMPARE(fx->visibleControls(), QuestionScreen);
    QCOMPARE(texts({ form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6 }),
        QStringList({ "Olá, fulano, ", "Para fazer o teste, é preciso fazer um registro.",
            "Digite abaixo o seu primeiro nome:", "Aperte o botão para iniciar.", "Este argumento é correto ou não?",
            "Label6" }));
    QCOMPARE(colors({ form.Label1, form.Label2, form.Label3, form.Label4, form.Label6 }),
        QList<TColor>(5, TColor::clWindowText));
    QCOMPARE(form.state.Nome, QStringLiteral("Ana"));
    QCOMPARE(form.state.Argumento, 1);
    // With no control focused when the error box opened, its closing focuses the first one.
    QCOMPARE(fx->focusedControl(), QStringLiteral("correto"));

    // The answer buttons work as for argument 1 once the file is back.
    fx->writeExerciseFile(QuizFixture::numberedLines(21));
    fx->boxes.expect(feedbackBox(1, Answer::Incorreto, QStringLiteral("Ana")));
    press(form.Incorreto);
    QCOMPARE(form.state.Argumento, 2);
    QCOMPARE(form.Label6->text(), fx->line(5));
}

void TestVisitor::fileRemovedDuringTheTest()
{
    TForm1 &form = *fx->form;
    registerVisitor(QStringLiteral("Ana"));
    fx->removeExerciseFile();

    fx->boxes.expect(feedbackBox(1, Answer::Incorreto, QStringLiteral("Ana")));
    fx->boxes.expect(BoxRecorder::error(QStringLiteral("Cannot open file c:\\Zarvento\\Exer.txt.")));
    press(form.Incorreto);
    QCOMPARE(form.state.Argumento, 1);
    QCOMPARE(form.state.Nota1, 20);
    QCOMPARE(form.Label6->text(), fx->line(1));
    QCOMPARE(form.Label2->fontColor(), TColor::clGreen);

    // Answering again answers the same argument; the last answer counts.
    fx->boxes.expect(feedbackBox(1, Answer::Correto, QStringLiteral("Ana")));
    fx->boxes.expect(BoxRecorder::error(QStringLiteral("Cannot open file c:\\Zarvento\\Exer.txt.")));
    press(form.correto);
    QCOMPARE(form.state.Nota1, 0);
    QCOMPARE(form.state.Argumento, 1);

    fx->writeExerciseFile(QuizFixture::numberedLines(21));
    fx->boxes.expect(feedbackBox(1, Answer::Correto, QStringLiteral("Ana")));
    press(form.correto);
    QCOMPARE(form.state.Argumento, 2);
    QCOMPARE(form.Label6->text(), fx->line(5));
}

void TestVisitor::fileWithTooFewLines()
{
    TForm1 &form = *fx->form;
    fx->writeExerciseFile(QuizFixture::numberedLines(3)); // lines 0 to 2
    registerVisitor(QStringLiteral("Ana"));
    QCOMPARE(texts({ form.Label6, form.Label2, form.Label3, form.Label4 }),
        QStringList({ fx->line(1), fx->line(2), "", "" }));
    fx->boxes.expect(feedbackBox(1, Answer::Incorreto, QStringLiteral("Ana")));
    press(form.Incorreto);
    QCOMPARE(texts({ form.Label6, form.Label2, form.Label3, form.Label4 }), QStringList(4, QString()));
    QCOMPARE(form.state.Argumento, 2);
}

void TestVisitor::fileChangedBetweenAnswers()
{
    TForm1 &form = *fx->form;
    registerVisitor(QStringLiteral("Ana"));
    QByteArray changed = QuizFixture::numberedLines(21).replace("linha 5 ", "novo 5 ");
    fx->writeExerciseFile(changed);
    fx->boxes.expect(feedbackBox(1, Answer::Incorreto, QStringLiteral("Ana")));
    press(form.Incorreto);
    QCOMPARE(form.Label6->text(), QStringLiteral("novo 5 é"));
}

// The exercise file on a file system that does not answer: the registration's load waits
// as a read of its own would, gives up once the file system has said nothing for five
// seconds (on the test's clock) with the error box, whose text and reason go to stderr, and
// the test can go on once the file system answers again.
void TestVisitor::fileSystemThatDoesNotAnswer()
{
    TForm1 &form = *fx->form;
    StalledFileSystem stalled;
    form.Memo1.setFileSystem(stalled.fileSystem());
    const WaitClock clock(std::chrono::milliseconds(1000));
    form.Memo1.setWait(LineStore::DefaultSilence, clock.now());
    press(form.Registro);
    QTest::keyClicks(form.Edit1, QStringLiteral("Ana"));
    fx->boxes.expect(BoxRecorder::message(Expected::greeting(QStringLiteral("Ana"))));
    fx->boxes.expect(BoxRecorder::error(QStringLiteral("Cannot open file c:\\zarvento\\Exer.txt.")));
    StderrCapture stderrLines;
    press(form.Iniciar);
    QCOMPARE(stderrLines.written(), QByteArray("zarvento: error box: Cannot open file c:\\zarvento\\Exer.txt. (no answer "
                                               "from the file system for 5 s)\n"));
    QCOMPARE(fx->visibleControls(), QuestionScreen);
    QCOMPARE(form.state.Argumento, 1);
    QCOMPARE(stalled.reads(), 1);

    stalled.release();
    form.Memo1.setWait(LineStore::DefaultSilence);
    fx->boxes.expect(feedbackBox(1, Answer::Incorreto, QStringLiteral("Ana")));
    press(form.Incorreto);
    QCOMPARE(form.state.Argumento, 2);
    QCOMPARE(form.Label6->text(), fx->line(5));
}

// A click made while a load waits (here one that comes while the file system takes its time)
// stays queued, and is taken once the handler has ended: the argument it answers is on the
// screen by then.
void TestVisitor::clickDuringALoadIsTakenAfterIt()
{
    TForm1 &form = *fx->form;
    press(form.Registro);
    QTest::keyClicks(form.Edit1, QStringLiteral("Ana"));
    const QPoint centre = form.Incorreto->rect().center();
    QWidget *const incorreto = form.Incorreto; // lives as long as the test
    const WaitClock clock;
    form.Memo1.setWait(LineStore::DefaultSilence, clock.now());
    auto clicked = std::make_shared<std::atomic<bool>>(false);
    form.Memo1.setFileSystem([incorreto, centre, clock, clicked](const LineStore::FileRequest &request) {
        if (clicked->exchange(true)) // the registration's load alone
            return LineStore::readFromDisk(request);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(incorreto, new QMouseEvent(type, centre, QPointF(centre), Qt::LeftButton, held,
                                                                   Qt::NoModifier));
        }
        clock.advance(std::chrono::milliseconds(4000));
        return LineStore::readFromDisk(request);
    });
    fx->boxes.expect(BoxRecorder::message(Expected::greeting(QStringLiteral("Ana"))));
    fx->boxes.expect(feedbackBox(1, Answer::Incorreto, QStringLiteral("Ana")));
    QString headingBehindTheBox;
    fx->boxes.whileOpen = [&](const Box &box) {
        if (box.text != Expected::greeting(QStringLiteral("Ana")))
            headingBehindTheBox = form.Label6->text();
    };
    press(form.Iniciar);
    QTRY_COMPARE(form.state.Argumento, 2);
    fx->boxes.whileOpen = nullptr;
    QCOMPARE(headingBehindTheBox, fx->line(1));
}

// No click handler is ever re-entered: a click that reaches a button while a box is open
// (a screen reader's "Press" comes past the box's modality, as click() does here) is dropped,
// as a click on the window under the box is.
void TestVisitor::noClickWhileAHandlerRuns()
{
    TForm1 &form = *fx->form;
    registerVisitor(QStringLiteral("Ana"));
    fx->boxes.expect(feedbackBox(1, Answer::Incorreto, QStringLiteral("Ana")));
    fx->boxes.whileOpen = [&](const Box &) {
        form.correto->click();
        form.Incorreto->click();
    };
    press(form.Incorreto);
    fx->boxes.whileOpen = nullptr;
    QCOMPARE(fx->boxes.shown.size(), 2); // the greeting, this feedback, nothing more
    QCOMPARE(form.state.Argumento, 2);
    QCOMPARE(form.state.Nota1, Expected::CorretoIsRight[0] ? 0 : 20);
    QCOMPARE(form.Label6->text(), fx->line(5));
}

// The road by keys alone: Enter presses the focused button, and the pressed button keeps
// the focus across its box, so Enter again answers the next argument with it.
void TestVisitor::keyboardOnly()
{
    TForm1 &form = *fx->form;
    QCOMPARE(fx->focusedControl(), QStringLiteral("Registro"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(fx->visibleControls(), RegistrationScreen);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ana"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter in the name box presses nothing
    QCOMPARE(fx->visibleControls(), RegistrationScreen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fx->focusedControl(), QStringLiteral("Iniciar"));
    fx->boxes.expect(BoxRecorder::message(Expected::greeting(QStringLiteral("Ana"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fx->visibleControls(), QuestionScreen);

    QCOMPARE(fx->focusedControl(), QString());
    QTest::keyClick(&form, Qt::Key_Return); // nothing is focused: Enter presses nothing
    QCOMPARE(form.state.Argumento, 1);
    QTest::keyClick(&form, Qt::Key_Tab);
    QCOMPARE(fx->focusedControl(), QStringLiteral("correto"));
    for (int n = 1; n <= 5; ++n) {
        fx->boxes.expect(feedbackBox(n, Answer::Correto, QStringLiteral("Ana")));
        if (n == 5)
            fx->boxes.expect(resultBox(40, QStringLiteral("Ana")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(form.state.Total, 40); // "Correto" is right for arguments 2 and 5

    // After the reset nothing is focused: Enter and Space start nothing; Tab reaches Registro.
    QCOMPARE(fx->focusedControl(), QString());
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Space);
    QCOMPARE(fx->visibleControls(), TitleScreen);
    QTest::keyClick(&form, Qt::Key_Tab);
    QCOMPARE(fx->focusedControl(), QStringLiteral("Registro"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(fx->visibleControls(), RegistrationScreen);
}

ZARVENTO_WIDGET_TEST_MAIN(TestVisitor)
#include "tst_visitor.moc"
