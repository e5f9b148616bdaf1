#include "base/ShownName.h"
#include "exercise/ExercisePath.h"
#include "window/TForm1.h"

namespace {

const QString RegistrationPrompt = QStringLiteral("Para fazer o teste, é preciso fazer um registro.");
const QString Refusal = QStringLiteral("Sinto muito, desconhecido, mas o registro de seu nome é obrigatório!");
const QString Greeting = QStringLiteral(
    ", obrigado por registrar-se! Você vai fazer agora um pequeno teste, no qual avaliará a correção de "
    "cinco argumentos diferentes. Seu desempenho será apresentado no final. Boa sorte!");
const QString AddressLine = QStringLiteral(", considere o argumento abaixo:");

} // namespace

const QString TForm1::NamePrompt = QStringLiteral("Digite abaixo o seu primeiro nome:");

// Title screen to registration screen.
void TForm1::RegistroClick(QObject *)
{
    showScreen(Screen::Registration);
    Label2->setText(RegistrationPrompt);
    Label3->setText(NamePrompt);
    Edit1->setFocus();
}

// Registration screen to the question screen with argument 1, once a name is given.
void TForm1::IniciarClick(QObject *)
{
    if (Edit1->text().isEmpty()) {
        showMessage(Refusal);
        Edit1->setFocus();
        return;
    }
    state.Nome = Edit1->text();
    showMessage(shownName(state.Nome) + Greeting);

    showScreen(Screen::Question);

    Memo1.load(ExercisePathAtRegistration);
    const ArgumentKey &first = argumentKey(1);
    Label6->setText(Memo1.line(first.headingLine));
    Label1->setText(shownName(state.Nome) + AddressLine);
    Label2->setText(Memo1.line(first.firstTextLine));
    Label3->setText(Memo1.line(first.firstTextLine + 1));
    Label4->setText(Memo1.line(first.firstTextLine + 2));
    setFontColors({Label2, Label3, Label4, Label6}, first.color);
}
