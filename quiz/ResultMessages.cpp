/*
 * Looks the total up in a fixed table and joins the matching row's two texts around the number and
 * the visitor's name.
 */
#include "quiz/ResultMessages.h"

#include "base/ShownName.h"

namespace {

struct ResultRow
{
    // Compared for equality, not as a lower bound, so row order doesn't matter.
    qint32 total;
    // fromUtf16 gets no length, so both texts must end in a null, as literals do.
    const char16_t *leadIn;
    // Opens with a comma because it follows the name directly.
    const char16_t *verdict;
};

// The row for 0 begins with a blank: it is the visitor's text as it has always read.
const ResultRow rows[] = {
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

} // namespace

// A total of 40 gives "Percentagem de acerto: 40%. ", then the name and the third row's verdict.
std::optional<QString> resultMessage(qint32 total, const QString &nome)
{
    for (const ResultRow &row : rows) {
        if (row.total == total)
            return QString::fromUtf16(row.leadIn) + QString::number(total) + QStringLiteral("%. ") + shownName(nome)
                + QString::fromUtf16(row.verdict);
    }
    // 50, say, matches no row; finalBranch then shows no result.
    return std::nullopt;
}
