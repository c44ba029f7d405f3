#pragma once

#include <QtGlobal>

// The coin rain's timing and placement apart from drawing: how many coins a number gives,
// which ticks drop a coin, where each coin starts and when it has left the screen.
namespace CoinRainRules {

inline constexpr int tickMs = 90;
inline constexpr int coinSide = 30;
inline constexpr int coinStep = 20;  // points a coin falls per tick
inline constexpr int frameCount = 7; // frames of the coin sheet

// 3 up to 2999 (and below zero), 4 up to 5999, 5 up to 8999, else 6.
int coinCount(qint64 number);
// Whether the tick numbered `tick` (from 1 at 0.09 s) drops a coin: every third tick.
inline bool dropsOnTick(int tick) { return tick > 0 && tick % 3 == 0; }
// The start x of coin `index` (from 0): the two columns 20 points either side of the middle.
qreal coinStartX(int index, qreal width);
// The tick of its own, counting the one that creates it, on which a coin's top passes below a
// screen `screenHeight` points high.
int ticksToLeave(qreal screenHeight);
// The frame shown after `index`: seven in turn.
inline int nextFrame(int index) { return index >= frameCount - 1 ? 0 : index + 1; }

// A trail's place in the projected space: x from the coin's point, y falling 2 × 20 / H a
// tick; a trail below −1 has left the screen.
float emitterX(qreal px, qreal width);
float emitterY(qreal py, qreal height);
inline float emitterFall(qreal height) { return float(2.0 * coinStep / height); }
inline constexpr float emitterFloor = -1.0f;

} // namespace CoinRainRules
