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
// The window paints again only once the handler has returned (the load's wait lets no
// paint of this window through), so the next argument appears whole.
void TForm1::answerArgument(int n, Answer pressed)
{
    showMessage(feedbackMessage(n, pressed, state.Nome));
    state.nota(n) = pointsFor(n, pressed);
    Memo1.load(ExercisePathAtAnswers);
    showArgument(n + 1);
    state.Argumento += 1;
}

// Argument n's heading and three lines from the store, in its colour.
void TForm1::showArgument(int n)
{
    const ArgumentKey &key = argumentKey(n);
    Label6->setText(Memo1.line(key.headingLine));
    Label2->setText(Memo1.line(key.firstTextLine));
    Label3->setText(Memo1.line(key.firstTextLine + 1));
    Label4->setText(Memo1.line(key.firstTextLine + 2));
    setFontColors({Label2, Label3, Label4, Label6}, key.color);
}
