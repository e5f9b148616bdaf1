#pragma once

#include "exercise/ExercisePath.h"
#include "exercise/LineStore.h"
#include "base/Printable.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the quiz makes of one exercise file, and what in it a visitor would see wrong.
struct ExerciseCheck
{
    // One line of an argument as its label on the screen shows it.
    struct Line
    {
        int number = 0;
        bool present = false; // false past the text's last line: the label is then empty
        QString shown;        // decoded, cut, with the "&" rule applied
    };

    struct Argument
    {
        int n = 0;
        QList<Line> lines; // the heading, the two premises, the conclusion
    };

    enum class Problem {
        TooLarge,      // the quiz shows its error box instead
        MissingLines,  // from some line on, labels stay empty
        EmptyLine,
        CutLine,       // longer than the store keeps
        TooWide,       // the label runs past the window's right edge
        Control,       // characters a label does not draw as text
        Nul,           // the text ends there
        Utf8,          // every accent shows as two characters
        LoneAmpersand, // vanishes and underlines the next character
        Shifted,       // the headings stand a line or two off their places: a line missing or too many
    };

    struct Finding
    {
        Problem problem;
        int line;        // the first line it concerns, or -1 for the whole file
        QString message; // for the operator, in Portuguese
    };

    qint64 lineCount = 0; // the lines of the text as a person counts them, up to the first NUL
    QList<Argument> arguments;
    QList<Finding> findings;

    // A text the quiz refuses whole, longer than capacity bytes with its breaks as CR LF,
    // with the error box it shows instead of any argument.
    static ExerciseCheck tooLarge(qint64 capacity);
};

// Checks what a load put in the store. Measures line widths, so needs a QGuiApplication.
ExerciseCheck checkStore(const LineStore &store);

// Checks bytes as a load takes a file's content.
ExerciseCheck checkExercise(const QByteArray &fileBytes, qint64 capacity = LineStore::DefaultCapacity);

// How a line is named to the operator: its number as the quiz counts, from 0, and as an
// editor counts, from 1: "linha 5 (6 no editor)".
QString lineName(int number);

// A count of lines: "1 linha", "21 linhas".
QString linesWord(qint64 count);
