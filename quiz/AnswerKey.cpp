#include "quiz/AnswerKey.h"

#include "base/ShownName.h"

#include <QtGlobal>

namespace {

constexpr char16_t WrongPrefix[] = u"Sinto muito, ";

const ArgumentKey keys[ArgumentCount] = {
    {1, 2, TColor::clGreen, Answer::Incorreto, u"Parabéns, ",
     u", você acertou! O fato de o fenômeno ocorrer NÃO implica em que a teoria seja verdadeira. "
     u"Passemos ao próximo argumento.",
     u", mas você errou! O fato de o fenômeno ocorrer NÃO implica em que a teoria seja verdadeira. "
     u"Digite \"enter\" para ir ao próximo argumento."},
    {5, 6, TColor::clRed, Answer::Correto, u"Muito bem, ",
     u", você acertou! O fato de o fenômeno NÃO ocorrer implica em que a teoria NÃO seja verdadeira. "
     u"Passemos ao próximo argumento.",
     u", mas você errou! O fato de o fenômeno NÃO ocorrer implica em que a teoria NÃO seja verdadeira. "
     u"Passemos ao próximo argumento."},
    {9, 10, TColor::clGreen, Answer::Incorreto, u"Parabéns, ",
     u", você acertou! O fato de você não ser Quelvarro NÃO implica que você NÃO seja um excelente "
     u"jogador de futebol. Você poderia ser Ruvelo, por exemplo... Passemos ao próximo argumento.",
     u", mas você errou! O fato de você não ser Quelvarro NÃO implica que você NÃO seja um excelente "
     u"jogador de futebol. Você poderia ser Ruvelo, por exemplo... Passemos ao próximo argumento."},
    {13, 14, TColor::clBlue, Answer::Incorreto, u"Parabéns, ",
     u", você acertou! O fato de Maria ter dor de cabeça NÃO implica Maria esteja lendo. Maria poderia "
     u"ter dor de cabeça porque bebeu muito, por exemplo... Passemos ao próximo argumento.",
     u", mas você errou! O fato de Maria ter dor de cabeça NÃO implica Maria esteja lendo. Maria poderia "
     u"ter dor de cabeça porque bebeu muito, por exemplo... Passemos ao próximo argumento."},
    {17, 18, TColor::clRed, Answer::Correto, u"Parabéns, ",
     u", você acertou! O fato de o fenômeno NÃO ocorrer nos leva a concluir que a teoria não é "
     u"verdadeira. Quando temos apenas duas alternativas e uma delas é falsa, então a outra é "
     u"verdadeira! VEJA AGORA SEU DESEMPENHO...",
     u", mas você errou! O fato de o fenômeno NÃO ocorrer nos leva a concluir que a teoria não é "
     u"verdadeira. Quando temos apenas duas alternativas e uma delas é falsa, então a outra é "
     u"verdadeira! VEJA AGORA SEU DESEMPENHO..."},
};

} // namespace

const ArgumentKey &argumentKey(int n)
{
    Q_ASSERT(n >= 1 && n <= ArgumentCount);
    return keys[qBound(1, n, ArgumentCount) - 1];
}

bool isRight(int n, Answer pressed)
{
    return argumentKey(n).right == pressed;
}

qint32 pointsFor(int n, Answer pressed)
{
    return isRight(n, pressed) ? PointsForRightAnswer : 0;
}

QString feedbackMessage(int n, Answer pressed, const QString &nome)
{
    const ArgumentKey &key = argumentKey(n);
    const bool right = isRight(n, pressed);
    return QString::fromUtf16(right ? key.rightPrefix : WrongPrefix) + shownName(nome)
        + QString::fromUtf16(right ? key.rightSuffix : key.wrongSuffix);
}
