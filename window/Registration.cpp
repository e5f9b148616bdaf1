#include "base/Texts.h"
#include "exercise/ExercisePath.h"
#include "window/TForm1.h"

// Title screen to registration screen.
void TForm1::RegistroClick(QObject *)
{
    showScreen(Screen::Registration);
    Label2->setText(text(Text::RegistrationPrompt));
    Label3->setText(text(Text::NamePrompt));
    Edit1->setFocus();
}

// Registration screen to the question screen with argument 1, once a name is given.
void TForm1::IniciarClick(QObject *)
{
    if (Edit1->text().isEmpty()) {
        showMessage(text(Text::Refusal));
        Edit1->setFocus();
        return;
    }
    state.Nome = Edit1->text();
    showMessage(text(Text::Greeting, state.Nome));

    showScreen(Screen::Question);

    Memo1.load(ExercisePathAtRegistration);
    Label1->setText(text(Text::AddressLine, state.Nome));
    showArgument(1);
}
