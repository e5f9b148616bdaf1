/*
 * Holds the wording of the operator's lines in one constant table and builds a finished line from
 * a row and the caller's values. A row is found by its position alone, so the table must stand in
 * the enum's order; the static_assert stops a build in which a row is missing or out of place. The
 * filling itself is left to fillPlaces.
 */
#include "base/OperatorTexts.h"

#include <iterator>

namespace {

struct OperatorRow
{
    // Read only by the static_assert; the lookup goes by position.
    OperatorText which;
    const char16_t *pattern;
};

// clang-format off
constexpr OperatorRow lines[] = {
    {OperatorText::NoDisplay,          u"zarvento: cannot start: no display could be opened (is an X server running and "
                                       u"DISPLAY set?)"},
    {OperatorText::SilentDisplay,      u"zarvento: cannot start: no display could be opened ({display} has not answered "
                                       u"in {seconds} s)"},
    {OperatorText::Fatal,              u"zarvento: fatal: {why}"},
    {OperatorText::WaylandOnly,        u"zarvento: a Wayland session with no X server: the window and its boxes cannot "
                                       u"be placed on the screen there"},
    {OperatorText::ExerciseNotFound,   u"zarvento: cannot find the exercise file {path}: no {missing} in {folders}, in "
                                       u"any case{error}{seen}"},
    {OperatorText::ExerciseUnopenable, u"zarvento: cannot open the exercise file {path} ({found}): {why}{seen}"},
    {OperatorText::NotARegularFile,    u"not a regular file"},
    {OperatorText::ExerciseSilent,     u"zarvento: the exercise file {path}: no answer from the file system for "
                                       u"{seconds} s{seen}"},
    {OperatorText::VisitorsWillSee,    u"; visitors will see \"{text}\""},
    {OperatorText::Or,                 u" or "},
    {OperatorText::Aside,              u" ({what})"},
    {OperatorText::FileSystemSilent,   u"no answer from the file system for {seconds} s"},
    {OperatorText::ErrorBox,           u"zarvento: error box: {text}{detail}"},
    {OperatorText::ErrorBoxFailed,     u"zarvento: could not show the error box: {why}"},
    {OperatorText::IconMissing,        u"zarvento: no icon of {width}x{height}: {why}"},
    {OperatorText::Impossible,         u"zarvento: impossible: {what} {n} is not between {first} and {last}"},
    {OperatorText::UnnamedWindowsError, u"Windows error {n}"},
};
// clang-format on

static_assert(oneRowEachInOrder(lines, OperatorText::UnnamedWindowsError), "one row for each OperatorText, in its order");

} // namespace

QString operatorText(OperatorText which, std::initializer_list<PlaceValue> values)
{
    // The index has no range check, so which must be one of the enum's names. Fatal, number 2,
    // picks the third row, and {why} given as "x" yields "zarvento: fatal: x". A place left out of
    // values stays in its braces in the line.
    return fillPlaces(lines[int(which)].pattern, values);
}
