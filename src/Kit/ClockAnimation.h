#pragma once

#include <QAbstractAnimation>

namespace Kit {

// Plays a Qt animation (a single one or a group, pauses included) on Kit::Clock instead of the
// wall clock: its frames come from a Kit::Timer and its time from Clock, so with a set clock it
// moves only as Clock::advance() moves time on. Use in place of animation->start(policy).
// The animation ends as a started one would: finished() is emitted and, with DeleteWhenStopped,
// it is deleted. stop() stops it as usual; playing it again starts it over.
void playOnClock(QAbstractAnimation *animation,
                 QAbstractAnimation::DeletionPolicy policy = QAbstractAnimation::KeepWhenStopped);

// The frame interval of animations played on the clock, in milliseconds.
constexpr int clockAnimationFrameMs = 16;

} // namespace Kit
