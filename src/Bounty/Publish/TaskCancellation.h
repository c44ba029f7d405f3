#pragma once

#include <functional>

class QObject;
namespace Kit {
class AlertViewDelegate;
}

// Cancelling the stored task being edited, as the publishing steps offer it: the question by the
// pay state, then "cancel_reward_task"; on success every publishing page closes, the draft is
// kept as cancelled (state 6), the summary shows it and the publisher's list is told to reload.
namespace TaskCancellation {

// The question (no title, "我再想想" and "确定") with the alert tag the page tells it by.
void ask(Kit::AlertViewDelegate *delegate, int tag);
// Sends the request bound to the page; `replied` runs once its reply (or failure) has been taken.
void send(QObject *page, std::function<void()> replied);

} // namespace TaskCancellation
