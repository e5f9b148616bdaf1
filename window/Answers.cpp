#include "exercise/ExercisePath.h"
#include "window/TForm1.h"

void TForm1::corretoClick(QObject *)
{
    answer(Answer::Correto);
}

void TForm1::IncorretoClick(QObject *)
{
    answer(Answer::Incorreto);
}

void TForm1::answer(Answer pressed)
{
    if (state.Argumento >= 1 && state.Argumento <= 4)
        answerArgument(state.Argumento, pressed);
    else
        finalBranch(pressed);
}

// Explains the answer to argument n, scores it, and puts argument n + 1 on the screen.
// Nothing repaints between the box closing and the end, so the next argument appears whole.
void TForm1::answerArgument(int n, Answer pressed)
{
    showMessage(feedbackMessage(n, pressed, state.Nome));
    state.nota(n) = pointsFor(n, pressed);
    Memo1.load(ExercisePathAtAnswers);
    const ArgumentKey &next = argumentKey(n + 1);
    Label2->setText(Memo1.line(next.firstTextLine));
    Label3->setText(Memo1.line(next.firstTextLine + 1));
    Label4->setText(Memo1.line(next.firstTextLine + 2));
    Label6->setText(Memo1.line(next.headingLine));
    setFontColors({Label2, Label3, Label4, Label6}, next.color);
    state.Argumento += 1;
}
