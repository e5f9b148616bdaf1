#include "check/CheckCommand.h"
#include "check/ExerciseCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// zarvento-check: what it finds wrong in an exercise file, the lines it says the quiz will
// show, and the command's output and exit codes. Fixture bytes are Windows-1252 unless a row
// says otherwise; "\xE9" is "é" there, "\xC3\xA9" the same letter in UTF-8.
class TestCheck : public QObject
{
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void shownLines();
    void command_data();
    void command();
    void commandFindsTheQuizFile();
    void commandWarnsOfTwoQuizFiles();
};

using Problem = ExerciseCheck::Problem;
using Found = QList<QPair<Problem, int>>;
Q_DECLARE_METATYPE(Found)

namespace {

constexpr int QuizLines = 21;

// Lines "linha 0 é" to "linha N-1 é" in CR LF, with some replaced.
QByteArray exercise(const QMap<int, QByteArray> &replaced = {}, int count = QuizLines)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += replaced.value(i, "linha " + QByteArray::number(i) + " \xE9");
        if (i + 1 < count)
            text += "\r\n";
    }
    return text;
}

QByteArray sampleFile()
{
    QFile file(qEnvironmentVariable("ZARVENTO_SOURCE_DIR") + QStringLiteral("/data/Exer.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample exercise file");
    return file.readAll();
}

Found found(const ExerciseCheck &check)
{
    Found result;
    for (const ExerciseCheck::Finding &finding : check.findings)
        result.append({finding.problem, finding.line});
    return result;
}

QString findingsText(const ExerciseCheck &check)
{
    QStringList messages;
    for (const ExerciseCheck::Finding &finding : check.findings)
        messages << finding.message;
    return messages.join(u'\n');
}

struct Run
{
    int code;
    QString out;
    QString err;
};

Run run(const QStringList &arguments, const QString &driveRoot = QString())
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = runCheck(arguments, outStream, errStream, driveRoot);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture");
}

} // namespace

void TestCheck::findings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Found>("expected");

    QTest::newRow("sample file") << sampleFile() << Found{};
    QTest::newRow("Windows-1252 accents, CR LF") << exercise() << Found{};
    QTest::newRow("lone CR and LF breaks") << exercise().replace("\r\n", "\n").replace("linha 3 \xE9\n", "linha 3\r")
                                          << Found{};
    QTest::newRow("bad title line, never shown") << exercise({{0, "T\xC3\xADtulo & tal"}}) << Found{};
    QTest::newRow("lines past the last argument") << exercise({}, 40) << Found{};

    QTest::newRow("too few lines") << exercise({}, 10) << Found{{Problem::MissingLines, 10}};
    QTest::newRow("last line missing") << exercise({}, 20) << Found{{Problem::MissingLines, 20}};
    QTest::newRow("empty file") << QByteArray() << Found{{Problem::MissingLines, 0}};
    QTest::newRow("empty line") << exercise({{6, ""}}) << Found{{Problem::EmptyLine, 6}};
    QTest::newRow("blank line") << exercise({{19, " \t "}}) << Found{{Problem::EmptyLine, 19}};

    QTest::newRow("UTF-8") << exercise({{2, "Se a teoria \xC3\xA9 verdadeira"}, {7, "n\xC3\xA3o"}})
                           << Found{{Problem::Utf8, 2}};

    QTest::newRow("NUL ends the text") << exercise({{10, QByteArray("linha\0 10", 9)}})
                                       << Found{{Problem::Nul, 10}, {Problem::MissingLines, 11}};
    QTest::newRow("NUL after the last argument") << exercise({}, 21) + QByteArray("\r\nfim\0", 6)
                                                 << Found{{Problem::Nul, 21}};
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEL\0i\0n\0h\0a\0", 12)
                            << Found{{Problem::Nul, 0}, {Problem::MissingLines, 1}};

    QTest::newRow("long line") << exercise({{7, QByteArray(5000, 'x')}}) << Found{{Problem::CutLine, 7}};
    QTest::newRow("line of exactly 4096") << exercise({{7, QByteArray(4096, 'x')}}) << Found{};

    QTest::newRow("lone &") << exercise({{11, "Tom & Jerry"}}) << Found{{Problem::LoneAmpersand, 11}};
    QTest::newRow("& marking a letter") << exercise({{17, "&Argumento 5"}}) << Found{{Problem::LoneAmpersand, 17}};
    QTest::newRow("trailing &") << exercise({{20, "Logo, A &"}}) << Found{{Problem::LoneAmpersand, 20}};
    QTest::newRow("&& is one &") << exercise({{11, "Tom && Jerry &&&& cia"}}) << Found{};

    QTest::newRow("several, in line order")
        << exercise({{14, "A & B"}, {3, ""}, {9, QByteArray(4097, 'y')}})
        << Found{{Problem::EmptyLine, 3}, {Problem::CutLine, 9}, {Problem::LoneAmpersand, 14}};
}

void TestCheck::findings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Found, expected);
    const ExerciseCheck check = checkExercise(bytes);
    QCOMPARE(found(check), expected);
}

void TestCheck::shownLines()
{
    const ExerciseCheck check = checkExercise(
        exercise({{5, "Argumento &2"}, {6, "A && B"}, {7, QByteArray(5000, 'x')}, {8, "\x80 \x9C"}}, 18));
    QCOMPARE(check.lineCount, qint64(18));
    QCOMPARE(check.arguments.size(), 5);

    const ExerciseCheck::Argument &second = check.arguments[1];
    QCOMPARE(second.n, 2);
    QList<int> numbers;
    for (const ExerciseCheck::Line &line : second.lines)
        numbers << line.number;
    QCOMPARE(numbers, QList<int>({5, 6, 7, 8}));
    QCOMPARE(second.lines[0].shown, QStringLiteral("Argumento 2"));
    QCOMPARE(second.lines[1].shown, QStringLiteral("A & B"));
    QCOMPARE(second.lines[2].shown, QString(4096, u'x'));
    QCOMPARE(second.lines[3].shown, QStringLiteral("€ œ"));

    const ExerciseCheck::Argument &fifth = check.arguments[4];
    QCOMPARE(fifth.lines[0].shown, QStringLiteral("linha 17 é"));
    QVERIFY(fifth.lines[0].present);
    QVERIFY(!fifth.lines[1].present);
    QCOMPARE(fifth.lines[1].shown, QString());

    const ExerciseCheck sample = checkExercise(sampleFile());
    QCOMPARE(sample.arguments[0].lines[1].shown, QStringLiteral("Se a teoria é verdadeira, o fenômeno ocorre."));
}

void TestCheck::command_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");

    QTest::newRow("sample file") << sampleFile() << 0 << QStringLiteral("Nenhum problema encontrado.");
    QTest::newRow("too few lines") << exercise({}, 10) << 1 << QStringLiteral("faltam as linhas 10 a 20");
    QTest::newRow("UTF-8") << exercise({{2, "n\xC3\xA3o"}}) << 1
                           << QStringLiteral("a linha 2 parece estar em UTF-8: cada letra acentuada aparece como dois "
                                             "caracteres, \"nÃ£o\" em vez de \"não\"");
    QTest::newRow("NUL") << exercise({{4, QByteArray("a\0b", 3)}}) << 1
                         << QStringLiteral("(linha 4) é um NUL: o quiz termina o texto aí");
    QTest::newRow("long line") << exercise({{7, QByteArray(4097, 'x')}}) << 1
                               << QStringLiteral("a linha 7 tem 4097 caracteres: o quiz mostra só os primeiros 4096");
    QTest::newRow("lone &") << exercise({{11, "A & B"}}) << 1
                            << QStringLiteral("na linha 11 um \"&\" sozinho não aparece");
}

void TestCheck::command()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, said);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Exer.txt"));
    writeFile(path, bytes);
    const Run result = run({path});
    QCOMPARE(result.code, code);
    QVERIFY2(result.out.contains(said), qPrintable(result.out));
    QVERIFY(result.out.startsWith(QStringLiteral("Arquivo: ") + path + u'\n'));
    QVERIFY(result.out.contains(QStringLiteral("\nArgumento 5 (linhas 17 a 20)\n")));
    QCOMPARE(result.err, QString());
}

void TestCheck::commandFindsTheQuizFile()
{
    QTemporaryDir drive;
    const Run missing = run({}, drive.path());
    QCOMPARE(missing.code, 2);
    QVERIFY2(missing.err.contains(drive.path() + QStringLiteral("/zarvento/Exer.txt")), qPrintable(missing.err));

    writeFile(drive.filePath(QStringLiteral("ZARVENTO/exer.TXT")), sampleFile());
    const Run found = run({}, drive.path());
    QCOMPARE(found.code, 0);
    QVERIFY(found.out.startsWith(QStringLiteral("Arquivo: %1/ZARVENTO/exer.TXT (c:\\zarvento\\Exer.txt)\n")
                                     .arg(drive.path())));
    QVERIFY(found.out.contains(QStringLiteral("\n  20  Logo, a teoria não é verdadeira.\n")));

    QCOMPARE(run({drive.path()}).code, 2); // a folder
    QCOMPARE(run({drive.filePath(QStringLiteral("nada.txt"))}).code, 2);
    QCOMPARE(run({QStringLiteral("-x")}).code, 2);
    QCOMPARE(run({QStringLiteral("a"), QStringLiteral("b")}).code, 2);
    QCOMPARE(run({QStringLiteral("--help")}).code, 0);
}

void TestCheck::commandWarnsOfTwoQuizFiles()
{
    QTemporaryDir drive;
    writeFile(drive.filePath(QStringLiteral("zarvento/Exer.txt")), sampleFile());
    writeFile(drive.filePath(QStringLiteral("Zarvento/Exer.txt")), sampleFile());
    const Run result = run({}, drive.path());
    QCOMPARE(result.code, 1);
    QVERIFY2(result.out.contains(QStringLiteral("o quiz lê o argumento 1 de %1/zarvento/Exer.txt e os argumentos 2 a 5 "
                                                "de %1/Zarvento/Exer.txt")
                                     .arg(drive.path())),
             qPrintable(result.out));
}

QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
