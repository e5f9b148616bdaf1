#pragma once

#include "base/TColor.h"

#include <QString>

enum class Answer { Correto, Incorreto };

// What the program knows of each of the five arguments; their texts come from the exercise file.
struct ArgumentKey
{
    int headingLine;    // shown in Label6
    int firstTextLine;  // this and the next two lines go to Label2, Label3, Label4
    TColor color;       // the font colour of those four labels
    Answer right;
    const char16_t *praise;           // opens the feedback to a right answer, before the name
    const char16_t *explanation;      // why the argument holds or not, whichever button was pressed
    const char16_t *onward;           // ends the feedback to a right answer
    const char16_t *onwardAfterWrong; // ends the feedback to a wrong one
};

constexpr int ArgumentCount = 5;
constexpr qint32 PointsForRightAnswer = 20;

// The key of argument n, 1 to 5.
const ArgumentKey &argumentKey(int n);

qint32 pointsFor(int n, Answer pressed);

// The praise or "Sinto muito, ", the name (as shownName gives it), whether the answer was
// right, the explanation and what comes next.
QString feedbackMessage(int n, Answer pressed, const QString &nome);
