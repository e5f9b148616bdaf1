#include "base/ShownName.h"

namespace {

constexpr char16_t FirstStrongIsolate = u'\u2068';
constexpr char16_t PopDirectionalIsolate = u'\u2069';

template <typename Visit>
void forEachCodePoint(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        visit(c);
    }
}

bool turnsDirection(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR: case QChar::DirAL:
    case QChar::DirLRE: case QChar::DirLRO: case QChar::DirRLE: case QChar::DirRLO: case QChar::DirPDF:
    case QChar::DirLRI: case QChar::DirRLI: case QChar::DirFSI: case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// One paragraph of the name in an isolate of its own. Isolates the name opens are closed
// before the outer one; a closing mark with nothing of the name's to close closes one of
// the extra isolates opened for it, never the outer one. Embeddings and overrides end at
// the isolate's end by themselves.
QString isolated(QStringView part)
{
    qsizetype open = 0;
    qsizetype unopened = 0;
    forEachCodePoint(part, [&](char32_t c) {
        switch (QChar::direction(c)) {
        case QChar::DirLRI: case QChar::DirRLI: case QChar::DirFSI:
            ++open;
            break;
        case QChar::DirPDI:
            if (open > 0)
                --open;
            else
                ++unopened;
            break;
        default:
            break;
        }
    });
    return QString(1 + unopened, QChar(FirstStrongIsolate)) + part.toString() + QString(open + 1, QChar(PopDirectionalIsolate));
}

} // namespace

QString shownName(const QString &nome)
{
    bool turns = false;
    forEachCodePoint(nome, [&](char32_t c) { turns = turns || turnsDirection(c); });
    if (!turns)
        return nome;

    // A paragraph separator ends every isolate before it, so each paragraph of the name
    // gets an isolate of its own, the last one reaching up to the program's words.
    QString shown;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= nome.size(); ++i) {
        if (i < nome.size() && nome[i].direction() != QChar::DirB)
            continue;
        const QStringView part = QStringView(nome).mid(start, i - start);
        shown += part.isEmpty() ? QString() : isolated(part);
        if (i < nome.size())
            shown += nome[i];
        start = i + 1;
    }
    return shown;
}
