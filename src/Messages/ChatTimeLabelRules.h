#pragma once

#include <QString>

// Which chat bubbles carry a time label: the first one built in a pass, and any that comes more
// than ten minutes (whole seconds) after the bubble built before it.
class ChatTimeLabelRules
{
public:
    static constexpr int gapSeconds = 600;
    // `time` and `previousTime` are "yyyy-MM-dd HH:mm:ss" texts; an empty previous time starts
    // a pass.
    static bool isShowTime(const QString &time, const QString &previousTime);
};
