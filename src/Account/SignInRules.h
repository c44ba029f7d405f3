#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

// The daily sign-in: how the pill looks before and after, and what a sign-in reply shows.
class SignInRules
{
public:
    struct Pill
    {
        bool signedIn = false;
        bool iconShown = false; // "ico-undo" at the pill's left
        QString text;
        int fontSize = 12;
        QColor background;
    };
    // By the summary's sign-in state and the days signed in a row.
    static Pill pill(int signStatu, const QVariant &signTime);

    struct Result
    {
        QString label; // "已连续签到%@天"
        QString toast;
    };
    // The reply of a sign-in: a result only for a dictionary whose "Data" is a non-empty
    // dictionary; any other reply (refused, failed, unreadable) gives nothing.
    static std::optional<Result> fromReply(const QVariant &reply);
};
