#pragma once

#include <memory>

class QObject;
class WealthTask;

// The wealth-task shortcuts of the discovery page's activity strip: what a tapped task opens,
// after the request its kind needs. Replies are dropped once `context` (the page) is gone.
namespace DiscoveryTaskShortcuts {

// By the task's type_id: 1 the partner page once the share address is there; 2 the novice
// task while its first step is an activity; 3 the invitation plan while open; 5 the shake;
// 6 the level-challenge list once the task detail has answered; others nothing.
void GoTask(const std::shared_ptr<WealthTask> &task, QObject *context);
// The invitation plan by its task id: opens on "0000" with details, else the "Message".
void openPlan(const std::shared_ptr<WealthTask> &task, QObject *context);

} // namespace DiscoveryTaskShortcuts
