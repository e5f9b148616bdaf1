#include "quiz/AnswerKey.h"

#include "base/ShownName.h"

#include <QtGlobal>

namespace {

constexpr char16_t Regret[] = u"Sinto muito, ";
constexpr char16_t Right[] = u", você acertou! ";
constexpr char16_t Wrong[] = u", mas você errou! ";
constexpr char16_t NextArgument[] = u"Passemos ao próximo argumento.";
constexpr char16_t SeeTheResult[] = u"VEJA AGORA SEU DESEMPENHO...";

const ArgumentKey keys[ArgumentCount] = {
    {1, 2, TColor::clGreen, Answer::Incorreto, u"Parabéns, ",
     u"O fato de o fenômeno ocorrer NÃO implica em que a teoria seja verdadeira.",
     NextArgument, u"Digite \"enter\" para ir ao próximo argumento."},
    {5, 6, TColor::clRed, Answer::Correto, u"Muito bem, ",
     u"O fato de o fenômeno NÃO ocorrer implica em que a teoria NÃO seja verdadeira.",
     NextArgument, NextArgument},
    {9, 10, TColor::clGreen, Answer::Incorreto, u"Parabéns, ",
     u"O fato de você não ser Quelvarro NÃO implica que você NÃO seja um excelente jogador de futebol. "
     u"Você poderia ser Ruvelo, por exemplo...",
     NextArgument, NextArgument},
    {13, 14, TColor::clBlue, Answer::Incorreto, u"Parabéns, ",
     u"O fato de Maria ter dor de cabeça NÃO implica Maria esteja lendo. Maria poderia ter dor de cabeça "
     u"porque bebeu muito, por exemplo...",
     NextArgument, NextArgument},
    {17, 18, TColor::clRed, Answer::Correto, u"Parabéns, ",
     u"O fato de o fenômeno NÃO ocorrer nos leva a concluir que a teoria não é verdadeira. Quando temos "
     u"apenas duas alternativas e uma delas é falsa, então a outra é verdadeira!",
     SeeTheResult, SeeTheResult},
};

} // namespace

const ArgumentKey &argumentKey(int n)
{
    Q_ASSERT(n >= 1 && n <= ArgumentCount);
    return keys[qBound(1, n, ArgumentCount) - 1];
}

qint32 pointsFor(int n, Answer pressed)
{
    return argumentKey(n).right == pressed ? PointsForRightAnswer : 0;
}

QString feedbackMessage(int n, Answer pressed, const QString &nome)
{
    const ArgumentKey &key = argumentKey(n);
    const bool right = key.right == pressed;
    return QString::fromUtf16(right ? key.praise : Regret) + shownName(nome) + QString::fromUtf16(right ? Right : Wrong)
        + QString::fromUtf16(key.explanation) + u' ' + QString::fromUtf16(right ? key.onward : key.onwardAfterWrong);
}
