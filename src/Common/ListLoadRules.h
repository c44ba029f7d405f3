#pragma once

#include <QString>
#include <optional>

// How a list page tells a failed load from an answer. Decoded, a failed load and an empty
// answer look alike (no records, the success flag off); only an answer may empty the list or
// show the page's "nothing here" state. A failure keeps what is shown and says why.
class ListLoadRules
{
public:
    struct Verdict
    {
        // The services answered with the success code: the list is what they sent, empty or not.
        bool answered = false;
        // What the page shows for a failure: the reply's "Message" for a refusal, "网络异常" when
        // no readable reply came; nothing when the service client has already said "网络异常".
        std::optional<QString> notice;
    };

    // replied: a readable reply came, with its "Code" and "Message"; networkError: the host could
    // not be reached.
    static Verdict judge(bool replied, const QString &code, const QString &message, bool networkError);

    // The text of a list's empty panel: the page's own `noneText` when an answer brought no
    // rows, "网络异常" when the load that should have filled it failed, so that a failure never
    // reads as "you have none".
    static QString emptyText(bool answered, const QString &noneText);

    // "0000", or a number that reads as 0.
    static bool isSuccessCode(const QString &code);
};
