#pragma once

#include <QVariant>
#include <memory>

class PlayAndEarnModel;

// Builds a play-and-earn item from the "Data" object of an activity reply, field by field:
// "id" is the item's Pid; the four addresses (the share picture too) have every "&amp;" turned
// into "&"; a missing or
// null value leaves its field empty. Anything but an object gives null.
namespace PlayAndEarnFill {
std::shared_ptr<PlayAndEarnModel> fromData(const QVariant &data);
}
