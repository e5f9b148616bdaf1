/*
 * Replaces names in braces by scanning a text once from left to right and asking a callback for
 * each; the list overload's callback searches by valueOf.
 */
#include "base/Places.h"

QString fillPlaces(QStringView text, const std::function<QString(QStringView place)> &value)
{
    QString filled;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        // Either no brace is left or the one found is never closed; the rest goes in as it stands,
        // so "a{b" comes out unchanged.
        if (close < 0) {
            filled += text.mid(at);
            break;
        }
        filled += text.mid(at, open - at);
        filled += value(text.mid(open + 1, close - open - 1));
        at = close + 1;
    }
    return filled;
}

QString valueOf(std::initializer_list<PlaceValue> values, QStringView place)
{
    for (const PlaceValue &given : values) {
        if (given.place == place)
            return given.value;
    }
    return u'{' + place.toString() + u'}';
}

QString fillPlaces(QStringView pattern, std::initializer_list<PlaceValue> values)
{
    return fillPlaces(pattern, [&](QStringView place) { return valueOf(values, place); });
}
