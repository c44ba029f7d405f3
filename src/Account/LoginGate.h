#pragma once

#include <QObject>
#include <QVariant>

#include <functional>

// The guest's door to any page that needs an account: the login page over the root view, and
// the tapped action again once the login succeeds (while `context` lives).
namespace LoginGate {

// True when `sellerId` is the guest's and the login page was opened: the caller stops there.
bool ask(const QVariant &sellerId, QObject *context, std::function<void()> again);

} // namespace LoginGate
