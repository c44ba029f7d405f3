#pragma once

#include <QVariant>

namespace Kit {
class View;
}

// The participants' avatars of a task row or detail header: as many 30-point round avatars as
// whole places fit in the strip, the strip's earlier avatars removed first. A null or
// non-list `join_detail` shows none; an entry that is empty or no object leaves its place empty.
namespace TaskAvatarStrip {

void fill(Kit::View *strip, const QVariant &joinDetail);

} // namespace TaskAvatarStrip
