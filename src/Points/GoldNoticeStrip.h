#pragma once

#include "Kit/View.h"

namespace Kit {
class ImageView;
class Label;
class Timer;
} // namespace Kit

// The running notice under the top bar of the selling and trade pages: the rule text of the
// ticket list in one line, moving left 1 point every 0.1 s and starting again once it has run
// out. The timer is the strip's, so it stops with its page.
class GoldNoticeStrip : public Kit::View
{
    Q_OBJECT

public:
    // `iconY`: where the icon stands in the strip.
    GoldNoticeStrip(const QRectF &frame, const QString &text, double iconY, QWidget *parent = nullptr);

    // One step of the notice (the timer's action).
    void timerAction();
    void stop();

    Kit::ImageView *iconView = nullptr;
    Kit::Label *textLabel = nullptr;
    Kit::Timer *timer = nullptr;
    int X = 1;
};
