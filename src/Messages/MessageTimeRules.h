#pragma once

#include <QString>

// Times of the chat: plain millisecond counts since 1970 (not the services' "/Date(…)/" texts).
class MessageTimeRules
{
public:
    // "yyyy-MM-dd HH:mm:ss" in Beijing time (GMT+8) of the whole second the count falls in
    // (cut toward zero); a text that starts with no number counts as 0; empty gives empty.
    static QString stringFromInterval(const QString &milliseconds);
};
