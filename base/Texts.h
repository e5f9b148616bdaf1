#pragma once

#include "base/Places.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// Every text the program writes of its own is in one table, base/Texts.cpp: the prompts,
// every box the visitor reads (refusal, greeting, feedback, result) and every failure the
// error box shows. The arguments come from the exercise file, and the captions the window
// is built with belong to its layout (window/ControlTable.cpp).
//
// A text marks where the program fills something in with a name in braces: {nome}, the
// visitor's name, always as shownName gives it; {path}, a file as its caller named it;
// {total}, the percentage; the rest, pieces of the feedback and result tables, and the start
// failure's {class}, {module}, {address} and {message}. One function fills them all, in one
// pass (base/Places.h): what goes in is never read for places again, so a name typed as
// "{total}" stays as typed. The operator's lines on stderr have a table of their own,
// base/OperatorTexts.cpp.
enum class Text {
    RegistrationPrompt,  // Label2 on the registration screen
    NamePrompt,          // Label3 there, and the name box's name for a screen reader
    Refusal,             // box: "Iniciar Teste" with an empty name box
    Greeting,            // box: "Iniciar Teste" with a name
    AddressLine,         // Label1 from argument 1 to 5
    CannotOpenFile,      // error box: an exercise file that cannot be opened
    TextExceedsCapacity, // error box: an exercise file larger than the line store
    OutOfMemory,         // error box: no memory for the exercise file's text
    CannotLoadPicture,   // error box at start: a picture of the window is missing
    NotEnoughTimers,     // error box at start: the owl's timer could not be had
    UnknownFailure,      // error box: a failure that carries no message
    StartFailureCaption, // the caption of the box a start shows when the window cannot be built
    StartFailure,        // that box: the failure's class, the program's file, an address, the message
};

// The text, its one place, if it has one, filled with value: {nome} as shownName gives it,
// {path} as it is.
QString text(Text which, const QString &value = QString());

// The text with several places, each filled with its value ({nome} always as shownName
// gives it).
QString text(Text which, std::initializer_list<PlaceValue> values);

// The feedback to an answer to argument n (1 to 5), right or wrong.
QString feedbackText(int n, bool right, const QString &nome);

// The result after the fifth answer. A total that is not one of 0, 20, 40, 60, 80, 100
// has none.
std::optional<QString> resultMessage(qint32 total, const QString &nome);
