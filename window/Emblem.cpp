#include "window/TForm1.h"

// Once a second the owl shows its next frame: open, half closed, shut, open again.
// Image4 lies above the three frames and shows a copy of the one due.
void TForm1::Timer1Timer(QObject *)
{
    TImage *const frames[] = {Image1, Image2, Image3};
    if (state.Quadro >= 1 && state.Quadro <= 3)
        Image4->setPicture(*frames[state.Quadro - 1]);
    state.Quadro += 1;
    if (state.Quadro == 4)
        state.Quadro = 1;
}
