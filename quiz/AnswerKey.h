#pragma once

#include "base/TColor.h"

#include <QString>

enum class Answer { Correto, Incorreto };

// What the program knows of each of the five arguments; their texts come from the exercise
// file, and the feedback to them is in the table of texts (base/Texts.cpp).
struct ArgumentKey
{
    int headingLine;    // shown in Label6
    int firstTextLine;  // this and the next two lines go to Label2, Label3, Label4
    TColor color;       // the font colour of those four labels
    Answer right;
};

constexpr int ArgumentCount = 5;
constexpr qint32 PointsForRightAnswer = 20;

// The key of argument n, 1 to 5.
const ArgumentKey &argumentKey(int n);

qint32 pointsFor(int n, Answer pressed);

// The feedback to the button pressed on argument n.
QString feedbackMessage(int n, Answer pressed, const QString &nome);
