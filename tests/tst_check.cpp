#include "check/CheckCommand.h"
#include "check/ExerciseCheck.h"
#include "check/ScreenFit.h"
#include "support/QuizFixture.h"
#include "window/ControlTable.h"
#include "ui/TLabel.h"

#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// zarvento-check: what it finds wrong in an exercise file, the lines it says the quiz will
// show, and the command's output and exit codes. Fixture bytes are Windows-1252 unless a row
// says otherwise; "\xE9" is "é" there, "\xC3\xA9" the same letter in UTF-8.
class TestCheck : public QObject
{
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void lineCount_data();
    void lineCount();
    void shownLines();
    void tooWideSaysWhere_data();
    void tooWideSaysWhere();
    void labelsStandWhereTheWindowPutsThem();
    void theWindowCutsWhereTheCheckSays_data();
    void theWindowCutsWhereTheCheckSays();
    void command_data();
    void command();
    void unreadable_data();
    void unreadable();
    void commandLine_data();
    void commandLine();
    void quizFolders_data();
    void quizFolders();
};

using Problem = ExerciseCheck::Problem;
using Found = QList<QPair<Problem, int>>;
Q_DECLARE_METATYPE(Found)

namespace {

constexpr int QuizLines = 21;

// A premise of 92 characters in the sample's style: far wider than the window.
const QByteArray WidePremise = "Se a teoria \xE9 verdadeira, o fen\xF4meno ocorre, e se o fen\xF4meno ocorreu, a teoria \xE9 "
                               "verdadeira.";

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

QByteArray utf8Sample()
{
    QByteArray bytes = sampleFile();
    return QString::fromLatin1(bytes).toUtf8();
}

Found found(const ExerciseCheck &check)
{
    Found result;
    for (const ExerciseCheck::Finding &finding : check.findings)
        result.append({finding.problem, finding.line});
    return result;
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

// What a path holds in a fixture.
enum class Content { Nothing, EmptyFolder, Sample, Utf8, SymlinkLoop, Fifo, Folder, DanglingLink, Device, Locked };

// Puts content at path; a lock is held as long as the returned descriptor is open.
int make(const QString &path, Content content)
{
    const QByteArray name = QFile::encodeName(path);
    if (content != Content::Nothing)
        QDir().mkpath(QFileInfo(path).path());
    switch (content) {
    case Content::Nothing:
    case Content::EmptyFolder:
        break;
    case Content::Sample:
        writeFile(path, sampleFile());
        break;
    case Content::Utf8:
        writeFile(path, utf8Sample());
        break;
    case Content::SymlinkLoop:
        if (::symlink(name.constData(), name.constData()) != 0)
            qFatal("cannot make a link");
        break;
    case Content::Fifo:
        if (::mkfifo(name.constData(), 0600) != 0)
            qFatal("cannot make a FIFO");
        break;
    case Content::Folder:
        QDir().mkpath(path);
        break;
    case Content::DanglingLink:
        if (::symlink("nada.txt", name.constData()) != 0)
            qFatal("cannot make a link");
        break;
    case Content::Device:
        if (::symlink("/dev/zero", name.constData()) != 0)
            qFatal("cannot make a link");
        break;
    case Content::Locked: {
        writeFile(path, sampleFile());
        // flock belongs to an open file, so a second open in this process is kept out too.
        const int fd = ::open(name.constData(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            qFatal("cannot lock a fixture");
        return fd;
    }
    }
    return -1;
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
    QTest::newRow("too few lines, final break") << exercise({}, 10) + "\r\n" << Found{{Problem::MissingLines, 10}};
    QTest::newRow("last line missing") << exercise({}, 20) << Found{{Problem::MissingLines, 20}};
    QTest::newRow("last line missing, final LF") << exercise({}, 20) + "\n" << Found{{Problem::MissingLines, 20}};
    QTest::newRow("last line empty, then a break") << exercise({{20, ""}}) + "\r\n" << Found{{Problem::EmptyLine, 20}};
    QTest::newRow("empty file") << QByteArray() << Found{{Problem::MissingLines, 0}};
    QTest::newRow("empty line") << exercise({{6, ""}}) << Found{{Problem::EmptyLine, 6}};
    QTest::newRow("blank line") << exercise({{19, " \t "}}) << Found{{Problem::EmptyLine, 19}};

    QTest::newRow("UTF-8") << exercise({{2, "Se a teoria \xC3\xA9 verdadeira"}, {7, "n\xC3\xA3o"}})
                           << Found{{Problem::Utf8, 2}};
    QTest::newRow("UTF-8 capital A acute (C3 81)") << exercise({{3, "\xC3\x81rvore"}}) << Found{{Problem::Utf8, 3}};

    QTest::newRow("NUL ends the text") << exercise({{10, QByteArray("linha\0 10", 9)}})
                                       << Found{{Problem::Nul, 10}, {Problem::MissingLines, 11}};
    QTest::newRow("NUL after the last argument") << exercise({}, 21) + QByteArray("\r\nfim\0", 6)
                                                 << Found{{Problem::Nul, 21}};
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEL\0i\0n\0h\0a\0", 12)
                            << Found{{Problem::Nul, 0}, {Problem::MissingLines, 1}};

    QTest::newRow("long line, cut and too wide") << exercise({{7, QByteArray(5000, 'x')}})
                                                 << Found{{Problem::CutLine, 7}, {Problem::TooWide, 7}};
    QTest::newRow("line of exactly 4096, too wide") << exercise({{7, QByteArray(4096, 'x')}})
                                                    << Found{{Problem::TooWide, 7}};
    QTest::newRow("premise of 92 characters") << exercise({{6, WidePremise}}) << Found{{Problem::TooWide, 6}};
    QTest::newRow("conclusion of 92 characters") << exercise({{20, WidePremise}}) << Found{{Problem::TooWide, 20}};
    QTest::newRow("heading of 50 characters, which starts further right")
        << exercise({{13, "Argumento 4: sobre Maria, a leitura e a dor de cabe\xE7" "a"}})
        << Found{{Problem::TooWide, 13}};
    QTest::newRow("the same 50 characters as a premise fit") << exercise({{14, "Argumento 4: sobre Maria, a leitura "
                                                                                "e a dor de cabe\xE7" "a"}})
                                                             << Found{};

    QTest::newRow("lone &") << exercise({{11, "Tom & Jerry"}}) << Found{{Problem::LoneAmpersand, 11}};
    QTest::newRow("& marking a letter") << exercise({{17, "&Argumento 5"}}) << Found{{Problem::LoneAmpersand, 17}};
    QTest::newRow("trailing &") << exercise({{20, "Logo, A &"}}) << Found{{Problem::LoneAmpersand, 20}};
    QTest::newRow("&& is one &") << exercise({{11, "Tom && Jerry &&&& cia"}}) << Found{};

    QTest::newRow("ESC") << exercise({{9, "Argumento \x1B[31m3"}}) << Found{{Problem::Control, 9}};
    QTest::newRow("C1 bytes Windows-1252 leaves unassigned") << exercise({{10, "a\x81 b\x8D c\x8F d\x90 e\x9D"}})
                                                              << Found{{Problem::Control, 10}};
    QTest::newRow("printable 0x80-0x9F bytes") << exercise({{10, "\x80 \x85 \x93x\x94 \x9C"}}) << Found{};
    QTest::newRow("tab") << exercise({{10, "a\tb"}}) << Found{};

    QTest::newRow("several, in line order")
        << exercise({{14, "A & B"}, {3, ""}, {9, QByteArray(4097, 'y')}})
        << Found{{Problem::EmptyLine, 3}, {Problem::CutLine, 9}, {Problem::TooWide, 9}, {Problem::LoneAmpersand, 14}};
}

void TestCheck::findings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Found, expected);
    const ExerciseCheck check = checkExercise(bytes);
    QCOMPARE(found(check), expected);
}

void TestCheck::lineCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("lines");

    QTest::newRow("sample: 21 lines, each ending in CR LF") << sampleFile() << qint64(21);
    QTest::newRow("10 lines, no final break") << exercise({}, 10) << qint64(10);
    QTest::newRow("10 lines, final CR LF") << exercise({}, 10) + "\r\n" << qint64(10);
    QTest::newRow("10 lines, final lone CR") << exercise({}, 10) + "\r" << qint64(10);
    QTest::newRow("an empty line last") << QByteArray("a\r\n\r\n") << qint64(2);
    QTest::newRow("one break only") << QByteArray("\n") << qint64(1);
    QTest::newRow("empty") << QByteArray() << qint64(0);
    QTest::newRow("up to a NUL") << QByteArray("a\nb\n\0c\nd\n", 9) << qint64(2);
}

void TestCheck::lineCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, lines);
    QCOMPARE(checkExercise(bytes).lineCount, lines);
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

void TestCheck::tooWideSaysWhere_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("said");

    QTest::newRow("92 characters: fits at 96 dpi") << WidePremise << QStringLiteral("a 96 ppp caberia");
    QTest::newRow("4096 characters: fits nowhere") << QByteArray(4096, 'x')
                                                    << QStringLiteral("a 96 ppp também não cabe");
}

void TestCheck::tooWideSaysWhere()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, said);
    QCOMPARE(WidePremise.size(), 92);
    const ExerciseCheck check = checkExercise(exercise({{6, line}}));
    QCOMPARE(check.findings.size(), qsizetype(1));
    const QString &message = check.findings.first().message;
    QVERIFY2(message.startsWith(QStringLiteral("a linha 6 não cabe na janela: a 120 ppp")), qPrintable(message));
    QVERIFY2(message.contains(said), qPrintable(message));
}

// The check measures the question screen's labels where the window's layout puts them.
void TestCheck::labelsStandWhereTheWindowPutsThem()
{
    int seen = 0;
    for (const ControlRow &row : ControlTable::rows()) {
        const QString name = QString::fromLatin1(row.name);
        if (!QStringList{u"Label2"_qs, u"Label3"_qs, u"Label4"_qs, u"Label6"_qs}.contains(name))
            continue;
        ++seen;
        QCOMPARE(row.place.left(), name == u"Label6" ? ScreenFit::HeadingLeft : ScreenFit::TextLeft);
        QCOMPARE(row.fontHeight, ScreenFit::FontHeight);
        QCOMPARE(row.style, FontStyle::Bold);
    }
    QCOMPARE(seen, 4);
}

void TestCheck::theWindowCutsWhereTheCheckSays_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("heading");

    QTest::newRow("premise of 92 characters") << WidePremise << false;
    QTest::newRow("premise of 185 characters, too wide at 96 dpi too") << WidePremise + ' ' + WidePremise << false;
    QTest::newRow("heading of 50 characters") << QByteArray("Argumento 4: sobre Maria, a leitura e a dor de cabeca")
                                              << true;
    QTest::newRow("tabs") << QByteArray("\tSe\ta\tteoria\t\xE9\tverdadeira,\to\tfen\xF4meno\tocorre.") << false;
    QTest::newRow("a sample premise, which fits") << QByteArray("Se voc\xEA \xE9 Quelvarro, \xE9 excelente jogador de "
                                                                "futebol.")
                                                  << false;
}

// The real window, laid out for this screen: its label ends exactly as far past the window's
// right edge as the check says for this resolution, or inside it when the check is silent.
// The edge is the window's outer width, which is its client area where no frame is drawn,
// as in a kiosk (the test platform draws a thin frame of its own). Run at 120 dpi with the
// rest, and at 96 dpi on its own.
void TestCheck::theWindowCutsWhereTheCheckSays()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, heading);
    const QByteArray home = qgetenv("HOME");
    int windowOverflow = 0;
    {
        QuizFixture quiz;
        QCOMPARE(quiz.form->frameGeometry().width(), ScreenFit::ClientRight);
        TLabel *label = heading ? quiz.form->Label6 : quiz.form->Label2;
        label->setText(QString::fromLatin1(line)); // these fixtures are Latin-1 where they are Windows-1252
        windowOverflow = label->geometry().right() + 1 - quiz.form->frameGeometry().width();
    }
    qputenv("HOME", home);
    const int pixelsPerInch = int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    const std::optional<int> checked = ScreenFit::overflow(
        QString::fromLatin1(line), heading ? ScreenFit::Label::Heading : ScreenFit::Label::Text, pixelsPerInch);
    QCOMPARE(checked.value_or(std::min(windowOverflow, 0)), windowOverflow);
}

void TestCheck::command_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");

    QTest::newRow("sample file") << sampleFile() << 0 << QStringLiteral("21 linhas de texto; ");
    QTest::newRow("sample file, no warning") << sampleFile() << 0 << QStringLiteral("\nNenhum problema encontrado.\n");
    QTest::newRow("too few lines") << exercise({}, 10) + "\r\n" << 1
                                   << QStringLiteral("o texto tem 10 linhas e o quiz usa 21 linhas (0 a 20): faltam as "
                                                     "linhas 10 a 20");
    QTest::newRow("UTF-8") << exercise({{2, "n\xC3\xA3o"}}) << 1
                           << QStringLiteral("a linha 2 parece estar em UTF-8: cada letra acentuada aparece como dois "
                                             "caracteres, \"nÃ£o\" em vez de \"não\"");
    QTest::newRow("NUL, counted from byte 1") << QByteArray("a\0b", 3) << 1
                                              << QStringLiteral("o byte 2 (linha 0) é um NUL: o quiz termina o texto aí");
    QTest::newRow("NUL in line 4") << exercise({{4, QByteArray("a\0b", 3)}}) << 1
                                   << QStringLiteral("(linha 4) é um NUL: o quiz termina o texto aí");
    QTest::newRow("long line") << exercise({{7, QByteArray(4097, 'x')}}) << 1
                               << QStringLiteral("a linha 7 tem 4097 caracteres: o quiz mostra só os primeiros 4096");
    QTest::newRow("too wide") << exercise({{6, WidePremise}}) << 1
                              << QStringLiteral("a linha 6 não cabe na janela: a 120 ppp");
    QTest::newRow("lone &") << exercise({{11, "A & B"}}) << 1
                            << QStringLiteral("na linha 11 um \"&\" sozinho não aparece");
    QTest::newRow("C1 controls shown visibly") << exercise({{10, "a\x81 b\x9D"}}) << 1
                                               << QStringLiteral("\n  10  a<0x81> b<0x9D>\n");
    QTest::newRow("ESC shown visibly") << exercise({{10, "a\x1B[2J"}}) << 1 << QStringLiteral("\n  10  a␛[2J\n");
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
    // No control character reaches the terminal, C1 included.
    QVERIFY(std::none_of(result.out.begin(), result.out.end(), [](QChar c) {
        return (c.unicode() < 0x20 && c != u'\n' && c != u'\t') || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
    }));
    QCOMPARE(result.err, QString());
}

void TestCheck::unreadable_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("said");

    QTest::newRow("missing") << int(Content::Nothing) << QStringLiteral(": o arquivo não existe.");
    QTest::newRow("folder") << int(Content::Folder) << QStringLiteral(": é uma pasta.");
    QTest::newRow("FIFO, not waited on") << int(Content::Fifo) << QStringLiteral(": é um FIFO");
    QTest::newRow("symlink loop") << int(Content::SymlinkLoop) << QStringLiteral(": é um laço de links simbólicos");
    QTest::newRow("dangling link") << int(Content::DanglingLink)
                                   << QStringLiteral(": é um link simbólico para %1/nada.txt, que não existe.");
    QTest::newRow("link to /dev/zero") << int(Content::Device) << QStringLiteral(": é um dispositivo");
    QTest::newRow("locked by another program") << int(Content::Locked)
                                               << QStringLiteral(": outro programa o mantém aberto e bloqueado.");
}

void TestCheck::unreadable()
{
    QFETCH(int, content);
    QFETCH(QString, said);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Exer.txt"));
    const int lock = make(path, Content(content));
    const Run result = run({path});
    if (lock >= 0)
        ::close(lock);
    QCOMPARE(result.code, int(CheckExit::Unreadable));
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(QStringLiteral("zarvento-check: não foi possível ler %1").arg(path)),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(said.contains(u'%') ? said.arg(dir.path()) : said), qPrintable(result.err));
    QVERIFY2(result.err.endsWith(u".\n"_qs) && !result.err.contains(u"O quiz"_qs), qPrintable(result.err)); // not its file
}

void TestCheck::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString usage = QStringLiteral("Uso: zarvento-check [OPÇÕES] [--] [ARQUIVO]\n");
    QTest::newRow("--help") << QStringList{u"--help"_qs} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{u"-h"_qs} << 0 << usage << QString();
    QTest::newRow("--help after a file") << QStringList{u"Exer.txt"_qs, u"--help"_qs} << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{u"--version"_qs} << 0
                               << QStringLiteral("zarvento-check " ZARVENTO_VERSION "\n") << QString();
    QTest::newRow("unknown option") << QStringList{u"-x"_qs} << 64 << QString()
                                    << QStringLiteral("zarvento-check: opção desconhecida: -x\n\n") + usage;
    QTest::newRow("unknown long option") << QStringList{u"--verbose"_qs} << 64 << QString()
                                         << QStringLiteral("zarvento-check: opção desconhecida: --verbose\n\n") + usage;
    QTest::newRow("two files") << QStringList{u"a"_qs, u"b"_qs} << 64 << QString()
                               << QStringLiteral("zarvento-check: só um ARQUIVO de cada vez\n\n") + usage;
    QTest::newRow("-- then a file named like an option") << QStringList{u"--"_qs, u"-Exer.txt"_qs} << 0
                                                         << QStringLiteral("Arquivo: -Exer.txt\n") << QString();
    QTest::newRow("-- then --help is a file") << QStringList{u"--"_qs, u"--help"_qs} << 2 << QString()
                                              << QStringLiteral("zarvento-check: não foi possível ler --help: o "
                                                                "arquivo não existe.");
}

void TestCheck::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("-Exer.txt")), sampleFile());
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const Run result = run(arguments);
    QDir::setCurrent(before);
    QCOMPARE(result.code, code);
    if (code == 0)
        QVERIFY2(result.out.startsWith(out), qPrintable(result.out));
    QCOMPARE(result.out.isEmpty(), out.isEmpty());
    if (err.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.startsWith(err), qPrintable(result.err));
}

// The quiz reads argument 1 through c:\zarvento\Exer.txt and the others through
// c:\Zarvento\Exer.txt; each is found by the quiz's own resolution, which prefers the exact
// spelling, so with both folders there the two loads read two files.
void TestCheck::quizFolders_data()
{
    QTest::addColumn<int>("lower");   // what ~/zarvento/Exer.txt is
    QTest::addColumn<int>("capital"); // what ~/Zarvento/Exer.txt is
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");

    const QString second = QStringLiteral("\nArgumento 2 (linhas 5 a 8, de %1/Zarvento/Exer.txt)\n");
    const QString twoFiles = QStringLiteral("o quiz lê o argumento 1 de %1/zarvento/Exer.txt (c:\\zarvento\\Exer.txt) e "
                                            "os argumentos 2 a 5 de ");
    QTest::newRow("one folder") << int(Content::Sample) << int(Content::Nothing) << 0
                                << QStringList{u"Arquivo: %1/zarvento/Exer.txt (c:\\zarvento\\Exer.txt)\n"_qs,
                                               u"\nNenhum problema encontrado.\n"_qs}
                                << QString();
    QTest::newRow("one folder, spelt otherwise") << int(Content::Nothing) << int(Content::Sample) << 0
                                                 << QStringList{u"Arquivo: %1/Zarvento/Exer.txt (c:\\zarvento\\Exer.txt)\n"_qs}
                                                 << QString();
    QTest::newRow("good, and an empty ~/Zarvento")
        << int(Content::Sample) << int(Content::EmptyFolder) << 2
        << QStringList{u"\nArgumento 1 (linhas 1 a 4, de %1/zarvento/Exer.txt)\n"_qs,
                       u"\nDepois da resposta ao argumento 1, o quiz mostra o erro \"Cannot open file "
                       "c:\\Zarvento\\Exer.txt.\" e não mostra os argumentos 2 a 5.\n"_qs,
                       twoFiles + u"c:\\Zarvento\\Exer.txt"_qs}
        << QStringLiteral("zarvento-check: não foi possível ler c:\\Zarvento\\Exer.txt: %1/Zarvento não tem nada "
                          "chamado Exer.txt");
    QTest::newRow("good in both") << int(Content::Sample) << int(Content::Sample) << 1
                                  << QStringList{second, twoFiles + u"%1/Zarvento/Exer.txt (c:\\Zarvento\\Exer.txt)"_qs,
                                                 u"\n1 aviso.\n"_qs}
                                  << QString();
    QTest::newRow("UTF-8 in ~/Zarvento") << int(Content::Sample) << int(Content::Utf8) << 1
                                         << QStringList{second, u"\n   6  Se a teoria Ã© verdadeira"_qs,
                                                        u"  - em %1/Zarvento/Exer.txt: a linha 2 parece estar em "
                                                        "UTF-8"_qs}
                                         << QString();
    QTest::newRow("symlink loop in ~/Zarvento") << int(Content::Sample) << int(Content::SymlinkLoop) << 2
                                                << QStringList{u"\nArgumento 1 (linhas 1 a 4, de "
                                                               "%1/zarvento/Exer.txt)\n"_qs}
                                                << QStringLiteral("zarvento-check: não foi possível ler "
                                                                  "%1/Zarvento/Exer.txt (c:\\Zarvento\\Exer.txt): é um "
                                                                  "laço de links simbólicos");
    QTest::newRow("locked in ~/Zarvento") << int(Content::Sample) << int(Content::Locked) << 2
                                          << QStringList{u"Arquivo: %1/Zarvento/Exer.txt (c:\\Zarvento\\Exer.txt), "
                                                         "argumentos 2 a 5\nnão pode ser lido: outro programa"_qs}
                                          << QStringLiteral("zarvento-check: não foi possível ler "
                                                            "%1/Zarvento/Exer.txt (c:\\Zarvento\\Exer.txt): outro "
                                                            "programa o mantém aberto e bloqueado. O quiz mostrará "
                                                            "\"Cannot open file c:\\Zarvento\\Exer.txt.\" depois da "
                                                            "resposta ao argumento 1.\n");
    QTest::newRow("UTF-8 in ~/zarvento, good ~/Zarvento") << int(Content::Utf8) << int(Content::Sample) << 1
                                                          << QStringList{u"  - em %1/zarvento/Exer.txt: a linha 2 "
                                                                         "parece estar em UTF-8"_qs}
                                                          << QString();
    QTest::newRow("empty ~/zarvento, good ~/Zarvento")
        << int(Content::EmptyFolder) << int(Content::Sample) << 2
        << QStringList{u"\nAo iniciar o teste, o quiz mostra o erro \"Cannot open file c:\\zarvento\\Exer.txt.\" e "
                       "não mostra nenhum argumento.\n"_qs}
        << QStringLiteral("zarvento-check: não foi possível ler c:\\zarvento\\Exer.txt: %1/zarvento não tem nada "
                          "chamado Exer.txt (maiúsculas e minúsculas à parte). O quiz mostrará \"Cannot open file "
                          "c:\\zarvento\\Exer.txt.\" ao iniciar o teste.\n");
    QTest::newRow("no folder at all") << int(Content::Nothing) << int(Content::Nothing) << 2 << QStringList{}
                                      << QStringLiteral("zarvento-check: não foi possível ler c:\\zarvento\\Exer.txt: "
                                                        "%1 não tem nada chamado zarvento");
}

void TestCheck::quizFolders()
{
    QFETCH(int, lower);
    QFETCH(int, capital);
    QFETCH(int, code);
    QFETCH(QStringList, out);
    QFETCH(QString, err);

    QTemporaryDir drive;
    const int lowerLock = make(drive.filePath(QStringLiteral("zarvento/Exer.txt")), Content(lower));
    const int capitalLock = make(drive.filePath(QStringLiteral("Zarvento/Exer.txt")), Content(capital));
    const Run result = run({}, drive.path());
    for (int fd : {lowerLock, capitalLock})
        if (fd >= 0)
            ::close(fd);

    QCOMPARE(result.code, code);
    for (const QString &part : std::as_const(out))
        QVERIFY2(result.out.contains(part.arg(drive.path())), qPrintable(result.out));
    if (out.isEmpty())
        QCOMPARE(result.out, QString());
    if (err.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.startsWith(err.arg(drive.path())), qPrintable(result.err));
}

QTEST_MAIN(TestCheck)
#include "tst_check.moc"
