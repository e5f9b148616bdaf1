#include "base/Texts.h"
#include "window/TForm1.h"

// The answer to argument 5: its points, the total, the feedback and the result, then the
// title screen again for the next visitor, with no control focused.
void TForm1::finalBranch(Answer pressed)
{
    if (state.Argumento == 5)
        state.Nota5 = pointsFor(5, pressed);
    state.Total = state.Nota1 + state.Nota2 + state.Nota3 + state.Nota4 + state.Nota5;
    showMessage(feedbackMessage(5, pressed, state.Nome));
    if (const auto result = resultMessage(state.Total, state.Nome))
        showMessage(*result);

    Edit1->setText(QString());
    state.Argumento = 1;
    state.Quadro = 1;
    showScreen(Screen::Title);
    setFontColors({Label1, Label2, Label3, Label4, Label6}, TColor::clBlack);
}
