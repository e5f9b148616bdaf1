#include "check/ExerciseCheck.h"

#include "base/Accelerator.h"
#include "base/ApplicationTitle.h"
#include "base/Failure.h"
#include "base/Texts.h"
#include "check/ScreenFit.h"
#include "exercise/LineIndex.h"
#include "exercise/Windows1252.h"
#include "quiz/AnswerKey.h"
#include "text/Scaling.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace {

using Problem = ExerciseCheck::Problem;

// The quiz shows lines 1 to 4 * ArgumentCount; line 0 is a title nobody sees.
constexpr int LastShownLine = 4 * ArgumentCount;

// The layout is drawn for Scaling::DesignPixelsPerInch; a smaller resolution shrinks the labels.
using Scaling::DesignPixelsPerInch;
constexpr int SmallPixelsPerInch = 96;

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F);
}

// cut: the line goes on past these bytes, which may end inside a letter.
bool looksLikeUtf8(QByteArrayView bytes, bool cut)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return false;
    for (qsizetype unfinished = 0; unfinished <= (cut ? 3 : 0) && unfinished < bytes.size(); ++unfinished) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(bytes.chopped(unfinished)); // it tells an error once it has decoded
        Q_UNUSED(decoded);
        if (!utf8.hasError())
            return true;
    }
    return false;
}

// "6, 7 e 9 (7, 8 e 10 no editor)".
QString lineList(const QList<int> &numbers)
{
    QStringList quiz, editor;
    for (int n : numbers) {
        quiz << QString::number(n);
        editor << QString::number(n + 1);
    }
    auto joined = [](QStringList parts) {
        const QString last = parts.takeLast();
        return parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
    };
    return QStringLiteral("%1 (%2 no editor)").arg(joined(quiz), joined(editor));
}

QString linesRange(int first, int last)
{
    return QStringLiteral("linhas %1 a %2 (%3 a %4 no editor)").arg(first).arg(last).arg(first + 1).arg(last + 1);
}

QString linesWord(qint64 count)
{
    return count == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(count);
}

// From the first line that is missing on, the visitor sees empty labels. One line short
// is the likeliest sign of a title line 0 left out, which shifts every argument.
QString missingLinesMessage(int first, bool shiftFound)
{
    const int argument = std::max(1, (first + 3) / 4);
    const QString which = argument == ArgumentCount
        ? QStringLiteral("o argumento %1 aparecerá").arg(argument)
        : QStringLiteral("os argumentos %1 a %2 aparecerão").arg(argument).arg(ArgumentCount);
    const QString missing = first == LastShownLine
        ? QStringLiteral("falta a %1").arg(lineName(first))
        : QStringLiteral("faltam as %1").arg(linesRange(first, LastShownLine));
    QString message = QStringLiteral("o texto tem %1 e o quiz usa %2 (0 a %3): %4, e %5 com rótulos vazios.")
                          .arg(linesWord(first), linesWord(LastShownLine + 1))
                          .arg(LastShownLine)
                          .arg(missing, which);
    if (first == LastShownLine && !shiftFound)
        message += QStringLiteral(" Só falta uma linha: se for a linha de título do começo (a linha 0, 1 no editor), que o "
                                  "quiz nunca mostra, todos os argumentos aparecerão uma linha acima do lugar, com uma "
                                  "premissa no lugar do título. Confira o começo do arquivo.");
    return message;
}

// The text ended at a NUL with more of the file behind it: the NUL is the byte right
// after the text, as the bytes read show.
void findNul(const LineStore &store, ExerciseCheck &check)
{
    if (!store.endedAtNul())
        return;
    const LineIndex &lines = store.lines();
    const qint64 textLength = lines.text().size();
    const int line = int(std::max<qint64>(lines.lineCount() - 1, 0));
    QString message = QStringLiteral("o byte %1, na %2, é um NUL: o quiz termina o texto aí e ignora o resto "
                                     "do arquivo.")
                          .arg(textLength + 1)
                          .arg(lineName(line));
    // UTF-16 starts with a byte-order mark, or puts a NUL beside every ASCII letter.
    const QByteArrayView start = QByteArrayView(lines.text()).first(std::min<qint64>(textLength, 2));
    if (start == "\xFF\xFE" || start == "\xFE\xFF" || textLength < 2)
        message += QStringLiteral(" O arquivo parece estar em UTF-16; salve-o em Windows-1252.");
    check.findings.append({Problem::Nul, line, message});
}

QString pixels(int count)
{
    return count == 1 ? QStringLiteral("1 pixel") : QStringLiteral("%1 pixels").arg(count);
}

QString tooWideMessage(int number, int overflow, std::optional<int> smallOverflow)
{
    const QString small = smallOverflow
        ? QStringLiteral("a %1 ppp também não cabe (passa %2)").arg(SmallPixelsPerInch).arg(pixels(*smallOverflow))
        : QStringLiteral("a %1 ppp caberia").arg(SmallPixelsPerInch);
    return QStringLiteral("a %1 não cabe na janela: a %2 ppp, a resolução para a qual o quiz é desenhado, o "
                          "rótulo passa %3 da borda direita e o visitante não vê o fim da linha (%4). "
                          "Encurte a linha.")
        .arg(lineName(number))
        .arg(DesignPixelsPerInch)
        .arg(pixels(overflow), small);
}

// An empty line where a heading belongs may be a blank line put between two arguments,
// which pushes every later line down by one.
QString emptyLineMessage(int number)
{
    QString message = QStringLiteral("a %1 está vazia: o visitante verá um rótulo em branco.").arg(lineName(number));
    if (number % 4 == 1) {
        const int argument = (number + 3) / 4;
        message += QStringLiteral(" É o lugar do título do argumento %1: se for uma linha em branco posta entre dois "
                                  "argumentos, ela empurra %2 uma linha para baixo; então apague-a.")
                       .arg(argument)
                       .arg(argument == ArgumentCount ? QStringLiteral("o argumento %1").arg(argument)
                                                      : QStringLiteral("os argumentos %1 a %2").arg(argument).arg(ArgumentCount));
    }
    return message;
}

void checkLine(const LineStore &store, int number, ScreenFit::Label label, ExerciseCheck &check,
               QList<int> &utf8Lines, const QSet<int> &explained)
{
    const QString line = store.line(number);
    const AcceleratedText shown = acceleratedText(line);
    if (line.trimmed().isEmpty() && !explained.contains(number))
        check.findings.append({Problem::EmptyLine, number, emptyLineMessage(number)});
    const qint64 length = store.lines().lineLength(number);
    if (length > LineIndex::MaxLineLength)
        check.findings.append({Problem::CutLine, number,
                               QStringLiteral("a %1 tem %2 caracteres: o quiz mostra só os primeiros %3.")
                                   .arg(lineName(number))
                                   .arg(length)
                                   .arg(LineIndex::MaxLineLength)});
    if (const std::optional<int> overflow = ScreenFit::overflow(line, label, DesignPixelsPerInch))
        check.findings.append({Problem::TooWide, number,
                               tooWideMessage(number, *overflow,
                                              ScreenFit::overflow(line, label, SmallPixelsPerInch))});
    // UTF-8 puts bytes 0x80 to 0x9F in many a letter; its own warning tells what they are.
    if (looksLikeUtf8(store.lines().lineBytes(number), length > LineIndex::MaxLineLength))
        utf8Lines.append(number);
    else if (std::any_of(line.begin(), line.end(), isControl))
        check.findings.append({Problem::Control, number,
                               QStringLiteral("a %1 tem caracteres de controle, que o rótulo não mostra "
                                              "como letras: \"%2\".")
                                   .arg(lineName(number))
                                   .arg(printable(line))});
    if (shown.dropped)
        check.findings.append(
            {Problem::LoneAmpersand, number,
             QStringLiteral("na %1 um \"&\" sozinho não aparece e sublinha a letra seguinte; "
                            "escreva \"&&\" para mostrar um \"&\".")
                 .arg(lineName(number))});
}

void reportUtf8(const LineStore &store, const QList<int> &utf8Lines, ExerciseCheck &check)
{
    if (utf8Lines.isEmpty())
        return;
    const int first = utf8Lines.first();
    const QByteArray bytes = store.lines().lineBytes(first);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString meant = utf8.decode(bytes);
    check.findings.append(
        {Problem::Utf8, first,
         QStringLiteral("a %1 parece estar em UTF-8: cada letra acentuada aparece como dois caracteres, "
                        "\"%2\" em vez de \"%3\"%4. Converta o arquivo para Windows-1252 com iconv.")
             .arg(lineName(first))
             .arg(printable(decodeWindows1252(bytes)), printable(meant),
                  utf8Lines.size() > 1 ? QStringLiteral("; também nas linhas %1").arg(lineList(utf8Lines.mid(1)))
                                       : QString())});
}

// A heading as the sample and the README write them: "Argumento 1" and the like. The
// check knows no other wording, so with headings of its own a file is not looked at here.
bool looksLikeHeading(const QString &line)
{
    static const QString word = QStringLiteral("argumento");
    const QString text = line.trimmed();
    return text.startsWith(word, Qt::CaseInsensitive) && (text.size() == word.size() || !text.at(word.size()).isLetter());
}

QString argumentsFrom(int first, int last)
{
    if (first == last)
        return QStringLiteral("o argumento %1").arg(first);
    const QString both = last == first + 1 ? QStringLiteral("os argumentos %1 e %2") : QStringLiteral("os argumentos %1 a %2");
    return both.arg(first).arg(last);
}

// Arguments first to last stand by lines off their places, the heading of the first at
// found instead of place: what the visitor would see, and the likeliest slip behind it.
QString shiftMessage(const LineStore &store, int first, int last, int by, int place)
{
    const int found = place + by;
    const QString lines = std::abs(by) == 1 ? QStringLiteral("uma linha") : QStringLiteral("%1 linhas").arg(std::abs(by));
    const bool plural = first != last;
    QString message = QStringLiteral("%1 %2 %3 %4 do lugar: o título do argumento %5 está na %6, e não na %7")
                          .arg(argumentsFrom(first, last), plural ? QStringLiteral("estão") : QStringLiteral("está"),
                               lines, by < 0 ? QStringLiteral("acima") : QStringLiteral("abaixo"))
                          .arg(first)
                          .arg(lineName(found), lineName(place));
    if (by < 0) {
        message += QStringLiteral(". O visitante veria uma premissa no lugar do título e a linha seguinte no lugar da "
                                  "conclusão.");
        if (first == 1 && found == 0)
            message += QStringLiteral(" Falta a linha de título do começo do arquivo (a linha 0, 1 no editor), que o "
                                      "quiz nunca mostra: acrescente uma linha de título antes do argumento 1.");
        else
            message += QStringLiteral(" Falta %1 antes dele: confira o argumento %2.").arg(lines).arg(first - 1);
    } else {
        message += QStringLiteral(". O visitante veria o título no lugar de uma premissa e a conclusão só no "
                                  "argumento seguinte.");
        if (by == 1 && store.line(place).trimmed().isEmpty())
            message += QStringLiteral(" A %1 está em branco: uma linha em branco antes do argumento %2 empurra %3 "
                                      "para baixo. Apague-a.")
                           .arg(lineName(place))
                           .arg(first)
                           .arg(plural ? QStringLiteral("os seguintes") : QStringLiteral("o argumento"));
        else
            message += QStringLiteral(" Há %1 a mais antes dele: apague o que sobra.").arg(lines);
    }
    return message;
}

// Where a heading stands a line or two away from its place, the arguments from there on
// are shifted; a blank line that caused it is named by the shift, not again as empty.
bool findShifts(const LineStore &store, qint64 lineCount, ExerciseCheck &check, QSet<int> &explained)
{
    auto heading = [&](int number) {
        return number >= 0 && number < lineCount && looksLikeHeading(store.line(number));
    };
    int shift[ArgumentCount + 1] = {};
    int headings = 0;
    for (int k = 1; k <= ArgumentCount; ++k) {
        const int place = argumentKey(k).headingLine;
        if (heading(place)) {
            ++headings;
            continue;
        }
        for (int by : {-1, 1, -2, 2}) {
            if (heading(place + by)) {
                shift[k] = by;
                ++headings;
                break;
            }
        }
    }
    // Only a file that writes its headings that way tells where they belong; one such line
    // among headings of another wording is a line of text.
    if (headings < 3)
        return false;
    bool found = false;
    for (int k = 1; k <= ArgumentCount;) {
        const int by = shift[k];
        if (by == 0) {
            ++k;
            continue;
        }
        int last = k;
        while (last < ArgumentCount && shift[last + 1] == by)
            ++last;
        const int place = argumentKey(k).headingLine;
        check.findings.append({Problem::Shifted, std::min(place, place + by), shiftMessage(store, k, last, by, place)});
        if (by > 0)
            for (int blank = place; blank < place + by; ++blank)
                explained.insert(blank);
        found = true;
        k = last + 1;
    }
    return found;
}

} // namespace

namespace {

// A size in the largest binary unit it is a whole number of: 1 GiB, 3 KiB, 1000 bytes.
QString sizeText(qint64 bytes)
{
    const std::pair<qint64, const char *> units[] = {{qint64(1) << 30, "GiB"}, {qint64(1) << 20, "MiB"}, {1024, "KiB"}};
    for (const auto &[unit, name] : units) {
        if (bytes >= unit && bytes % unit == 0)
            return QStringLiteral("%1 %2").arg(bytes / unit).arg(QLatin1StringView(name));
    }
    return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

ExerciseCheck ExerciseCheck::tooLarge(qint64 capacity)
{
    ExerciseCheck check;
    check.findings.append({Problem::TooLarge, -1,
                           QStringLiteral("o texto passa de %1: o quiz não mostra nenhum argumento, só a "
                                          "mensagem de erro \"%2\".")
                               .arg(sizeText(capacity), withFullStop(text(Text::TextExceedsCapacity)))});
    return check;
}

ExerciseCheck checkStore(const LineStore &store)
{
    ExerciseCheck check;
    const LineIndex &lines = store.lines();
    // The empty line the store finds behind a final break reads as empty, like a missing one.
    check.lineCount = lines.writtenLineCount();

    findNul(store, check);
    QSet<int> explained;
    const bool shifted = findShifts(store, check.lineCount, check, explained);
    if (check.lineCount <= LastShownLine) {
        const int first = int(check.lineCount);
        check.findings.append({Problem::MissingLines, first, missingLinesMessage(first, shifted)});
    }

    QList<int> utf8Lines;
    for (int n = 1; n <= ArgumentCount; ++n) {
        const ArgumentKey &key = argumentKey(n);
        ExerciseCheck::Argument argument{n, {}};
        for (int number : {key.headingLine, key.firstTextLine, key.firstTextLine + 1, key.firstTextLine + 2}) {
            const bool present = number < check.lineCount;
            argument.lines.append({number, present, acceleratedText(store.line(number)).text});
            if (present)
                checkLine(store, number,
                          number == key.headingLine ? ScreenFit::Label::Heading : ScreenFit::Label::Text, check,
                          utf8Lines, explained);
        }
        check.arguments.append(argument);
    }
    reportUtf8(store, utf8Lines, check);

    std::stable_sort(check.findings.begin(), check.findings.end(),
                     [](const ExerciseCheck::Finding &a, const ExerciseCheck::Finding &b) { return a.line < b.line; });
    return check;
}

ExerciseCheck checkExercise(const QByteArray &fileBytes, qint64 capacity)
{
    LineStore store(capacity);
    try {
        store.loadBytes(fileBytes);
    } catch (const EInvalidOperation &) {
        return ExerciseCheck::tooLarge(capacity);
    }
    return checkStore(store);
}

namespace {

QString hex(uint value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

// Shown as a code rather than as itself: it draws nothing, or changes how the text around
// it is drawn (the bidirectional controls turn it around), or breaks the line.
bool isInvisible(char32_t u)
{
    const QChar::Category category = QChar::category(u);
    return category == QChar::Other_Format || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

void appendVisible(QString &shown, char32_t u, bool keepTab)
{
    if (u == U'\t' && keepTab)
        shown += QChar(u'\t');
    else if (u < 0x20)
        shown += QChar(char16_t(0x2400 + u));
    else if (u == 0x7F)
        shown += QChar(0x2421);
    else if (u >= 0x80 && u <= 0x9F)
        shown += QStringLiteral("<0x%1>").arg(hex(u, 2));
    else if (isInvisible(u))
        shown += QStringLiteral("<U+%1>").arg(hex(u, 4));
    else
        shown += QString::fromUcs4(&u, 1);
}

// The length of the UTF-8 sequence at the start of bytes and its code point, or 0 when
// it is no well-formed sequence (overlong, a surrogate, past U+10FFFF, cut short).
int utf8Sequence(QByteArrayView bytes, char32_t &point)
{
    const uchar lead = uchar(bytes[0]);
    int length;
    char32_t smallest;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        const uchar next = uchar(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (next & 0x3F);
    }
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const char32_t u : text.toUcs4())
        appendVisible(shown, u, true);
    return shown;
}

QString printablePath(const LocalPath &path)
{
#ifdef Q_OS_WIN
    QString shown;
    for (const char32_t u : path.toUcs4())
        appendVisible(shown, u, false);
    return shown;
#else
    QString shown;
    QByteArrayView rest(path);
    while (!rest.isEmpty()) {
        char32_t point = 0;
        const int length = utf8Sequence(rest, point);
        if (length == 0) {
            shown += QStringLiteral("<0x%1>").arg(hex(uchar(rest[0]), 2));
            rest = rest.sliced(1);
            continue;
        }
        appendVisible(shown, point, false);
        rest = rest.sliced(length);
    }
    return shown;
#endif
}

QString lineName(int number)
{
    return QStringLiteral("linha %1 (%2 no editor)").arg(number).arg(number + 1);
}
