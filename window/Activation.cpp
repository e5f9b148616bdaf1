#include "window/TForm1.h"

// The first activation of the window starts the test counters; see TForm1::event for
// why it runs once.
void TForm1::FormActivate(QObject *)
{
    state.Argumento = 1;
    state.Quadro = 1;
}
