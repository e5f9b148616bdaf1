#include "check/ExerciseCheck.h"

#include "base/Failure.h"
#include "exercise/LineIndex.h"
#include "exercise/Windows1252.h"
#include "quiz/AnswerKey.h"
#include "base/Accelerator.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

using Problem = ExerciseCheck::Problem;

// The quiz shows lines 1 to 4 * ArgumentCount; line 0 is a title nobody sees.
constexpr int LastShownLine = 4 * ArgumentCount;

// A line as the file has it, before the store cuts it.
struct RawLine
{
    qsizetype start;
    qsizetype length;
};

// The first count lines of a text, split at CR LF, a lone CR or a lone LF as the store does.
QList<RawLine> rawLines(QByteArrayView text, int count)
{
    QList<RawLine> lines;
    qsizetype start = 0;
    while (lines.size() < count && start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.append({start, end - start});
        if (end == text.size())
            return lines;
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        if (start == text.size()) // a break at the very end ends the text with an empty line
            lines.append({start, 0});
    }
    return lines.mid(0, count);
}

bool looksLikeUtf8(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes); // the decoder tells an error only once it has decoded
    Q_UNUSED(decoded);
    return !utf8.hasError();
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

void findNul(const QByteArray &bytes, qsizetype textLength, qint64 lineCount, ExerciseCheck &check)
{
    if (textLength == bytes.size())
        return;
    const int line = int(std::max<qint64>(lineCount - 1, 0));
    QString message = QStringLiteral("o byte %1 (linha %2) é um NUL: o quiz termina o texto aí e ignora o resto "
                                     "do arquivo.")
                          .arg(textLength)
                          .arg(line);
    // UTF-16 starts with a byte-order mark, or puts a NUL beside every ASCII letter.
    const QByteArrayView start = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 2));
    if (start == "\xFF\xFE" || start == "\xFE\xFF" || start.contains('\0'))
        message += QStringLiteral(" O arquivo parece estar em UTF-16; salve-o em Windows-1252.");
    check.findings.append({Problem::Nul, line, message});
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

ExerciseCheck checkExercise(const QByteArray &fileBytes, qint64 capacity)
{
    LineStore store(capacity);
    try {
        store.loadBytes(fileBytes);
    } catch (const EInvalidOperation &) {
        return ExerciseCheck::tooLarge();
    }

    ExerciseCheck check;
    check.lineCount = store.lineCount();
    const qsizetype textLength = LineIndex::textLength(fileBytes.constData(), fileBytes.size());
    const QByteArrayView text = QByteArrayView(fileBytes).first(textLength);
    const QList<RawLine> raw = rawLines(text, LastShownLine + 1);

    findNul(fileBytes, textLength, check.lineCount, check);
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
            const QString line = store.line(number);
            argument.lines.append({number, present, acceleratedText(line).text});
            if (!present)
                continue;

            const QByteArrayView bytes = text.sliced(raw[number].start, raw[number].length);
            if (line.trimmed().isEmpty())
                check.findings.append({Problem::EmptyLine, number,
                                       QStringLiteral("a linha %1 está vazia: o visitante verá um rótulo em branco.")
                                           .arg(number)});
            if (bytes.size() > LineIndex::MaxLineLength)
                check.findings.append(
                    {Problem::CutLine, number,
                     QStringLiteral("a linha %1 tem %2 caracteres: o quiz mostra só os primeiros %3.")
                         .arg(number)
                         .arg(bytes.size())
                         .arg(LineIndex::MaxLineLength)});
            if (looksLikeUtf8(bytes))
                utf8Lines.append(number);
            if (acceleratedText(line).text != QString(line).replace(QStringLiteral("&&"), QStringLiteral("&")))
                check.findings.append(
                    {Problem::LoneAmpersand, number,
                     QStringLiteral("na linha %1 um \"&\" sozinho não aparece e sublinha a letra seguinte; "
                                    "escreva \"&&\" para mostrar um \"&\".")
                         .arg(number)});
        }
        check.arguments.append(argument);
    }

    if (!utf8Lines.isEmpty()) {
        const int first = utf8Lines.first();
        const QByteArrayView bytes = text.sliced(raw[first].start, raw[first].length);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString meant = utf8.decode(bytes.first(std::min<qsizetype>(bytes.size(), LineIndex::MaxLineLength)));
        check.findings.append(
            {Problem::Utf8, first,
             QStringLiteral("a linha %1 parece estar em UTF-8: cada letra acentuada aparece como dois caracteres, "
                            "\"%2\" em vez de \"%3\"%4. Converta o arquivo para Windows-1252 com iconv.")
                 .arg(first)
                 .arg(printable(decodeWindows1252(bytes.first(std::min<qsizetype>(bytes.size(),
                                                                                   LineIndex::MaxLineLength)))),
                      printable(meant),
                      utf8Lines.size() > 1
                          ? QStringLiteral(" (também nas linhas %1)").arg(lineList(utf8Lines.mid(1)))
                          : QString())});
    }

    std::stable_sort(check.findings.begin(), check.findings.end(),
                     [](const ExerciseCheck::Finding &a, const ExerciseCheck::Finding &b) { return a.line < b.line; });
    return check;
}

QString printable(const QString &text)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 && c != u'\t')
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return shown;
}
