/*
 * Turns a step's finished and closed flags into its row's look and tells whether it can be
 * claimed; the pair 1, 0 stands in both functions, so they must be changed together.
 */
#include "Promotion/NoviceTaskRules.h"

namespace NoviceTaskRules {

RowState rowState(int isFinished, int isClosed)
{
    const QColor lightGrey(170, 170, 170);
    if (isFinished == 0 && isClosed == 0)
        return { true, QStringLiteral("未完成"), Qt::black, lightGrey, false, false };
    if (isFinished == 1 && isClosed == 0)
        return { true, QStringLiteral("领取奖励"), Qt::white, QColor(0xFF, 0x3D, 0x00), false, true };
    if (isFinished == 1 && isClosed == 1)
        return { true, QStringLiteral("已领奖励"), QColor(0x74, 0x74, 0x74), lightGrey, true, false };
    // Reached by 0, 1 and by any flag other than 0 or 1, such as 2, 0.
    return { false, QString(), Qt::black, lightGrey, false, false };
}

bool claims(int isFinished, int isClosed)
{
    return isFinished == 1 && isClosed == 0;
}

} // namespace NoviceTaskRules
