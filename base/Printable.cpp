#include "base/Printable.h"

#include <QChar>
#include <QList>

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

QString printablePath(const QString &path)
{
    QString shown;
    for (const char32_t u : path.toUcs4())
        appendVisible(shown, u, false);
    return shown;
}

QString printablePath(const QByteArray &path)
{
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
}
