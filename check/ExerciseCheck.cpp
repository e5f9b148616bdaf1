#include "check/ExerciseCheck.h"

#include "base/Accelerator.h"
#include "base/Failure.h"
#include "check/ScreenFit.h"
#include "exercise/LineIndex.h"
#include "exercise/Windows1252.h"
#include "quiz/AnswerKey.h"
#include "text/Scaling.h"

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

QString lineList(const QList<int> &numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(QStringLiteral(", "));
}

QString linesWord(qint64 count)
{
    return count == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(count);
}

// From the first line that is missing on, the visitor sees empty labels.
QString missingLinesMessage(int first)
{
    const int argument = std::max(1, (first + 3) / 4);
    const QString which = argument == ArgumentCount
        ? QStringLiteral("o argumento %1 aparecerá").arg(argument)
        : QStringLiteral("os argumentos %1 a %2 aparecerão").arg(argument).arg(ArgumentCount);
    const QString missing = first == LastShownLine
        ? QStringLiteral("falta a linha %1").arg(first)
        : QStringLiteral("faltam as linhas %1 a %2").arg(first).arg(LastShownLine);
    return QStringLiteral("o texto tem %1 e o quiz usa %2 (0 a %3): %4, e %5 com rótulos vazios.")
        .arg(linesWord(first), linesWord(LastShownLine + 1))
        .arg(LastShownLine)
        .arg(missing, which);
}

// A text shorter than its file ended at a NUL, the byte right after it.
void findNul(const LineIndex &lines, qint64 fileSize, ExerciseCheck &check)
{
    const qint64 textLength = lines.text().size();
    if (textLength >= fileSize)
        return;
    const int line = int(std::max<qint64>(lines.lineCount() - 1, 0));
    QString message = QStringLiteral("o byte %1 (linha %2) é um NUL: o quiz termina o texto aí e ignora o resto "
                                     "do arquivo.")
                          .arg(textLength + 1)
                          .arg(line);
    // UTF-16 starts with a byte-order mark, or puts a NUL beside every ASCII letter.
    const QByteArrayView start = QByteArrayView(lines.text()).first(std::min<qint64>(textLength, 2));
    if (start == "\xFF\xFE" || start == "\xFE\xFF" || textLength < 2)
        message += QStringLiteral(" O arquivo parece estar em UTF-16; salve-o em Windows-1252.");
    check.findings.append({Problem::Nul, line, message});
}

QString tooWideMessage(int number, int overflow, std::optional<int> smallOverflow)
{
    const QString small = smallOverflow
        ? QStringLiteral("a %1 ppp também não cabe (passa %2 pixels)").arg(SmallPixelsPerInch).arg(*smallOverflow)
        : QStringLiteral("a %1 ppp caberia").arg(SmallPixelsPerInch);
    return QStringLiteral("a linha %1 não cabe na janela: a %2 ppp, a resolução para a qual o quiz é desenhado, o "
                          "rótulo passa %3 pixels da borda direita e o visitante não vê o fim da linha (%4). "
                          "Encurte a linha.")
        .arg(number)
        .arg(DesignPixelsPerInch)
        .arg(overflow)
        .arg(small);
}

void checkLine(const LineStore &store, int number, ScreenFit::Label label, ExerciseCheck &check,
               QList<int> &utf8Lines)
{
    const QString line = store.line(number);
    const AcceleratedText shown = acceleratedText(line);
    if (line.trimmed().isEmpty())
        check.findings.append({Problem::EmptyLine, number,
                               QStringLiteral("a linha %1 está vazia: o visitante verá um rótulo em branco.")
                                   .arg(number)});
    const qint64 length = store.lines().lineLength(number);
    if (length > LineIndex::MaxLineLength)
        check.findings.append({Problem::CutLine, number,
                               QStringLiteral("a linha %1 tem %2 caracteres: o quiz mostra só os primeiros %3.")
                                   .arg(number)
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
                               QStringLiteral("a linha %1 tem caracteres de controle, que o rótulo não mostra "
                                              "como letras: \"%2\".")
                                   .arg(number)
                                   .arg(printable(line))});
    if (shown.dropped)
        check.findings.append(
            {Problem::LoneAmpersand, number,
             QStringLiteral("na linha %1 um \"&\" sozinho não aparece e sublinha a letra seguinte; "
                            "escreva \"&&\" para mostrar um \"&\".")
                 .arg(number)});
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
         QStringLiteral("a linha %1 parece estar em UTF-8: cada letra acentuada aparece como dois caracteres, "
                        "\"%2\" em vez de \"%3\"%4. Converta o arquivo para Windows-1252 com iconv.")
             .arg(first)
             .arg(printable(decodeWindows1252(bytes)), printable(meant),
                  utf8Lines.size() > 1 ? QStringLiteral(" (também nas linhas %1)").arg(lineList(utf8Lines.mid(1)))
                                       : QString())});
}

} // namespace

ExerciseCheck ExerciseCheck::tooLarge()
{
    ExerciseCheck check;
    check.findings.append({Problem::TooLarge, -1,
                           QStringLiteral("o texto passa de 1 GiB: o quiz não mostra nenhum argumento, só a "
                                          "mensagem de erro \"Text exceeds memo capacity\".")});
    return check;
}

ExerciseCheck checkStore(const LineStore &store, qint64 fileSize)
{
    ExerciseCheck check;
    const LineIndex &lines = store.lines();
    // The empty line the store finds behind a final break reads as empty, like a missing one.
    check.lineCount = lines.writtenLineCount();

    findNul(lines, fileSize, check);
    if (check.lineCount <= LastShownLine) {
        const int first = int(check.lineCount);
        check.findings.append({Problem::MissingLines, first, missingLinesMessage(first)});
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
                          utf8Lines);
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
        return ExerciseCheck::tooLarge();
    }
    return checkStore(store, fileBytes.size());
}

QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t')
            shown += QChar(0x2400 + u);
        else if (u == 0x7F)
            shown += QChar(0x2421);
        else if (u >= 0x80 && u <= 0x9F)
            shown += QStringLiteral("<0x%1>").arg(int(u), 2, 16).toUpper().replace(u'X', u'x');
        else
            shown += c;
    }
    return shown;
}
