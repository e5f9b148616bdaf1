#pragma once

#include "base/Places.h"

#include <QString>

// Every line the program writes for the operator on stderr (tellOperator), and the pieces
// some are built of, in one table: base/OperatorTexts.cpp. They are in English, for whoever
// keeps the machine; what a visitor reads is in base/Texts.cpp. A line names its places
// in braces ({path}, {seconds}, {why}, ...) and operatorText fills them in one pass.
enum class OperatorText {
    NoDisplay,          // start: no display could be opened
    SilentDisplay,      // start: the display took the connection and never answered
    Fatal,              // Qt ended the program
    WaylandOnly,        // start: a Wayland session with no X server
    ExerciseNotFound,   // first look: the search for the exercise file found nothing
    ExerciseUnopenable, // first look: the file is there, and the system says it cannot be read
    NotARegularFile,    // ... why: a folder, a FIFO, a device
    ExerciseSilent,     // first look: the file system gave no answer
    VisitorsWillSee,    // ends each first look's line: the box the first visitor will get
    Or,                 // between the folders a search looked in
    Aside,              // what follows a line's main words in brackets
    FileSystemSilent,   // a load's detail, when the file system gave no answer
    ErrorBox,           // each error box, as one line
    ErrorBoxFailed,     // an error box that could not be shown
    IconMissing,        // a size of the window's icon that could not be had
    Impossible,         // a number outside the range the program keeps it in
    UnnamedWindowsError, // a Windows error number the system has no words for
};

QString operatorText(OperatorText which, std::initializer_list<PlaceValue> values = {});
