#include "check/ExerciseCheck.h"

#include "base/Accelerator.h"
#include "base/ApplicationTitle.h"
#include "base/Failure.h"
#include "base/Printable.h"
#include "base/Texts.h"
#include "check/ReportTexts.h"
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
        return parts.isEmpty() ? last
                               : parts.join(reportText(ReportText::Comma)) + reportText(ReportText::And) + last;
    };
    return reportText(ReportText::LineList, {{u"numbers", joined(quiz)}, {u"inEditor", joined(editor)}});
}

QString linesRange(int first, int last)
{
    return reportText(ReportText::LinesRange, {{u"first", QString::number(first)},
                                               {u"last", QString::number(last)},
                                               {u"firstInEditor", QString::number(first + 1)},
                                               {u"lastInEditor", QString::number(last + 1)}});
}

// From the first line that is missing on, the visitor sees empty labels. One line short
// is the likeliest sign of a title line 0 left out, which shifts every argument.
QString missingLinesMessage(int first, bool shiftFound)
{
    const int argument = std::max(1, (first + 3) / 4);
    const QString which = argument == ArgumentCount
        ? reportText(ReportText::LastArgumentWillShow, {{u"n", QString::number(argument)}})
        : reportText(ReportText::ArgumentsWillShow,
                     {{u"first", QString::number(argument)}, {u"last", QString::number(ArgumentCount)}});
    const QString missing = first == LastShownLine
        ? reportText(ReportText::LastLineMissing, {{u"line", lineName(first)}})
        : reportText(ReportText::LinesMissing, {{u"lines", linesRange(first, LastShownLine)}});
    QString message = reportText(ReportText::MissingLines, {{u"has", linesWord(first)},
                                                            {u"uses", linesWord(LastShownLine + 1)},
                                                            {u"last", QString::number(LastShownLine)},
                                                            {u"missing", missing},
                                                            {u"which", which}});
    if (first == LastShownLine && !shiftFound)
        message += reportText(ReportText::OnlyOneLineShort);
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
    QString message =
        reportText(ReportText::Nul, {{u"byte", QString::number(textLength + 1)}, {u"line", lineName(line)}});
    // UTF-16 starts with a byte-order mark, or puts a NUL beside every ASCII letter.
    const QByteArrayView start = QByteArrayView(lines.text()).first(std::min<qint64>(textLength, 2));
    if (start == "\xFF\xFE" || start == "\xFE\xFF" || textLength < 2)
        message += reportText(ReportText::LooksLikeUtf16);
    check.findings.append({Problem::Nul, line, message});
}

QString pixels(int count)
{
    return count == 1 ? reportText(ReportText::OnePixel) : reportText(ReportText::Pixels, {{u"count", QString::number(count)}});
}

QString tooWideMessage(int number, int overflow, std::optional<int> smallOverflow)
{
    const QString small = smallOverflow
        ? reportText(ReportText::SmallAlsoTooWide,
                     {{u"ppp", QString::number(SmallPixelsPerInch)}, {u"pixels", pixels(*smallOverflow)}})
        : reportText(ReportText::SmallWouldFit, {{u"ppp", QString::number(SmallPixelsPerInch)}});
    return reportText(ReportText::TooWide, {{u"line", lineName(number)},
                                            {u"ppp", QString::number(DesignPixelsPerInch)},
                                            {u"pixels", pixels(overflow)},
                                            {u"small", small}});
}

// An empty line where a heading belongs may be a blank line put between two arguments,
// which pushes every later line down by one.
QString emptyLineMessage(int number)
{
    QString message = reportText(ReportText::EmptyLine, {{u"line", lineName(number)}});
    if (number % 4 == 1) {
        const int argument = (number + 3) / 4;
        const QString pushed = argument == ArgumentCount
            ? reportText(ReportText::OneArgument, {{u"n", QString::number(argument)}})
            : reportText(ReportText::ArgumentsRange,
                         {{u"first", QString::number(argument)}, {u"last", QString::number(ArgumentCount)}});
        message += reportText(ReportText::EmptyHeading, {{u"n", QString::number(argument)}, {u"pushed", pushed}});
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
                               reportText(ReportText::CutLine, {{u"line", lineName(number)},
                                                                {u"length", QString::number(length)},
                                                                {u"kept", QString::number(LineIndex::MaxLineLength)}})});
    if (const std::optional<int> overflow = ScreenFit::overflow(line, label, DesignPixelsPerInch))
        check.findings.append({Problem::TooWide, number,
                               tooWideMessage(number, *overflow,
                                              ScreenFit::overflow(line, label, SmallPixelsPerInch))});
    // UTF-8 puts bytes 0x80 to 0x9F in many a letter; its own warning tells what they are.
    if (looksLikeUtf8(store.lines().lineBytes(number), length > LineIndex::MaxLineLength))
        utf8Lines.append(number);
    else if (std::any_of(line.begin(), line.end(), isControl))
        check.findings.append({Problem::Control, number,
                               reportText(ReportText::Control, {{u"line", lineName(number)}, {u"text", printable(line)}})});
    if (shown.dropped)
        check.findings.append(
            {Problem::LoneAmpersand, number, reportText(ReportText::LoneAmpersand, {{u"line", lineName(number)}})});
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
         reportText(ReportText::Utf8,
                    {{u"line", lineName(first)},
                     {u"seen", printable(decodeWindows1252(bytes))},
                     {u"meant", printable(meant)},
                     {u"elsewhere", utf8Lines.size() > 1
                                        ? reportText(ReportText::Utf8Elsewhere, {{u"lines", lineList(utf8Lines.mid(1))}})
                                        : QString()}})});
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
        return reportText(ReportText::OneArgument, {{u"n", QString::number(first)}});
    return reportText(last == first + 1 ? ReportText::TwoArguments : ReportText::ArgumentsRange,
                      {{u"first", QString::number(first)}, {u"last", QString::number(last)}});
}

// Arguments first to last stand by lines off their places, the heading of the first at
// found instead of place: what the visitor would see, and the likeliest slip behind it.
QString shiftMessage(const LineStore &store, int first, int last, int by, int place)
{
    const int found = place + by;
    const QString lines = std::abs(by) == 1 ? reportText(ReportText::OneLineWord)
                                            : reportText(ReportText::Lines, {{u"count", QString::number(std::abs(by))}});
    const bool plural = first != last;
    QString message = reportText(ReportText::Shifted, {{u"arguments", argumentsFrom(first, last)},
                                                       {u"are", reportText(plural ? ReportText::Are : ReportText::Is)},
                                                       {u"distance", lines},
                                                       {u"direction", reportText(by < 0 ? ReportText::Above : ReportText::Below)},
                                                       {u"n", QString::number(first)},
                                                       {u"found", lineName(found)},
                                                       {u"place", lineName(place)}});
    if (by < 0) {
        message += reportText(ReportText::ShiftedUp);
        if (first == 1 && found == 0)
            message += reportText(ReportText::TitleLineMissing);
        else
            message += reportText(ReportText::LinesMissingBefore,
                                  {{u"distance", lines}, {u"previous", QString::number(first - 1)}});
    } else {
        message += reportText(ReportText::ShiftedDown);
        if (by == 1 && store.line(place).trimmed().isEmpty())
            message += reportText(ReportText::BlankBefore,
                                  {{u"place", lineName(place)},
                                   {u"n", QString::number(first)},
                                   {u"pushed", reportText(plural ? ReportText::TheFollowing : ReportText::TheArgument)}});
        else
            message += reportText(ReportText::LinesTooMany, {{u"distance", lines}});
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
            return reportText(ReportText::SizeInUnit,
                              {{u"count", QString::number(bytes / unit)}, {u"unit", QString::fromLatin1(name)}});
    }
    return bytes == 1 ? reportText(ReportText::OneByte) : reportText(ReportText::Bytes, {{u"count", QString::number(bytes)}});
}

} // namespace

ExerciseCheck ExerciseCheck::tooLarge(qint64 capacity)
{
    ExerciseCheck check;
    check.findings.append({Problem::TooLarge, -1,
                           reportText(ReportText::TooLarge,
                                      {{u"size", sizeText(capacity)},
                                       {u"message", withFullStop(text(Text::TextExceedsCapacity))}})});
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

QString lineName(int number)
{
    return reportText(ReportText::LineName,
                      {{u"number", QString::number(number)}, {u"inEditor", QString::number(number + 1)}});
}

QString linesWord(qint64 count)
{
    return count == 1 ? reportText(ReportText::OneLine) : reportText(ReportText::Lines, {{u"count", QString::number(count)}});
}
