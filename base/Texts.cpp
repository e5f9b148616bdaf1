/*
 * Builds the texts the visitor reads from constant patterns and tables. Simple texts are found by
 * the position of their row, feedback by the argument's number less one, and results by a search
 * for the exact total. All of these go through fill, which puts shownName's form of the name into
 * {nome} and asks a callback for any other place. The callbacks for feedback and results take
 * their pieces from one table row, so a pattern and its callback must agree on the place names.
 */
#include "base/Texts.h"

#include "base/Impossible.h"
#include "base/Places.h"
#include "base/ShownName.h"

#include <QtGlobal>
#include <functional>

namespace {

struct TextRow
{
    // Serves the compile-time order check; text() never reads it.
    Text which;
    const char16_t *pattern;
};

// clang-format off
constexpr TextRow texts[] = {
    {Text::RegistrationPrompt,  u"Para fazer o teste, é preciso fazer um registro."},
    {Text::NamePrompt,          u"Digite abaixo o seu primeiro nome:"},
    {Text::Refusal,             u"Sinto muito, desconhecido, mas o registro de seu nome é obrigatório!"},
    {Text::Greeting,            u"{nome}, obrigado por registrar-se! Você vai fazer agora um pequeno teste, no qual "
                                u"avaliará a correção de cinco argumentos diferentes. Seu desempenho será apresentado "
                                u"no final. Boa sorte!"},
    {Text::AddressLine,         u"{nome}, considere o argumento abaixo:"},
    {Text::CannotOpenFile,      u"Cannot open file {path}"},
    {Text::TextExceedsCapacity, u"Text exceeds memo capacity"},
    {Text::OutOfMemory,         u"Out of memory"},
    {Text::CannotLoadPicture,   u"Cannot load picture {path}"},
    {Text::NotEnoughTimers,     u"Error reading Timer1.OnTimer: Not enough timers available"},
    {Text::UnknownFailure,      u"Unknown failure"},
    {Text::StartFailureCaption, u"Application Error"},
    {Text::StartFailure,        u"Exception {class} in module {module} at {address}.\n{message}"},
};
// clang-format on

static_assert(oneRowEachInOrder(texts, Text::StartFailure), "one row for each Text, in its order");

// The feedback to a right answer and to a wrong one; each argument gives the pieces.
constexpr char16_t RightAnswer[] = u"{praise}{nome}, você acertou! {explanation} {onward}";
// Has no {praise}, so a row's praise is not asked for after a wrong answer.
constexpr char16_t WrongAnswer[] = u"Sinto muito, {nome}, mas você errou! {explanation} {onward}";

struct FeedbackRow
{
    const char16_t *praise;           // opens the feedback to a right answer
    const char16_t *explanation;      // why the argument holds or not, whichever button was pressed
    const char16_t *onward;           // ends the feedback to a right answer
    const char16_t *onwardAfterWrong; // ends the feedback to a wrong one
};

// Shared by the first four rows; of these, the first alone has other words after a wrong answer.
constexpr char16_t NextArgument[] = u"Passemos ao próximo argumento.";
constexpr char16_t SeeTheResult[] = u"VEJA AGORA SEU DESEMPENHO...";

// Arguments 1 to 5.
constexpr FeedbackRow feedback[] = {
    {u"Parabéns, ",
     u"O fato de o fenômeno ocorrer NÃO implica em que a teoria seja verdadeira.",
     NextArgument, u"Digite \"enter\" para ir ao próximo argumento."},
    {u"Muito bem, ",
     u"O fato de o fenômeno NÃO ocorrer implica em que a teoria NÃO seja verdadeira.",
     NextArgument, NextArgument},
    {u"Parabéns, ",
     u"O fato de você não ser Quelvarro NÃO implica que você NÃO seja um excelente jogador de futebol. "
     u"Você poderia ser Ruvelo, por exemplo...",
     NextArgument, NextArgument},
    {u"Parabéns, ",
     u"O fato de Maria ter dor de cabeça NÃO implica Maria esteja lendo. Maria poderia ter dor de cabeça "
     u"porque bebeu muito, por exemplo...",
     NextArgument, NextArgument},
    {u"Parabéns, ",
     u"O fato de o fenômeno NÃO ocorrer nos leva a concluir que a teoria não é verdadeira. Quando temos "
     u"apenas duas alternativas e uma delas é falsa, então a outra é verdadeira!",
     SeeTheResult, SeeTheResult},
};

// No blank stands between {nome} and {verdict}, so each verdict begins with its own comma: total
// 40 and the name Ana give "Percentagem de acerto: 40%. Ana, você não é um caso perdido...".
constexpr char16_t Result[] = u"{leadIn}{total}%. {nome}{verdict}";

struct ResultRow
{
    qint32 total;
    const char16_t *leadIn;
    const char16_t *verdict;
};

// The row for 0 begins with a blank: it is the visitor's text as it has always read.
constexpr ResultRow results[] = {
    {0, u" Percentagem de acerto: ",
     u", você pensa que tem bom senso, mas não raciocina corretamente de modo algum! "
     u"Aperte \"enter\" para que outra pessoa possa fazer o teste."},
    {20, u"Percentagem de acerto: ",
     u", você errou muito! Precisa melhorar o seu raciocínio... "
     u"Aperte \"enter\" para que outra pessoa possa fazer o teste."},
    {40, u"Percentagem de acerto: ",
     u", você não é um caso perdido, mas precisa melhorar a sua maneira de raciocinar... "
     u"Aperte \"enter\" para que outra pessoa possa fazer o teste."},
    {60, u"Percentagem de acerto: ",
     u", você tem um grau de bom senso que está na média do comum dos mortais! "
     u"Aperte \"enter\" para que outra pessoa possa fazer o teste."},
    {80, u"Percentagem de acerto: ",
     u", você tem um grau de bom senso acima da média dos mortais! "
     u"Aperte \"enter\" para que outra pessoa possa fazer o teste."},
    {100, u"Percentagem de acerto: ",
     u", se raciocinar corretamente significa ter bom senso, então você possui esta qualidade em grau "
     u"máximo! Parabéns! Aperte \"enter\" para que outra pessoa possa fazer o teste."},
};

using Place = std::function<QString(QStringView name)>;

// The name goes in as shownName gives it, whichever text it stands in.
QString fill(const char16_t *pattern, const QString &nome, const Place &value)
{
    // {nome} is settled here, so value is never asked for it and the callers' callbacks need no
    // case for it.
    return fillPlaces(pattern, [&](QStringView place) { return place == u"nome" ? shownName(nome) : value(place); });
}

QString piece(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

QString text(Text which, const QString &value)
{
    // Every place other than {nome} gets the same value, whatever its name, so a pattern with
    // several different places, such as StartFailure, needs the overload with a list.
    return fill(texts[int(which)].pattern, value, [&](QStringView) { return value; });
}

QString text(Text which, std::initializer_list<PlaceValue> values)
{
    // The name is looked up apart from the other places because fill takes it as an argument. If
    // values holds no nome, valueOf gives "{nome}" back, and that is what a pattern with this
    // place then shows.
    return fill(texts[int(which)].pattern, valueOf(values, u"nome"),
                [&](QStringView place) { return valueOf(values, place); });
}

QString feedbackText(int n, bool right, const QString &nome)
{
    // Arguments count from 1 and rows from 0, so argument 5 reads feedback[4]. The upper bound
    // comes from the table's size and moves with it when a row is added.
    const FeedbackRow &row = feedback[withinRange(n, 1, int(std::size(feedback)), "feedback to argument") - 1];
    return fill(right ? RightAnswer : WrongAnswer, nome, [&](QStringView place) {
        if (place == u"praise")
            return piece(row.praise);
        if (place == u"explanation")
            return piece(row.explanation);
        // Reached for {onward}, the one place left in both patterns; a new place name in them
        // would land here too unless it gets a case above.
        return piece(right ? row.onward : row.onwardAfterWrong);
    });
}

std::optional<QString> resultMessage(qint32 total, const QString &nome)
{
    // There is no rounding to the nearest row: 40 finds the third, while 50 runs through the table
    // and ends at nullopt.
    for (const ResultRow &row : results) {
        if (row.total == total)
            return fill(Result, nome, [&](QStringView place) {
                if (place == u"leadIn")
                    return piece(row.leadIn);
                if (place == u"total")
                    return QString::number(total);
                return piece(row.verdict);
            });
    }
    return std::nullopt;
}
