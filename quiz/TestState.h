#pragma once

#include <QString>
#include <QtGlobal>

// The test's whole state. It lives as long as the window, as one visitor follows another;
// everything starts at zero or empty.
struct TestState
{
    QString Nome;          // the visitor's name, exactly as typed
    qint32 Argumento = 0;  // the argument on the screen, 1 to 5 once the window is active
    qint32 Nota1 = 0;      // points of arguments 1 to 5: 0 or 20
    qint32 Nota2 = 0;
    qint32 Nota3 = 0;
    qint32 Nota4 = 0;
    qint32 Nota5 = 0;
    qint32 Total = 0;      // the percentage of right answers
    qint32 Quadro = 0;     // the emblem frame the next tick shows, 1 to 3

    // The points variable of argument n (1 to 5).
    qint32 &nota(int n);
};
