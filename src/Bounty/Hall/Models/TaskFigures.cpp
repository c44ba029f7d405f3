/*
 * Derives a task's sums from its raw fields. The sums read them through count and amount, so a
 * missing or unreadable field counts as 0 rather than failing.
 */
#include "Bounty/Hall/Models/TaskFigures.h"

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"

#include <QVariant>
#include <cmath>

namespace TaskFigures {

qint64 count(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) > 9e15)
        return 0;
    return qint64(number);
}

Money amount(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}

Money remaining(const TaskAnnouncementModel &task)
{
    return amount(task.amount) * count(task.surplus_number);
}

Money earned(const TaskAnnouncementModel &task)
{
    // With a bounty of 100, a reward of 5 and 8 shares left, 40 remains and 60 is earned.
    return amount(task.task_amount) - remaining(task);
}

Money escrow(const QVariant &shares, const QVariant &perShare)
{
    return amount(perShare) * count(shares);
}

Money escrow(const TaskAnnouncementModel &task)
{
    return escrow(task.task_number, task.amount);
}

} // namespace TaskFigures
