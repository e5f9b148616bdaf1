// The answer key, the feedback and result texts, the application title and the
// full-stop rule: everything the visitor reads that does not come from the exercise file.
#include "base/ApplicationTitle.h"
#include "quiz/AnswerKey.h"
#include "quiz/ResultMessages.h"
#include "quiz/TestState.h"

#include <QTest>

class TestTexts : public QObject
{
    Q_OBJECT
private slots:
    void answerKey_data();
    void answerKey();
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

void TestTexts::answerKey_data()
{
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("heading");
    QTest::addColumn<int>("firstText");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<Answer>("right");
    QTest::newRow("argument 1") << 1 << 1 << 2 << TColor::clGreen << Answer::Incorreto;
    QTest::newRow("argument 2") << 2 << 5 << 6 << TColor::clRed << Answer::Correto;
    QTest::newRow("argument 3") << 3 << 9 << 10 << TColor::clGreen << Answer::Incorreto;
    QTest::newRow("argument 4") << 4 << 13 << 14 << TColor::clBlue << Answer::Incorreto;
    QTest::newRow("argument 5") << 5 << 17 << 18 << TColor::clRed << Answer::Correto;
}

void TestTexts::answerKey()
{
    QFETCH(int, argument);
    QFETCH(int, heading);
    QFETCH(int, firstText);
    QFETCH(TColor, color);
    QFETCH(Answer, right);
    const ArgumentKey &key = argumentKey(argument);
    QCOMPARE(key.headingLine, heading);
    QCOMPARE(key.firstTextLine, firstText);
    QCOMPARE(key.color, color);
    QCOMPARE(key.right, right);
    const Answer wrong = right == Answer::Correto ? Answer::Incorreto : Answer::Correto;
    QCOMPARE(pointsFor(argument, right), 20);
    QCOMPARE(pointsFor(argument, wrong), 0);
}

void TestTexts::feedback_data()
{
    QTest::addColumn<int>("argument");
    QTest::addColumn<Answer>("pressed");
    QTest::addColumn<QString>("expected");
    const QString a1 = QStringLiteral("O fato de o fenômeno ocorrer NÃO implica em que a teoria seja verdadeira. ");
    const QString a2 = QStringLiteral("O fato de o fenômeno NÃO ocorrer implica em que a teoria NÃO seja verdadeira. ");
    const QString a3 = QStringLiteral("O fato de você não ser Quelvarro NÃO implica que você NÃO seja um excelente jogador "
                                      "de futebol. Você poderia ser Ruvelo, por exemplo... ");
    const QString a4 = QStringLiteral("O fato de Maria ter dor de cabeça NÃO implica Maria esteja lendo. Maria poderia ter "
                                      "dor de cabeça porque bebeu muito, por exemplo... ");
    const QString a5 = QStringLiteral("O fato de o fenômeno NÃO ocorrer nos leva a concluir que a teoria não é verdadeira. "
                                      "Quando temos apenas duas alternativas e uma delas é falsa, então a outra é "
                                      "verdadeira! VEJA AGORA SEU DESEMPENHO...");
    const QString next = QStringLiteral("Passemos ao próximo argumento.");
    const QString right = QStringLiteral(", você acertou! ");
    const QString wrong = QStringLiteral(", mas você errou! ");
    const QString sorry = QStringLiteral("Sinto muito, Ana");
    const QString congrats = QStringLiteral("Parabéns, Ana");
    using enum Answer;
    QTest::newRow("1 right") << 1 << Incorreto << congrats + right + a1 + next;
    QTest::newRow("1 wrong") << 1 << Correto
                             << sorry + wrong + a1 + QStringLiteral("Digite \"enter\" para ir ao próximo argumento.");
    QTest::newRow("2 right") << 2 << Correto << QStringLiteral("Muito bem, Ana") + right + a2 + next;
    QTest::newRow("2 wrong") << 2 << Incorreto << sorry + wrong + a2 + next;
    QTest::newRow("3 right") << 3 << Incorreto << congrats + right + a3 + next;
    QTest::newRow("3 wrong") << 3 << Correto << sorry + wrong + a3 + next;
    QTest::newRow("4 right") << 4 << Incorreto << congrats + right + a4 + next;
    QTest::newRow("4 wrong") << 4 << Correto << sorry + wrong + a4 + next;
    QTest::newRow("5 right") << 5 << Correto << congrats + right + a5;
    QTest::newRow("5 wrong") << 5 << Incorreto << sorry + wrong + a5;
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
    const QString name = QStringLiteral("  ana maria &B ");
    QVERIFY(feedbackMessage(2, Answer::Correto, name).startsWith(QStringLiteral("Muito bem,   ana maria &B , você")));
    QVERIFY(feedbackMessage(2, Answer::Correto, QString()).startsWith(QStringLiteral("Muito bem, , você acertou!")));
}

void TestTexts::result_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("expected");
    const QString press = QStringLiteral(" Aperte \"enter\" para que outra pessoa possa fazer o teste.");
    QTest::newRow("0") << 0
                       << QStringLiteral(" Percentagem de acerto: 0%. Ana, você pensa que tem bom senso, mas não "
                                         "raciocina corretamente de modo algum!")
            + press;
    QTest::newRow("20") << 20
                        << QStringLiteral("Percentagem de acerto: 20%. Ana, você errou muito! Precisa melhorar o seu "
                                          "raciocínio...")
            + press;
    QTest::newRow("40") << 40
                        << QStringLiteral("Percentagem de acerto: 40%. Ana, você não é um caso perdido, mas precisa "
                                          "melhorar a sua maneira de raciocinar...")
            + press;
    QTest::newRow("60") << 60
                        << QStringLiteral("Percentagem de acerto: 60%. Ana, você tem um grau de bom senso que está na "
                                          "média do comum dos mortais!")
            + press;
    QTest::newRow("80") << 80
                        << QStringLiteral("Percentagem de acerto: 80%. Ana, você tem um grau de bom senso acima da "
                                          "média dos mortais!")
            + press;
    QTest::newRow("100") << 100
                         << QStringLiteral("Percentagem de acerto: 100%. Ana, se raciocinar corretamente significa ter "
                                           "bom senso, então você possui esta qualidade em grau máximo! Parabéns!")
            + press;
}

void TestTexts::result()
{
    QFETCH(int, total);
    QFETCH(QString, expected);
    QCOMPARE(resultMessage(total, QStringLiteral("Ana")), std::optional<QString>(expected));
}

void TestTexts::resultOutsideTheSixTotals()
{
    for (int total : {-20, 10, 99, 120})
        QVERIFY2(!resultMessage(total, QStringLiteral("Ana")).has_value(), qPrintable(QString::number(total)));
}

void TestTexts::notaNamesEachArgument()
{
    TestState state;
    for (int n = 1; n <= 5; ++n)
        state.nota(n) = n;
    QCOMPARE(QList<int>({state.Nota1, state.Nota2, state.Nota3, state.Nota4, state.Nota5}), QList<int>({1, 2, 3, 4, 5}));
}

void TestTexts::applicationTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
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
    QTest::newRow("colon") << "Reason:" << "Reason:.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("exclamation") << "Stop!" << "Stop!";
    QTest::newRow("blank") << "Trailing " << "Trailing ";
    QTest::newRow("closing parenthesis") << "(see above)" << "(see above)";
    QTest::newRow("accented letter") << "Não é" << "Não é.";
    QTest::newRow("empty") << "" << ".";
}

void TestTexts::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
