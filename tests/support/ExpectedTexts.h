#pragma once

// What the visitor reads, written out whole as the tests expect it, apart from the program's
// own tables: a changed word in a message fails every test that meets it. "{nome}" stands
// where the name goes, as the program shows it.
#include <QString>

namespace Expected {

inline const QString Refusal = QStringLiteral("Sinto muito, desconhecido, mas o registro de seu nome é obrigatório!");

inline const QString Greeting = QStringLiteral(
    "{nome}, obrigado por registrar-se! Você vai fazer agora um pequeno teste, no qual avaliará a correção de "
    "cinco argumentos diferentes. Seu desempenho será apresentado no final. Boa sorte!");

inline const QString AddressLine = QStringLiteral("{nome}, considere o argumento abaixo:");

// Of each argument: whether "Correto" is the right answer, and the colour of its four lines
// (green, red, green, blue, red).
inline constexpr bool CorretoIsRight[5] = {false, true, false, false, true};
inline const char *const ArgumentColour[5] = {"#008000", "#ff0000", "#008000", "#0000ff", "#ff0000"};

// The feedback to argument 1 to 5: the right answer's, then the wrong answer's.
inline const char16_t *const Feedback[5][2] = {
    {u"Parabéns, {nome}, você acertou! O fato de o fenômeno ocorrer NÃO implica em que a teoria seja verdadeira. "
     u"Passemos ao próximo argumento.",
     u"Sinto muito, {nome}, mas você errou! O fato de o fenômeno ocorrer NÃO implica em que a teoria seja "
     u"verdadeira. Digite \"enter\" para ir ao próximo argumento."},
    {u"Muito bem, {nome}, você acertou! O fato de o fenômeno NÃO ocorrer implica em que a teoria NÃO seja "
     u"verdadeira. Passemos ao próximo argumento.",
     u"Sinto muito, {nome}, mas você errou! O fato de o fenômeno NÃO ocorrer implica em que a teoria NÃO seja "
     u"verdadeira. Passemos ao próximo argumento."},
    {u"Parabéns, {nome}, você acertou! O fato de você não ser Quelvarro NÃO implica que você NÃO seja um excelente "
     u"jogador de futebol. Você poderia ser Ruvelo, por exemplo... Passemos ao próximo argumento.",
     u"Sinto muito, {nome}, mas você errou! O fato de você não ser Quelvarro NÃO implica que você NÃO seja um "
     u"excelente jogador de futebol. Você poderia ser Ruvelo, por exemplo... Passemos ao próximo argumento."},
    {u"Parabéns, {nome}, você acertou! O fato de Maria ter dor de cabeça NÃO implica Maria esteja lendo. Maria "
     u"poderia ter dor de cabeça porque bebeu muito, por exemplo... Passemos ao próximo argumento.",
     u"Sinto muito, {nome}, mas você errou! O fato de Maria ter dor de cabeça NÃO implica Maria esteja lendo. Maria "
     u"poderia ter dor de cabeça porque bebeu muito, por exemplo... Passemos ao próximo argumento."},
    {u"Parabéns, {nome}, você acertou! O fato de o fenômeno NÃO ocorrer nos leva a concluir que a teoria não é "
     u"verdadeira. Quando temos apenas duas alternativas e uma delas é falsa, então a outra é verdadeira! VEJA "
     u"AGORA SEU DESEMPENHO...",
     u"Sinto muito, {nome}, mas você errou! O fato de o fenômeno NÃO ocorrer nos leva a concluir que a teoria não é "
     u"verdadeira. Quando temos apenas duas alternativas e uma delas é falsa, então a outra é verdadeira! VEJA "
     u"AGORA SEU DESEMPENHO..."},
};

// The result for 0, 20, 40, 60, 80 and 100 per cent.
inline const char16_t *const Result[6] = {
    u" Percentagem de acerto: 0%. {nome}, você pensa que tem bom senso, mas não raciocina corretamente de modo "
    u"algum! Aperte \"enter\" para que outra pessoa possa fazer o teste.",
    u"Percentagem de acerto: 20%. {nome}, você errou muito! Precisa melhorar o seu raciocínio... Aperte \"enter\" "
    u"para que outra pessoa possa fazer o teste.",
    u"Percentagem de acerto: 40%. {nome}, você não é um caso perdido, mas precisa melhorar a sua maneira de "
    u"raciocinar... Aperte \"enter\" para que outra pessoa possa fazer o teste.",
    u"Percentagem de acerto: 60%. {nome}, você tem um grau de bom senso que está na média do comum dos mortais! "
    u"Aperte \"enter\" para que outra pessoa possa fazer o teste.",
    u"Percentagem de acerto: 80%. {nome}, você tem um grau de bom senso acima da média dos mortais! Aperte "
    u"\"enter\" para que outra pessoa possa fazer o teste.",
    u"Percentagem de acerto: 100%. {nome}, se raciocinar corretamente significa ter bom senso, então você possui "
    u"esta qualidade em grau máximo! Parabéns! Aperte \"enter\" para que outra pessoa possa fazer o teste.",
};

inline QString withName(QString text, const QString &shownName)
{
    return text.replace(QStringLiteral("{nome}"), shownName);
}

inline QString greeting(const QString &shownName)
{
    return withName(Greeting, shownName);
}

inline QString addressLine(const QString &shownName)
{
    return withName(AddressLine, shownName);
}

// The feedback to argument n (1 to 5) after "Correto" (correto true) or "Incorreto".
inline QString feedback(int n, bool correto, const QString &shownName)
{
    const bool right = correto == CorretoIsRight[n - 1];
    return withName(QString::fromUtf16(Feedback[n - 1][right ? 0 : 1]), shownName);
}

// The result for a total of 0, 20, ..., 100.
inline QString result(int total, const QString &shownName)
{
    return withName(QString::fromUtf16(Result[total / 20]), shownName);
}

} // namespace Expected
