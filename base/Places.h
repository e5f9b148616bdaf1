#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <initializer_list>

// A text marks where something goes in with a name in braces: {path}, {seconds}, {why}.
// Filling gives every place its value in one pass: what goes in is never read for places
// again, so a file or a name that holds "{why}" stays as it is.
struct PlaceValue
{
    QStringView place;
    QString value;
};

QString fillPlaces(QStringView pattern, const std::function<QString(QStringView place)> &value);
// The value given for a place. A place given none keeps its braces, where whoever reads
// the text sees the slip.
QString valueOf(std::initializer_list<PlaceValue> values, QStringView place);
QString fillPlaces(QStringView pattern, std::initializer_list<PlaceValue> values);

// Whether a table of texts has one row for each of last + 1 names, in their order, so that a
// text is found by its number: for a static_assert beside the table.
template <typename Row, std::size_t Count, typename Name>
constexpr bool oneRowEachInOrder(const Row (&rows)[Count], Name last)
{
    for (std::size_t i = 0; i < Count; ++i) {
        if (int(rows[i].which) != int(i))
            return false;
    }
    return int(Count) == int(last) + 1;
}
