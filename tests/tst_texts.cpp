// The feedback and result texts, the filling of a text's places, the application title
// and the full-stop rule: everything the visitor reads that does not come from the exercise
// file. Which button is right and in which colour each argument stands is seen as drawn, in
// tst_visitor.
#include "base/ApplicationTitle.h"
#include "quiz/AnswerKey.h"
#include "base/OperatorTexts.h"
#include "base/Texts.h"
#include "quiz/TestState.h"
#include "support/ExpectedTexts.h"
#include "support/StderrCapture.h"

#include <QTest>

// Checks the functions that build the visitor's texts, without a window. Messages for feedback and
// results are compared with the separately kept wording in Expected, while the title and full-stop
// rules have tables of literal cases. Other tests cover the edges: names that look like places,
// argument numbers outside 1 to 5, and totals that five answers cannot give. The tests share no
// state, so their order does not matter.
class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    void placesFilledOnce();
    void impossibleArgumentIsLogged();
    void feedback_data();
    void feedback();
    void feedbackRunsOnWithoutSeparators();
    void result_data();
    void result();
    void resultOutsideTheSixTotals();
    void notaNamesEachArgument();
    void applicationTitle_data();
    void applicationTitle();
    void fullStop_data();
    void fullStop();
};

// What goes into a text is never read for places again, whatever the visitor typed.
void TestTexts::placesFilledOnce()
{
    const QString name = QStringLiteral("{total}{path}{nome}");
    QCOMPARE(text(Text::AddressLine, name), name + QStringLiteral(", considere o argumento abaixo:"));
    // The name is itself made of place names. If the filled text were read again, its {total}
    // would turn into 40.
    QVERIFY(resultMessage(40, name)->startsWith(QStringLiteral("Percentagem de acerto: 40%. {total}{path}{nome}, você")));
    QCOMPARE(text(Text::CannotOpenFile, QStringLiteral("c:\\{nome}\\Exer.txt")),
             QStringLiteral("Cannot open file c:\\{nome}\\Exer.txt"));
    // Several places in one line: a file found under a name holding a later place's name.
    QCOMPARE(operatorText(OperatorText::ExerciseUnopenable, {{u"path", QStringLiteral("c:\\x")},
                                                             {u"found", QStringLiteral("/h/{why}{seen}")},
                                                             {u"why", QStringLiteral("denied")},
                                                             {u"seen", QString()}}),
             QStringLiteral("zarvento: cannot open the exercise file c:\\x (/h/{why}{seen}): denied"));
}

// An argument outside 1 to 5 is a fault upstream: a debug build stops, a shipped one says so
// in the log and goes on with the nearest argument.
void TestTexts::impossibleArgumentIsLogged()
{
#ifdef QT_NO_DEBUG
    // The capture has to stand before the first bad call, since both messages are compared as one
    // text, in the order of the calls.
    StderrCapture stderrLines;
    QCOMPARE(argumentKey(6).headingLine, argumentKey(5).headingLine);
    TestState state;
    // Argument 0 is taken as argument 1, so the points land in Nota1, just as 6 was taken as 5
    // above.
    state.nota(0) = 20;
    QCOMPARE(state.Nota1, 20);
    QCOMPARE(stderrLines.written(), QByteArray("zarvento: impossible: argument 6 is not between 1 and 5\n"
                                               "zarvento: impossible: points of argument 0 is not between 1 and 5\n"));
#else
    QSKIP("a debug build stops at an impossible argument");
#endif
}

void TestTexts::feedback_data()
{
    QTest::addColumn<int>("argument");
    QTest::addColumn<Answer>("pressed");
    QTest::addColumn<QString>("expected");
    for (int n = 1; n <= 5; ++n) {
        for (const Answer pressed : {Answer::Correto, Answer::Incorreto}) {
            const bool correto = pressed == Answer::Correto;
            // An answer is right when the button pressed agrees with the key. For argument 2 the
            // key is "Correto", so pressing Incorreto compares false with true and the row is
            // named "2 wrong". The key's table counts from 0, hence n - 1.
            const bool right = correto == Expected::CorretoIsRight[n - 1];
            QTest::addRow("%d %s", n, right ? "right" : "wrong")
                << n << pressed << Expected::feedback(n, correto, QStringLiteral("Ana"));
        }
    }
}

void TestTexts::feedback()
{
    QFETCH(int, argument);
    QFETCH(Answer, pressed);
    QFETCH(QString, expected);
    QCOMPARE(feedbackMessage(argument, pressed, QStringLiteral("Ana")), expected);
}

void TestTexts::feedbackRunsOnWithoutSeparators()
{
    // The name goes in exactly as typed: blanks are not trimmed, the first letter is not raised
    // and the & is not doubled. An empty name leaves its two commas side by side.
    const QString name = QStringLiteral("  ana maria &B ");
    QVERIFY(feedbackMessage(2, Answer::Correto, name).startsWith(QStringLiteral("Muito bem,   ana maria &B , você")));
    QVERIFY(feedbackMessage(2, Answer::Correto, QString()).startsWith(QStringLiteral("Muito bem, , você acertou!")));
}

void TestTexts::result_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("expected");
    // Five answers worth 20 or 0 points each give six possible totals, 0 to 100 in steps of 20.
    for (int total = 0; total <= 100; total += 20)
        QTest::addRow("%d", total) << total << Expected::result(total, QStringLiteral("Ana"));
}

void TestTexts::result()
{
    QFETCH(int, total);
    QFETCH(QString, expected);
    // Comparing with an optional makes a missing message fail as a plain mismatch, with no need to
    // unwrap it first.
    QCOMPARE(resultMessage(total, QStringLiteral("Ana")), std::optional<QString>(expected));
}

void TestTexts::resultOutsideTheSixTotals()
{
    // -20 and 120 are multiples of 20 outside the range; 10 and 99 are inside it but not
    // multiples. None may be clamped or rounded to a neighbouring total: the answer is no message.
    for (int total : {-20, 10, 99, 120})
        QVERIFY2(!resultMessage(total, QStringLiteral("Ana")).has_value(), qPrintable(QString::number(total)));
}

void TestTexts::notaNamesEachArgument()
{
    TestState state;
    // A different value goes through each reference, so two arguments sharing or swapping a field
    // would show in the comparison.
    for (int n = 1; n <= 5; ++n)
        state.nota(n) = n;
    QCOMPARE(QList<int>({state.Nota1, state.Nota2, state.Nota3, state.Nota4, state.Nota5}), QList<int>({1, 2, 3, 4, 5}));
}

void TestTexts::applicationTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    // The folder goes first, then everything from the first dot; the first character stays as it
    // is and the rest is lowered. So "zarvento" gains no capital, and ".hidden" has nothing left
    // before its dot.
    QTest::newRow("capitals with extension") << "ZARVENTO.EXE" << "Zarvento";
    QTest::newRow("lower case, no extension") << "zarvento" << "zarvento";
    QTest::newRow("cut at the first dot") << "Quiz.Final.Bin" << "Quiz";
    QTest::newRow("full path") << "/usr/local/bin/ZarVento" << "Zarvento";
    QTest::newRow("accented") << "ÉVORA.exe" << "Évora";
    QTest::newRow("dot first") << ".hidden" << "";
}

void TestTexts::applicationTitle()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFor(file), title);
}

void TestTexts::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Cannot open file c:\\zarvento\\Exer.txt" << "Cannot open file c:\\zarvento\\Exer.txt.";
    QTest::newRow("digit") << "Error 42" << "Error 42.";
    // The last character's code decides: a colon (0x3A) sorts after "." (0x2E) and gets a full
    // stop, while "!" (0x21), a blank (0x20) and ")" (0x29) sort before it and get none.
    QTest::newRow("colon") << "Reason:" << "Reason:.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("blank") << "Trailing " << "Trailing ";
    QTest::newRow("closing parenthesis") << "(see above)" << "(see above)";
    QTest::newRow("accented letter") << "Não é" << "Não é.";
    // With no last character to compare, the full stop is still added.
    QTest::newRow("empty") << "" << ".";
}

void TestTexts::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

// No widget is created here, so a main without a GUI application is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
