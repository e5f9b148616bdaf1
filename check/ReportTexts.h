#pragma once

#include "base/Places.h"

#include <QString>

// Every text zarvento-check writes, in Portuguese for the operator who prepares the event,
// in one table: check/ReportTexts.cpp. A text names its places in braces ({line}, {error},
// {count}, ...) and reportText fills them in one pass, as the quiz's own tables are filled.
// The texts the quiz shows that the report quotes come from the quiz's table (base/Texts).
enum class ReportText {
    // The command line
    Usage,
    UsageWhereWindows,   // {where} in Usage: the path as it stands
    UsageWhereLinux,     // ... the path searched for in the home
    Version,
    WrongCommand,
    UnknownOption,
    OneFileOnly,
    HomeSilent,
    OutputFailed,
    OutputFailedWhy,     // {why} in OutputFailed

    // Why a file cannot be read
    Unreadable,
    QuizWillShow,
    FoundAs,             // a file found by the quiz's search, and the name it was asked for
    NotARegularFile,
    IsAFolder,
    IsAFifo,
    IsADevice,
    DanglingLink,
    NoSuchFile,
    LinkLoop,
    FolderNotEnterable,
    NotReadable,
    PathPartNotAFolder,
    DiskError,
    SystemRefused,
    FolderOnPathMissing,
    WindowsRefused,
    FolderMissing,
    FolderNotAFolder,
    FolderUnreadable,
    NothingNamedInOne,
    NothingNamedInAny,
    Nor,                 // between the folders of NothingNamedInAny
    VanishedWhileRead,
    HeldOpen,
    HeldOpenAndLocked,
    ReadFailed,
    ErrorNamed,          // {error} in the lines above: the system's words and the number's name
    ErrorNumbered,       // ... on Windows, whose numbers have no names
    FileSystemSilent,
    NotLetIn,
    NoAnswerInTime,
    NoMemory,
    OthersAnswer,
    OneAnswers,          // {answer} in OthersAnswer
    SeveralAnswer,

    // The report
    FileHeading,
    TextLines,
    LinesNumbered,
    ArgumentHeading,
    NumberedLine,
    MissingLine,
    BlankLine,
    NoProblem,
    WarningsHeading,
    Warning,
    OneWarning,
    Warnings,

    // Lines and their numbers
    LineName,
    LineList,
    Comma,
    And,
    LinesRange,
    OneLine,
    Lines,
    OneLineWord,         // "uma linha", as a distance

    // The findings
    TooLarge,
    SizeInUnit,
    OneByte,
    Bytes,
    MissingLines,
    LastArgumentWillShow,
    ArgumentsWillShow,
    LastLineMissing,
    LinesMissing,
    OnlyOneLineShort,
    Nul,
    LooksLikeUtf16,
    TooWide,
    SmallAlsoTooWide,
    SmallWouldFit,
    OnePixel,
    Pixels,
    EmptyLine,
    EmptyHeading,
    CutLine,
    Control,
    LoneAmpersand,
    Utf8,
    Utf8Elsewhere,
    OneArgument,
    TwoArguments,
    ArgumentsRange,
    Shifted,
    Is,
    Are,
    Above,
    Below,
    ShiftedUp,
    TitleLineMissing,
    LinesMissingBefore,
    ShiftedDown,
    BlankBefore,
    TheFollowing,
    TheArgument,
    LinesTooMany,
};

QString reportText(ReportText which, std::initializer_list<PlaceValue> values = {});

// An error number as the report gives it: the system's words, then the number's name, which
// a search finds: "Input/output error (EIO)", or on Windows "… (erro 5 do Windows)".
QString namedSystemError(int error);
