#include "quiz/TestState.h"

qint32 &TestState::nota(int n)
{
    static constexpr qint32 TestState::*notas[] = {&TestState::Nota1, &TestState::Nota2, &TestState::Nota3,
                                                   &TestState::Nota4, &TestState::Nota5};
    Q_ASSERT(n >= 1 && n <= 5);
    return this->*notas[qBound(1, n, 5) - 1];
}
