#pragma once

#include "Common/Money.h"

class TaskAnnouncementModel;
class QVariant;

// The sums a publisher's task list derives from a task, in exact fen.
namespace TaskFigures {

// What is still to be paid out: shares left × reward per share.
Money remaining(const TaskAnnouncementModel &task);
// What participants have earned so far: the whole bounty less what remains.
Money earned(const TaskAnnouncementModel &task);
// What the escrow takes: the shares as a whole number × reward per share.
Money escrow(const TaskAnnouncementModel &task);
Money escrow(const QVariant &shares, const QVariant &amount);

// A count field as a whole number (a fraction is dropped); 0 when empty or unreadable.
qint64 count(const QVariant &value);
// An amount field; 0 when empty or unreadable.
Money amount(const QVariant &value);

} // namespace TaskFigures
