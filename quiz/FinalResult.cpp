#include "quiz/ResultMessages.h"
#include "ui/TForm1.h"

// The answer to argument 5: its points, the total, the feedback and the result, then the
// title screen again for the next visitor, with no control focused.
void TForm1::finalBranch(Answer pressed)
{
    if (Argumento == 5)
        Nota5 = pointsFor(5, pressed);
    Total = Nota1 + Nota2 + Nota3 + Nota4 + Nota5;
    showMessage(feedbackMessage(5, pressed, Nome));
    if (const auto result = resultMessage(Total, Nome))
        showMessage(*result);

    Edit1->setText(QString());
    Argumento = 1;
    Quadro = 1;
    Registro->show();
    hideControls({Iniciar, correto, Incorreto});
    Image5->show();
    hideControls({Label1, Label2, Label3, Label4, Label5, Label6});
    showControls({Label7, Label8, Label9, Label10, Label11, Label12});
    setFontColors({Label1, Label2, Label3, Label4, Label6}, TColor::clBlack);
}
