/*
 * Looks up an argument's fixed entry and compares the pressed button with its right answer, for
 * points and feedback alike.
 */
#include "quiz/AnswerKey.h"

#include "base/Impossible.h"
#include "base/Texts.h"

namespace {

// Each entry spans four consecutive lines, heading then text: argument 2 takes 5 to 8.
const ArgumentKey keys[ArgumentCount] = {
    {1, 2, TColor::clGreen, Answer::Incorreto},
    {5, 6, TColor::clRed, Answer::Correto},
    {9, 10, TColor::clGreen, Answer::Incorreto},
    {13, 14, TColor::clBlue, Answer::Incorreto},
    {17, 18, TColor::clRed, Answer::Correto},
};

} // namespace

const ArgumentKey &argumentKey(int n)
{
    // Arguments count from 1, the array from 0: argument 5 reads keys[4].
    return keys[withinRange(n, 1, ArgumentCount, "argument") - 1];
}

qint32 pointsFor(int n, Answer pressed)
{
    return argumentKey(n).right == pressed ? PointsForRightAnswer : 0;
}

QString feedbackMessage(int n, Answer pressed, const QString &nome)
{
    return feedbackText(n, argumentKey(n).right == pressed, nome);
}
