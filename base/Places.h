#pragma once

#include <QString>
#include <QStringView>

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
