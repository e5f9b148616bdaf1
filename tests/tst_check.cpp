/*
 * Tests the exercise-file check at several depths. Rows of bytes go straight to checkExercise,
 * whose findings are compared by problem, line and order. Command tests go through run(), which
 * calls runCheck inside this process and collects both outputs. Where a system call must fail or a
 * home must stall, the built zarvento-check binary is started instead, and one test lays out the
 * real window to compare label edges with ScreenFit. Fixtures come from exercise(), sampleFile()
 * and make(). HOME and the current folder belong to the whole process, so a test that changes one
 * puts it back.
 */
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
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <fcntl.h>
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
    // Qt Test runs these slots in the order declared and fills a test's table from the slot of the
    // same name with _data added. The two names must stay paired: a renamed _data slot would leave
    // its test without the columns it fetches.
    void findings_data();
    void findings();
    void lineCount_data();
    void lineCount();
    void tooLargeNamesTheCapacity_data();
    void tooLargeNamesTheCapacity();
    void shownLines();
    void tooWideSaysWhere_data();
    void tooWideSaysWhere();
    void onePixelTooWide();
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
    void homeOfAnyBytes();
    void nulFromTheBytesRead();
    void outsideTextShownVisibly_data();
    void outsideTextShownVisibly();
    void reasonsFromTheSystem_data();
    void reasonsFromTheSystem();
    void quizPathShownVisibly_data();
    void quizPathShownVisibly();
    void writeThatFails_data();
    void writeThatFails();
    void homeThatStopsAnswering_data();
    void homeThatStopsAnswering();
};

using Problem = ExerciseCheck::Problem;
using Found = QList<QPair<Problem, int>>;
// Needed before Found can be a column type in addColumn and QFETCH. The alias matters too: written
// out, the type holds a comma, which the macro would take for a second argument.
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
        // No break follows the last line, so a row that wants a final break adds it itself and
        // both endings can be tested.
        if (i + 1 < count)
            text += "\r\n";
    }
    return text;
}

// Reads the sample afresh on each call from the source tree named by ZARVENTO_SOURCE_DIR. If the
// variable is unset or the file is gone, qFatal ends the whole test program, not just one row.
QByteArray sampleFile()
{
    QFile file(qEnvironmentVariable("ZARVENTO_SOURCE_DIR") + QStringLiteral("/data/Exer.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample exercise file");
    return file.readAll();
}

// Turns each byte into the character of the same number and writes that in UTF-8, so 0xE9 becomes
// C3 A9. This is right only while the sample has no byte from 0x80 to 0x9F, where Windows-1252 and
// Latin-1 differ.
QByteArray utf8Sample()
{
    QByteArray bytes = sampleFile();
    return QString::fromLatin1(bytes).toUtf8();
}

// Keeps problem and line but drops the message, so the expected rows stay short. The order is
// kept, and comparing two Found lists therefore also checks the order in which findings are given.
Found found(const ExerciseCheck &check)
{
    Found result;
    for (const ExerciseCheck::Finding &finding : check.findings)
        result.append({finding.problem, finding.line});
    return result;
}

// What one call of the command gave: its exit code and the text of its two output streams, kept
// apart so a test can ask that one of them is empty.
struct Run
{
    int code;
    QString out;
    QString err;
};

// Runs the command in this process, with its arguments encoded as bytes the way a main() receives
// them. driveRoot is the folder that stands for drive c:; left empty, none is given and the
// command has to find the home itself.
Run run(const QStringList &arguments, const QString &driveRoot = QString())
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << QFile::encodeName(argument);
    const int code = runCheck(bytes, outStream, errStream, driveRoot);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// Makes the parent folders as well and replaces what the file held. A short write is fatal, so no
// test goes on with half a fixture.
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
    // The parent folder is made for everything but Nothing, which is why EmptyFolder needs no step
    // of its own below: for zarvento/Exer.txt it leaves zarvento with nothing in it.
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
        // The link points at its own path, so following it never arrives and the system gives up
        // with an error.
        if (::symlink(name.constData(), name.constData()) != 0)
            qFatal("cannot make a link");
        break;
    case Content::Fifo:
        // A FIFO without a writer makes a plain blocking open for reading wait, so a check that
        // opened it carelessly would hang here instead of failing.
        if (::mkfifo(name.constData(), 0600) != 0)
            qFatal("cannot make a FIFO");
        break;
    case Content::Folder:
        QDir().mkpath(path);
        break;
    case Content::DanglingLink:
        // The target is relative, so it is looked for beside the link, where no fixture makes a
        // nada.txt.
        if (::symlink("nada.txt", name.constData()) != 0)
            qFatal("cannot make a link");
        break;
    case Content::Device:
        // /dev/zero gives bytes without end, so reading it to its end would never finish.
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
    // No lock is held. Callers test for a descriptor of 0 or more before closing it.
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

    // Ten lines are numbered 0 to 9, so the first one missing is 10. A single finding stands for
    // the whole missing tail, not one for each line.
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
    // The second byte, 0x81, is unassigned in Windows-1252 and alone would count as a control
    // character. As part of a UTF-8 letter it must bring the Utf8 finding only.
    QTest::newRow("UTF-8 capital A acute (C3 81)") << exercise({{3, "\xC3\x81rvore"}}) << Found{{Problem::Utf8, 3}};

    QTest::newRow("NUL ends the text") << exercise({{10, QByteArray("linha\0 10", 9)}})
                                       << Found{{Problem::Nul, 10}, {Problem::MissingLines, 11}};
    QTest::newRow("NUL after the last argument") << exercise({}, 21) + QByteArray("\r\nfim\0", 6)
                                                 << Found{{Problem::Nul, 21}};
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEL\0i\0n\0h\0a\0", 12)
                            << Found{{Problem::Nul, 0}, {Problem::MissingLines, 1}};

    // 5000 characters pass the limit of 4096 and give two findings for one line, the cut before
    // the width. The next row has exactly 4096 and loses the cut finding, which pins the limit as
    // inclusive.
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
    // Pairs are taken from left to right: "&&" stands for one and "&&&&" for two, and no single
    // "&" is left over to report.
    QTest::newRow("&& is one &") << exercise({{11, "Tom && Jerry &&&& cia"}}) << Found{};

    QTest::newRow("ESC") << exercise({{9, "Argumento \x1B[31m3"}}) << Found{{Problem::Control, 9}};
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D are the five bytes without a character in Windows-1252. All
    // five in one line still make one finding.
    QTest::newRow("C1 bytes Windows-1252 leaves unassigned") << exercise({{10, "a\x81 b\x8D c\x8F d\x90 e\x9D"}})
                                                              << Found{{Problem::Control, 10}};
    // These bytes lie in the same range but are letters and signs in Windows-1252, such as the
    // euro sign at 0x80, so the range as a whole must not count as control characters.
    QTest::newRow("printable 0x80-0x9F bytes") << exercise({{10, "\x80 \x85 \x93x\x94 \x9C"}}) << Found{};
    QTest::newRow("tab") << exercise({{10, "a\tb"}}) << Found{};

    // The likeliest slips of an author, which shift whole arguments.
    const QByteArray sample = sampleFile();
    // Splitting at LF leaves the CR at the end of each line, so an inserted line has to bring its
    // own "\r" to end like the others.
    const QList<QByteArray> sampleLines = sample.split('\n');
    // Changes a copy of the sample's lines and joins them again, so each row below starts from the
    // untouched sample.
    auto sampleWith = [&](auto change) {
        QList<QByteArray> lines = sampleLines;
        change(lines);
        return lines.join('\n');
    };
    QTest::newRow("title line 0 left out: every argument one line up")
        << sampleWith([](QList<QByteArray> &lines) { lines.removeFirst(); })
        << Found{{Problem::Shifted, 0}, {Problem::TooWide, 1}, {Problem::TooWide, 5}, {Problem::TooWide, 9},
                 {Problem::TooWide, 17}, {Problem::MissingLines, 20}};
    QTest::newRow("blank line between arguments 1 and 2")
        << sampleWith([](QList<QByteArray> &lines) { lines.insert(5, "\r"); })
        << Found{{Problem::Shifted, 5}, {Problem::TooWide, 13}};
    QTest::newRow("a premise too many in argument 3: a heading in a premise's place")
        << sampleWith([](QList<QByteArray> &lines) { lines.insert(11, "Mais uma premissa.\r"); })
        << Found{{Problem::Shifted, 13}, {Problem::TooWide, 13}};
    QTest::newRow("a line missing from argument 2")
        << sampleWith([](QList<QByteArray> &lines) { lines.removeAt(7); })
        << Found{{Problem::Shifted, 8}, {Problem::TooWide, 9}, {Problem::TooWide, 17}, {Problem::MissingLines, 20}};
    // Headings such as "linha 1 é" give no sign of which argument they open, so a short file must
    // be reported as short and not as shifted. The next row asks the same for an empty heading.
    QTest::newRow("headings of the author's own, one line short") << exercise({}, 20)
                                                                 << Found{{Problem::MissingLines, 20}};
    QTest::newRow("headings of the author's own, an empty heading line") << exercise({{5, ""}})
                                                                        << Found{{Problem::EmptyLine, 5}};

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
    // Every line named is named twice: as the quiz counts, and as an editor does.
    for (const ExerciseCheck::Finding &finding : check.findings) {
        // The second alternative lets through messages that name a range, such as "linhas 10 a 20
        // (11 a 21 no editor)", where the first line's own name does not appear. TooLarge is left
        // out because it concerns the whole text.
        if (finding.line >= 0 && finding.problem != Problem::TooLarge)
            QVERIFY2(finding.message.contains(lineName(finding.line)) || finding.message.contains(u" no editor)"_qs),
                     qPrintable(finding.message));
    }
}

void TestCheck::lineCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("lines");

    QTest::newRow("sample: 21 lines, each ending in CR LF") << sampleFile() << qint64(21);
    QTest::newRow("10 lines, no final break") << exercise({}, 10) << qint64(10);
    QTest::newRow("10 lines, final CR LF") << exercise({}, 10) + "\r\n" << qint64(10);
    QTest::newRow("10 lines, final lone CR") << exercise({}, 10) + "\r" << qint64(10);
    // A break ends a line and does not start another: the first ends "a", the second ends an empty
    // line, and the count is 2.
    QTest::newRow("an empty line last") << QByteArray("a\r\n\r\n") << qint64(2);
    QTest::newRow("one break only") << QByteArray("\n") << qint64(1);
    QTest::newRow("empty") << QByteArray() << qint64(0);
    // Only "a" and "b" come before the NUL. The lines after it are not counted, as the text ends
    // there.
    QTest::newRow("up to a NUL") << QByteArray("a\nb\n\0c\nd\n", 9) << qint64(2);
}

void TestCheck::lineCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, lines);
    QCOMPARE(checkExercise(bytes).lineCount, lines);
}

// The size named is the store's own, and the box's text is the one the quiz shows.
void TestCheck::tooLargeNamesTheCapacity_data()
{
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<QString>("size");
    // The three sizes reach the three units: 10 stays in bytes, 3072 is 3 * 1024, and 1 shifted by
    // 30 is one GiB.
    QTest::newRow("bytes") << qint64(10) << "10 bytes";
    QTest::newRow("KiB") << qint64(3072) << "3 KiB";
    QTest::newRow("GiB") << (qint64(1) << 30) << "1 GiB";
}

void TestCheck::tooLargeNamesTheCapacity()
{
    QFETCH(qint64, capacity);
    QFETCH(QString, size);
    // With every break as CR LF the text is one byte over the capacity.
    const QByteArray bytes = QByteArray(capacity - 1, 'x') + '\n';
    // Capacity 10 gives nine letters and an LF: 10 bytes as they stand, 11 once the break counts
    // as CR LF, so the real check must refuse them. From 4096 up only the message is tested,
    // through tooLarge().
    const ExerciseCheck check = capacity < 4096 ? checkExercise(bytes, capacity) : ExerciseCheck::tooLarge(capacity);
    QCOMPARE(check.findings.size(), 1);
    QCOMPARE(check.findings[0].message, QStringLiteral("o texto passa de %1: o quiz não mostra nenhum argumento, só a "
                                                       "mensagem de erro \"Text exceeds memo capacity.\".").arg(size));
    QVERIFY(check.arguments.isEmpty());
}

void TestCheck::shownLines()
{
    // Eighteen lines, 0 to 17, end just after the heading of argument 5, so one text covers both
    // the lines as shown and the lines that are absent.
    const ExerciseCheck check = checkExercise(
        exercise({{5, "Argumento &2"}, {6, "A && B"}, {7, QByteArray(5000, 'x')}, {8, "\x80 \x9C"}}, 18));
    QCOMPARE(check.lineCount, qint64(18));
    QCOMPARE(check.arguments.size(), 5);

    // The list counts from 0 and n from 1. The shown text is what the label draws: a single "&"
    // vanishes, "&&" becomes one, 5000 characters become 4096, and bytes 0x80 and 0x9C become the
    // euro sign and the joined oe.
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

    // The message must also say whether the line would fit at 96 dots per inch. Ninety-two
    // characters pass the edge at 120 but fit at 96; 4096 pass it at both.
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
    QVERIFY2(message.startsWith(QStringLiteral("a linha 6 (7 no editor) não cabe na janela: a 120 ppp")),
             qPrintable(message));
    QVERIFY2(message.contains(said), qPrintable(message));
}

// A premise in a heading's place, as when the title line is left out, passes the edge by one
// pixel: said in the singular.
void TestCheck::onePixelTooWide()
{
    const ExerciseCheck check = checkExercise(exercise({{5, "Se a teoria \xE9 verdadeira, o fen\xF4meno ocorre."}}));
    QCOMPARE(check.findings.size(), qsizetype(1));
    const QString &message = check.findings.first().message;
    QVERIFY2(message.contains(QStringLiteral("o rótulo passa 1 pixel da borda direita")), qPrintable(message));
}

// The check measures the question screen's labels where the window's layout puts them.
void TestCheck::labelsStandWhereTheWindowPutsThem()
{
    // Counts the labels compared. Without the final count, a renamed label would drop out of the
    // loop and the test would pass having compared less than it should.
    int seen = 0;
    for (const ControlRow &row : ControlTable::rows()) {
        const QString name = QString::fromLatin1(row.name);
        if (!QStringList{u"Label2"_qs, u"Label3"_qs, u"Label4"_qs, u"Label6"_qs}.contains(name))
            continue;
        ++seen;
        // Label6 holds the heading and has its own left edge. Label2, Label3 and Label4 share the
        // other, which is the difference the width rows for headings and premises depend on.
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
    // QuizFixture points HOME at its own temporary folder. The old value is kept here and put back
    // once the block has ended and the window and that folder are gone, so later tests do not
    // inherit a deleted home.
    const QByteArray home = qgetenv("HOME");
    int windowOverflow = 0;
    {
        QuizFixture quiz;
        // The comparison means something only if the window is as wide as the edge ScreenFit
        // measures against, so that is settled first.
        QCOMPARE(quiz.form->frameGeometry().width(), ScreenFit::ClientRight);
        TLabel *label = heading ? quiz.form->Label6 : quiz.form->Label2;
        label->setText(QString::fromLatin1(line)); // these fixtures are Latin-1 where they are Windows-1252
        // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1. A
        // positive result is the number of pixels past the edge; zero or less means the label
        // fits.
        windowOverflow = label->geometry().right() + 1 - quiz.form->frameGeometry().width();
    }
    qputenv("HOME", home);
    // The resolution is a floating-point number, rounded to the whole dots per inch that
    // overflow() takes.
    const int pixelsPerInch = int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    const std::optional<int> checked = ScreenFit::overflow(
        QString::fromLatin1(line), heading ? ScreenFit::Label::Heading : ScreenFit::Label::Text, pixelsPerInch);
    // With no overflow reported, the expected value is the window's own figure capped at 0. A
    // label 12 pixels inside gives -12 on both sides and passes; one 7 pixels outside gives 0
    // against 7 and fails. A reported overflow must match the window's to the pixel.
    QCOMPARE(checked.value_or(std::min(windowOverflow, 0)), windowOverflow);
}

void TestCheck::command_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");

    // The code column holds 0 when nothing is found and 1 when there is a warning. The text column
    // is any part of the output, so one file can have several rows.
    QTest::newRow("sample file") << sampleFile() << 0 << QStringLiteral("21 linhas de texto; ");
    QTest::newRow("sample file, no warning") << sampleFile() << 0 << QStringLiteral("\nNenhum problema encontrado.\n");
    QTest::newRow("too few lines") << exercise({}, 10) + "\r\n" << 1
                                   << QStringLiteral("o texto tem 10 linhas e o quiz usa 21 linhas (0 a 20): faltam as "
                                                     "linhas 10 a 20 (11 a 21 no editor)");
    QTest::newRow("UTF-8") << exercise({{2, "n\xC3\xA3o"}}) << 1
                           << QStringLiteral("a linha 2 (3 no editor) parece estar em UTF-8: cada letra acentuada "
                                             "aparece como dois caracteres, \"nÃ£o\" em vez de \"não\"");
    // The NUL is at index 1, which people counting from 1 call byte 2.
    QTest::newRow("NUL, counted from byte 1") << QByteArray("a\0b", 3) << 1
                                              << QStringLiteral("o byte 2, na linha 0 (1 no editor), é um NUL: o quiz "
                                                                "termina o texto aí");
    // Only the line is checked here. The expected text starts after the byte number, which depends
    // on the length of the four lines before it.
    QTest::newRow("NUL in line 4") << exercise({{4, QByteArray("a\0b", 3)}}) << 1
                                   << QStringLiteral(", na linha 4 (5 no editor), é um NUL: o quiz termina o texto aí");
    QTest::newRow("long line") << exercise({{7, QByteArray(4097, 'x')}}) << 1
                               << QStringLiteral("a linha 7 (8 no editor) tem 4097 caracteres: o quiz mostra só os "
                                                 "primeiros 4096");
    QTest::newRow("too wide") << exercise({{6, WidePremise}}) << 1
                              << QStringLiteral("a linha 6 (7 no editor) não cabe na janela: a 120 ppp");
    QTest::newRow("lone &") << exercise({{11, "A & B"}}) << 1
                            << QStringLiteral("na linha 11 (12 no editor) um \"&\" sozinho não aparece");
    // The two numbers before the text are the quiz's count from 0 and the editor's from 1. Bytes
    // without a character are written out as their value, while ESC in the next row has a visible
    // sign of its own.
    QTest::newRow("C1 controls shown visibly") << exercise({{10, "a\x81 b\x9D"}}) << 1
                                               << QStringLiteral("\n  10   11  a<0x81> b<0x9D>\n");
    QTest::newRow("ESC shown visibly") << exercise({{10, "a\x1B[2J"}}) << 1 << QStringLiteral("\n  10   11  a␛[2J\n");
    QTest::newRow("control characters named") << exercise({{10, "a\x1B[2J"}}) << 1
                                              << QStringLiteral("a linha 10 (11 no editor) tem caracteres de controle, "
                                                                "que o rótulo não mostra como letras: \"a␛[2J\".");
    // A soft hyphen is written out because it would not be seen, but it is not a problem: the exit
    // code stays 0.
    QTest::newRow("soft hyphen shown visibly") << exercise({{10, "an\xADtes"}}) << 0
                                               << QStringLiteral("\n  10   11  an<U+00AD>tes\n");
    QTest::newRow("title line 0 left out")
        << QList<QByteArray>(sampleFile().split('\n').mid(1)).join('\n') << 1
        << QStringLiteral("os argumentos 1 a 5 estão uma linha acima do lugar: o título do argumento 1 está na linha 0 "
                          "(1 no editor), e não na linha 1 (2 no editor). O visitante veria uma premissa no lugar do "
                          "título e a linha seguinte no lugar da conclusão. Falta a linha de título do começo do "
                          "arquivo (a linha 0, 1 no editor), que o quiz nunca mostra: acrescente uma linha de título "
                          "antes do argumento 1.");
    QTest::newRow("blank line between arguments")
        << sampleFile().replace("\r\nArgumento 4", "\r\n\r\nArgumento 4") << 1
        << QStringLiteral("os argumentos 4 e 5 estão uma linha abaixo do lugar: o título do argumento 4 está na linha "
                          "14 (15 no editor), e não na linha 13 (14 no editor). O visitante veria o título no lugar de "
                          "uma premissa e a conclusão só no argumento seguinte. A linha 13 (14 no editor) está em "
                          "branco: uma linha em branco antes do argumento 4 empurra os seguintes para baixo. "
                          "Apague-a.");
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
    // Holds for every row, also for a text of three bytes: all the arguments are listed even when
    // their lines are missing.
    QVERIFY(result.out.contains(QStringLiteral("\nArgumento 5 (linhas 17 a 20; 18 a 21 no editor)\n")));
    // No control character reaches the terminal, C1 included, nor one that draws nothing.
    QVERIFY(std::none_of(result.out.begin(), result.out.end(), [](QChar c) {
        // Line breaks and tabs are the only controls allowed through. The format category catches
        // characters that draw nothing or change direction, such as the soft hyphen of the row
        // above.
        return (c.unicode() < 0x20 && c != u'\n' && c != u'\t') || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)
            || c.category() == QChar::Other_Format;
    }));
    // Problems in the file belong to the answer and go to standard output. Nothing goes to
    // standard error as long as the file could be read.
    QCOMPARE(result.err, QString());
}

void TestCheck::unreadable_data()
{
    // Content travels through the table as an int and is cast back in the test, so the enum needs
    // no registration as a column type.
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("said");

    QTest::newRow("missing") << int(Content::Nothing) << QStringLiteral(": o arquivo não existe.");
    QTest::newRow("folder") << int(Content::Folder) << QStringLiteral(": é uma pasta.");
    QTest::newRow("FIFO, not waited on") << int(Content::Fifo) << QStringLiteral(": é um FIFO");
    QTest::newRow("symlink loop") << int(Content::SymlinkLoop) << QStringLiteral(": é um laço de links simbólicos");
    QTest::newRow("dangling link") << int(Content::DanglingLink)
                                   << QStringLiteral(": é um link simbólico para nada.txt, que não existe.");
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
    // For the Locked row this descriptor holds the lock, so it has to stay open until the command
    // has run.
    const int lock = make(path, Content(content));
    const Run result = run({path});
    // Closed before the first comparison, because a failing QCOMPARE returns from the function at
    // once and would leave the descriptor open.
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
    // Exit codes here: 0 when help, version or a clean check was given, 64 for a wrong command
    // line, 2 for a file that cannot be read. After a wrong command line the usage goes to
    // standard error and standard output stays empty.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString usage = QStringLiteral("Uso: zarvento-check [OPÇÕES] [--] [ARQUIVO]\n");
    QTest::newRow("--help") << QStringList{u"--help"_qs} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{u"-h"_qs} << 0 << usage << QString();
    // The test folder has no Exer.txt, so this passes only if --help wins over the file named
    // before it and that file is not reported as missing.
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
    // After "--" even a known option is a file name. None exists under that name, so the answer is
    // the one for a missing file and not the help.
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
    // The file is named relative to the current folder, which belongs to the whole process. It is
    // put back straight after the run, before a failing check can return and before the temporary
    // folder is deleted.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const Run result = run(arguments);
    QDir::setCurrent(before);
    QCOMPARE(result.code, code);
    if (code == 0)
        QVERIFY2(result.out.startsWith(out), qPrintable(result.out));
    // Also catches output that should not be there: a row that expects none fails if anything at
    // all was printed.
    QCOMPARE(result.out.isEmpty(), out.isEmpty());
    if (err.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.startsWith(err), qPrintable(result.err));
}

// Both of the quiz's spellings lead to one file, by the quiz's own search: where ~/zarvento
// and ~/Zarvento both hold an Exer.txt, the first in byte order (capitals first) is read
// and the check names the other; an empty folder beside the right one changes nothing.
void TestCheck::quizFolders_data()
{
    QTest::addColumn<int>("lower");   // what ~/zarvento/Exer.txt is
    QTest::addColumn<int>("capital"); // what ~/Zarvento/Exer.txt is
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");

    // "%1" stands for the drive's folder, which is known only when the test runs. The name shown
    // is the real path, followed by the quiz's own spelling of it.
    const QString fromCapital = QStringLiteral("Arquivo: %1/Zarvento/Exer.txt (c:\\zarvento\\Exer.txt)\n");
    const QString fromLower = QStringLiteral("Arquivo: %1/zarvento/Exer.txt (c:\\zarvento\\Exer.txt)\n");
    const QString other = QStringLiteral("  - %1/zarvento/Exer.txt também responde ao nome c:\\zarvento\\Exer.txt, mas o "
                                         "quiz lê só %1/Zarvento/Exer.txt: de todos os nomes que servem");
    // The quiz asks for two spellings, the small one at the start and the capital one after each
    // answer, so an unreadable file is announced with both messages.
    const QString shows = QStringLiteral(" O quiz mostrará \"Cannot open file c:\\zarvento\\Exer.txt.\" ao iniciar o "
                                         "teste e \"Cannot open file c:\\Zarvento\\Exer.txt.\" depois de cada resposta.");
    QTest::newRow("one folder") << int(Content::Sample) << int(Content::Nothing) << 0
                                << QStringList{fromLower, u"\nNenhum problema encontrado.\n"_qs} << QString();
    QTest::newRow("one folder, spelt otherwise") << int(Content::Nothing) << int(Content::Sample) << 0
                                                 << QStringList{fromCapital, u"\nNenhum problema encontrado.\n"_qs}
                                                 << QString();
    QTest::newRow("good, and an empty ~/Zarvento") << int(Content::Sample) << int(Content::EmptyFolder) << 0
                                                   << QStringList{fromLower, u"\nNenhum problema encontrado.\n"_qs}
                                                   << QString();
    QTest::newRow("empty ~/zarvento, good ~/Zarvento") << int(Content::EmptyFolder) << int(Content::Sample) << 0
                                                       << QStringList{fromCapital} << QString();
    // Both files are good, and still the code is 1: the second file answering to the same name is
    // a warning in itself.
    QTest::newRow("good in both") << int(Content::Sample) << int(Content::Sample) << 1
                                  << QStringList{fromCapital, other, u"\n1 aviso.\n"_qs} << QString();
    QTest::newRow("UTF-8 in ~/Zarvento, which is read") << int(Content::Sample) << int(Content::Utf8) << 1
                                                        << QStringList{fromCapital, other,
                                                                       u"\n   6    7  Se a teoria Ã© verdadeira"_qs,
                                                                       u"  - a linha 2 (3 no editor) parece estar em "
                                                                       "UTF-8"_qs}
                                                        << QString();
    // The same two files the other way round. The UTF-8 one is not read, so its contents add
    // nothing and the second file remains the only warning.
    QTest::newRow("UTF-8 in ~/zarvento, which is not") << int(Content::Utf8) << int(Content::Sample) << 1
                                                       << QStringList{fromCapital, other, u"\n1 aviso.\n"_qs}
                                                       << QString();
    // ~/zarvento holds a good file, but the first name in byte order is the link loop. The search
    // does not fall back to the next one: the run fails with code 2 and only mentions the good
    // file.
    QTest::newRow("symlink loop in ~/Zarvento") << int(Content::Sample) << int(Content::SymlinkLoop) << 2 << QStringList{}
                                                << u"zarvento-check: não foi possível ler %1/Zarvento/Exer.txt "
                                                   "(c:\\zarvento\\Exer.txt): é um laço de links simbólicos, que não "
                                                   "leva a arquivo nenhum."_qs + shows
                                                       + u" %1/zarvento/Exer.txt também responde"_qs;
    QTest::newRow("locked in ~/Zarvento") << int(Content::Nothing) << int(Content::Locked) << 2 << QStringList{}
                                          << u"zarvento-check: não foi possível ler %1/Zarvento/Exer.txt "
                                             "(c:\\zarvento\\Exer.txt): outro programa o mantém aberto e bloqueado."_qs
                                                 + shows + u"\n"_qs;
    // Both folders answer to the name, so the message says that neither holds the file. In the
    // next row the folder itself is missing, and the message speaks of the home instead.
    QTest::newRow("both folders empty")
        << int(Content::EmptyFolder) << int(Content::EmptyFolder) << 2 << QStringList{}
        << u"zarvento-check: não foi possível ler c:\\zarvento\\Exer.txt: nem %1/Zarvento nem %1/zarvento tem nada "
           "chamado Exer.txt (maiúsculas e minúsculas à parte)."_qs + shows + u"\n"_qs;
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
    // The two folders differ only in the case of one letter, so these rows need a temporary folder
    // on a case-sensitive file system; elsewhere both calls would write to the same place.
    const int lowerLock = make(drive.filePath(QStringLiteral("zarvento/Exer.txt")), Content(lower));
    const int capitalLock = make(drive.filePath(QStringLiteral("Zarvento/Exer.txt")), Content(capital));
    // No argument makes the command look for the quiz's own file, here inside the temporary drive,
    // so HOME plays no part.
    const Run result = run({}, drive.path());
    for (int fd : {lowerLock, capitalLock})
        if (fd >= 0)
            ::close(fd);

    QCOMPARE(result.code, code);
    // Only some parts name the folder ("%1"): the others are taken as they stand.
    for (QString part : std::as_const(out))
        QVERIFY2(result.out.contains(part.replace(u"%1"_qs, drive.path())), qPrintable(result.out));
    if (out.isEmpty())
        QCOMPARE(result.out, QString());
    if (err.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.startsWith(err.arg(drive.path())), qPrintable(result.err));
}

// A home folder whose name is no UTF-8, as the system hands it over: the file is found and
// read, and its name shown with the odd byte written out.
void TestCheck::homeOfAnyBytes()
{
    QTemporaryDir drive;
    // 0xE9 followed by "m" is not valid UTF-8. The name is kept as bytes from here on, because it
    // would not come back unchanged from a QString.
    const QByteArray home = QFile::encodeName(drive.path()) + "/h\xE9me";
    // Plain system calls take the bytes as they are, which is why writeFile() and QDir are not
    // used in this test.
    QVERIFY(::mkdir(home.constData(), 0700) == 0 && ::mkdir(home + "/zarvento", 0700) == 0);
    const QByteArray sample = sampleFile();
    const int fd = ::open(home + "/zarvento/Exer.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, sample.constData(), size_t(sample.size())), ssize_t(sample.size()));
    ::close(fd);

    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", home);
    // No drive folder is passed, so this run goes through HOME, the way the odd byte is meant to
    // arrive. HOME is put back before anything is compared.
    const Run result = run({});
    qputenv("HOME", before);
    QCOMPARE(result.code, 0);
    QVERIFY2(result.out.startsWith(QStringLiteral("Arquivo: %1/h<0xE9>me/zarvento/Exer.txt").arg(drive.path())),
             qPrintable(result.out));
}

// A NUL is what the read met, not what a size lookup suggests: a kernel file says it holds
// 4096 bytes and gives a few dozen, with no NUL among them.
void TestCheck::nulFromTheBytesRead()
{
    const QString kernelFile = QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled");
    // The test needs a file whose stated size is well above what it gives. Where the system has
    // none, there is nothing to show and the test is skipped.
    if (!QFileInfo::exists(kernelFile) || QFileInfo(kernelFile).size() <= 64)
        QSKIP("no kernel file here that says it is larger than it is");
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("Exer.txt"));
    QVERIFY(QFile::link(kernelFile, link));
    const Run result = run({link});
    QVERIFY2(result.out.startsWith(QStringLiteral("Arquivo: ")), qPrintable(result.err));
    QVERIFY2(!result.out.contains(u"NUL"_qs), qPrintable(result.out));
}

// What comes from outside goes to the terminal visibly: a link's target and a file's name
// with escape sequences, bidirectional controls and invisible characters, a line in UTF-8
// whose meant text holds them.
void TestCheck::outsideTextShownVisibly_data()
{
    QTest::addColumn<QByteArray>("target"); // where Exer.txt links to; empty: a file
    QTest::addColumn<QByteArray>("line2");  // line 2 of the file, when it is one
    QTest::addColumn<QString>("said");

    QTest::newRow("link to a name of escape sequences")
        << QByteArray("/x/\x1B]0;PWNED\x07\x1B[2J") << QByteArray()
        << QStringLiteral("é um link simbólico para /x/␛]0;PWNED␇␛[2J, que não existe");
    QTest::newRow("link to a name with bidirectional controls")
        << QByteArray("/x/\xE2\x80\xAEtxt.exe\xE2\x81\xA6") << QByteArray()
        << QStringLiteral("é um link simbólico para /x/<U+202E>txt.exe<U+2066>, que não existe");
    QTest::newRow("link to a name with a zero-width space, a line break and a stray byte")
        << QByteArray("/x/a\xE2\x80\x8B\n\xFF") << QByteArray()
        << QStringLiteral("é um link simbólico para /x/a<U+200B>␊<0xFF>, que não existe");
    QTest::newRow("UTF-8 line meaning U+202E and U+2066")
        << QByteArray() << QByteArray("Se a teoria \xE2\x80\xAE\xC3\xA9 verdadeira\xE2\x81\xA6.")
        << QStringLiteral("\"Se a teoria <U+202E>é verdadeira<U+2066>.\"");
}

void TestCheck::outsideTextShownVisibly()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, line2);
    QFETCH(QString, said);

    QTemporaryDir drive;
    const QString path = drive.filePath(QStringLiteral("zarvento/Exer.txt"));
    QDir().mkpath(drive.filePath(QStringLiteral("zarvento")));
    // An empty target means line2 goes into a real file; otherwise Exer.txt becomes a link to the
    // target, and the target's bytes end up in the error message.
    if (target.isEmpty())
        writeFile(path, exercise({{2, line2}}));
    else
        QCOMPARE(::symlink(target.constData(), QFile::encodeName(path).constData()), 0);
    const Run result = run({}, drive.path());
    // The file row answers on standard output and the link rows on standard error. Joined, both
    // are held to the same rule.
    const QString printed = result.out + result.err;
    QVERIFY2(printed.contains(said), qPrintable(printed));
    QVERIFY2(std::none_of(printed.begin(), printed.end(),
                          [](QChar c) {
                              // Stricter than in command(): no tab is expected here, and a Unicode
                              // line separator counts as a break that came from outside.
                              return (c.unicode() < 0x20 && c != u'\n') || c.category() == QChar::Other_Format
                                  || c.category() == QChar::Separator_Line;
                          }),
             qPrintable(printed));
}

// The reason given is the one the system gave: each row makes one call fail as a file
// system would, through strace, in the real zarvento-check. A lock the file system cannot
// take (NFS refuses flock on a file open for reading) does not stop the read.
void TestCheck::reasonsFromTheSystem_data()
{
    QTest::addColumn<QString>("fault"); // strace's -e inject=...
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");

    // A failed read and a failed open are told apart in the message, though both end in code 2
    // with the system's own words and error name.
    QTest::newRow("read fails with EIO") << "read:error=EIO" << 2
                                         << "não foi possível ler %1: a leitura falhou: Input/output error (EIO).";
    QTest::newRow("open fails with EIO") << "openat:error=EIO" << 2
                                         << "não foi possível ler %1: o sistema acusou um erro de leitura no disco ou "
                                            "na rede: Input/output error (EIO).";
    QTest::newRow("open fails with ENOMEM") << "openat:error=ENOMEM" << 2
                                            << "não foi possível ler %1: o sistema recusou abri-lo: Cannot allocate "
                                               "memory (ENOMEM).";
    // This is the one lock error that means somebody else holds the lock. On Linux EWOULDBLOCK and
    // EAGAIN are the same number.
    QTest::newRow("lock held elsewhere (EWOULDBLOCK, which is EAGAIN)") << "flock:error=EAGAIN" << 2
                                         << "não foi possível ler %1: outro programa o mantém aberto e bloqueado.";
    // In this row and the two after it no lock can be had at all. That says nothing about other
    // programs, so the file is read and the code is 0.
    QTest::newRow("no lock on a file open for reading, as on NFS") << "flock:error=EBADF" << 0
                                                                   << "\nNenhum problema encontrado.\n";
    QTest::newRow("no lock manager") << "flock:error=ENOLCK" << 0 << "\nNenhum problema encontrado.\n";
    QTest::newRow("no locks on this file system") << "flock:error=EOPNOTSUPP" << 0
                                                  << "\nNenhum problema encontrado.\n";
}

void TestCheck::reasonsFromTheSystem()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    QFETCH(QString, said);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Exer.txt"));
    writeFile(path, sampleFile());
    // The part before the first colon is the call to trace: "read:error=EIO" gives "read". strace
    // injects a fault only into calls it traces.
    const QString syscall = fault.section(u':', 0, 0);
    QProcess check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LeakSanitizer cannot work under a tracer.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS"))
                                                             + QStringLiteral(":detect_leaks=0"));
    check.setProcessEnvironment(environment);
    // -P limits the fault to calls on this file; without it, loading the program's own libraries
    // would fail too. -f follows the other threads, since the file may be read on one of them, and
    // -o keeps the trace out of the error output compared below.
    check.start(QStringLiteral("strace"), {u"-f"_qs, u"-qq"_qs, u"-o"_qs, u"/dev/null"_qs, u"-P"_qs, path, u"-e"_qs,
                                           u"trace="_qs + syscall, u"-e"_qs, u"inject="_qs + fault,
                                           QStringLiteral(ZARVENTO_CHECK_BINARY), path});
    QVERIFY2(check.waitForFinished(60000), "zarvento-check under strace did not end");
    const QString out = QString::fromUtf8(check.readAllStandardOutput());
    const QString err = QString::fromUtf8(check.readAllStandardError());
    QCOMPARE(check.exitCode(), code);
    // The path is filled in only where the row has a place for it, as arg() on a text without one
    // prints a warning.
    QVERIFY2((out + err).contains(said.contains(u'%') ? said.arg(path) : said), qPrintable(out + err));
    // Another program may be blamed in the EAGAIN row only; a disk error or a file system without
    // locks must not be put down to one.
    QVERIFY2(!err.contains(u"outro programa"_qs) || fault.startsWith(u"flock:error=EAGAIN"_qs), qPrintable(err));
}

// A path on the quiz's drive is the operator's text, shown as visibly as a local one: where
// the search cannot follow it, and where two folders answer to it.
void TestCheck::quizPathShownVisibly_data()
{
    QTest::addColumn<bool>("folders"); // both ~/zar␛[31mX and ~/ZAR␛[31mX hold an Exer.txt
    QTest::addColumn<QString>("said");
    QTest::newRow("not found") << false
                               << u"não foi possível ler c:\\zar␛[31mX<U+202E>\\Exer.txt: "_qs;
    QTest::newRow("found twice") << true << u"também responde ao nome c:\\zar␛[31mX<U+202E>\\Exer.txt"_qs;
}

void TestCheck::quizPathShownVisibly()
{
    QFETCH(bool, folders);
    QFETCH(QString, said);

    QTemporaryDir drive;
    if (folders) {
        // The names differ only in the case of "zar" and share the ESC and the direction control,
        // so both answer to the name asked for and the warning has to print it.
        for (const QString &folder : {u"zar\x1B[31mX\u202E"_qs, u"ZAR\x1B[31mX\u202E"_qs})
            writeFile(drive.filePath(folder + u"/Exer.txt"_qs), sampleFile());
    }
    // Written with a drive letter and backslashes, the argument is looked up by the quiz's own
    // search within the temporary drive, not as a local path.
    const Run result = run({u"c:\\zar\x1B[31mX\u202E\\Exer.txt"_qs}, drive.path());
    const QString printed = result.out + result.err;
    QVERIFY2(printed.contains(said), qPrintable(printed));
    QVERIFY2(std::none_of(printed.begin(), printed.end(),
                          [](QChar c) { return (c.unicode() < 0x20 && c != u'\n') || c.category() == QChar::Other_Format; }),
             qPrintable(printed));
}

// Output that does not reach its reader is no answer: "zarvento-check x.new && mv" must not
// go on. The real zarvento-check, its output into a device that takes nothing.
void TestCheck::writeThatFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("a check") << QStringList{u"FILE"_qs};
    QTest::newRow("--help") << QStringList{u"--help"_qs};
    QTest::newRow("--version") << QStringList{u"--version"_qs};
}

void TestCheck::writeThatFails()
{
    QFETCH(QStringList, arguments);
    // Linux's /dev/full accepts being opened but answers each write with "no space left", which
    // makes the output fail at a known place.
    if (!QFileInfo(u"/dev/full"_qs).exists())
        QSKIP("no /dev/full here");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Exer.txt"_qs);
    writeFile(path, sampleFile());
    // The path is known only now, so the table holds the word FILE in its place. The rows for
    // --help and --version do not contain it and stay as they are.
    arguments.replaceInStrings(u"FILE"_qs, path);
    QProcess check;
    check.setStandardOutputFile(u"/dev/full"_qs);
    check.start(QStringLiteral(ZARVENTO_CHECK_BINARY), arguments);
    QVERIFY2(check.waitForFinished(60000), "zarvento-check did not end");
    // A crash is ruled out first, because the exit code of a crashed process means nothing.
    QCOMPARE(check.exitStatus(), QProcess::NormalExit);
    QCOMPARE(check.exitCode(), 2);
    const QString err = QString::fromUtf8(check.readAllStandardError());
    QVERIFY2(err.startsWith(u"zarvento-check: não foi possível escrever a saída"_qs), qPrintable(err));
}

// The home on a file system that stops answering (tests/support/stalling_home.py), all of it
// or only the reading of files: the real zarvento-check answers in the time a read may take,
// and ends, though a thread of it may still wait in the kernel.
void TestCheck::homeThatStopsAnswering_data()
{
    QTest::addColumn<QByteArray>("stalled"); // the calls that wait; empty: all
    QTest::addColumn<QString>("said");
    // Here even looking up the file gets no answer. In the next row only reading waits, so the
    // file can be found first and the message is the one for a read that went silent.
    QTest::newRow("the whole home") << QByteArray() << u"não responde: o sistema de arquivos não respondeu em 5 segundos."_qs;
    QTest::newRow("only the reads") << QByteArray("read")
                                    << u"o sistema de arquivos não deu resposta por 5 segundos: não responde."_qs;
}

void TestCheck::homeThatStopsAnswering()
{
    QFETCH(QByteArray, stalled);
    QFETCH(QString, said);
    if (!QFileInfo(u"/dev/fuse"_qs).exists() || QStandardPaths::findExecutable(u"fusermount"_qs).isEmpty())
        QSKIP("no FUSE here: /dev/fuse and fusermount are needed");
    QTemporaryDir dir;
    const QString files = dir.filePath(u"files"_qs), home = dir.filePath(u"home"_qs), stall = dir.filePath(u"stall"_qs);
    writeFile(files + u"/zarvento/Exer.txt"_qs, sampleFile());
    QDir().mkpath(home);
    // The Python program serves the folder files under the path home, and the file stall tells it
    // which calls to hold back. It stays running while the check looks at that home.
    QProcess fileSystem;
    fileSystem.start(u"/usr/bin/python3"_qs, {qEnvironmentVariable("ZARVENTO_SOURCE_DIR") + u"/tests/support/stalling_home.py"_qs,
                                              files, home, stall});
    // Looks for the home in the system's list of mounts. The space ends the name, so a longer path
    // that begins the same way is not taken for it.
    const auto mounted = [&] {
        QFile mounts(u"/proc/self/mounts"_qs);
        return mounts.open(QIODevice::ReadOnly) && mounts.readAll().contains(QFile::encodeName(home) + ' ');
    };
    // Waits for either outcome: the mount appears, or the program gives up and ends. Where it
    // cannot mount, the test is then skipped without using up the ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(mounted() || fileSystem.state() == QProcess::NotRunning, 10000);
    if (!mounted())
        QSKIP(qPrintable(u"FUSE cannot be mounted here: "_qs + QString::fromUtf8(fileSystem.readAllStandardError())));
    // Written only once the home is mounted, so that the mounting itself is not held back.
    writeFile(stall, stalled);

    QProcess check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_qs, home);
    check.setProcessEnvironment(environment);
    // No file is named, so the command looks in the HOME set above, which is the stalled one.
    check.start(QStringLiteral(ZARVENTO_CHECK_BINARY), QStringList{});
    // The result is only noted here. A failed check at this point would return and leave the home
    // mounted and stalled while the temporary folder is being deleted, so the cleaning up comes
    // first.
    const bool ended = check.waitForFinished(60000);
    // Whatever still waits on the home gets its answer as the file system goes.
    QFile::remove(stall);
    // -z detaches the home even while a call is still inside it; a plain unmount would be refused
    // as busy.
    QProcess::execute(u"fusermount"_qs, {u"-u"_qs, u"-z"_qs, home});
    fileSystem.terminate();
    fileSystem.waitForFinished(10000);
    // A check still waiting gets a second chance to end now that the home is gone, so no process
    // is left behind. The test fails all the same, on the value noted before.
    if (!ended)
        check.waitForFinished(10000);
    QVERIFY2(ended, "zarvento-check did not end while the home did not answer");
    QCOMPARE(check.exitCode(), 2);
    const QString err = QString::fromUtf8(check.readAllStandardError());
    QVERIFY2(err.startsWith(u"zarvento-check: "_qs) && err.contains(said), qPrintable(err));
}

// Makes the application object that the real window and the font measurements need. It sets no
// resolution, so the one in force comes from how the test is run. The .moc file must follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCheck)
#include "tst_check.moc"
