/*
 * Picks one of the five points fields by number.
 */
#include "quiz/TestState.h"

#include "base/Impossible.h"

qint32 &TestState::nota(int n)
{
    static constexpr qint32 TestState::*notas[] = {&TestState::Nota1, &TestState::Nota2, &TestState::Nota3,
                                                   &TestState::Nota4, &TestState::Nota5};
    // n = 5 gives index 4, Nota5.
    return this->*notas[withinRange(n, 1, 5, "points of argument") - 1];
}
