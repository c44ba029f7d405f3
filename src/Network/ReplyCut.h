#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QVariant>
#include <optional>

// What the exchange hands on when it ends: the result text (nothing when none came), the
// success flag and the network-error flag.
struct ExchangeText
{
    std::optional<QByteArray> text;
    bool succ = false;
    bool networkError = false;
};

// Cutting the result element out of the SOAP response and reading it as JSON.
class ReplyCut
{
public:
    ReplyCut() = delete;

    // {"Code":"404","Message":"哟，姿势不对，再来一次！","Data":""}: what a response without the
    // result element becomes.
    static QByteArray fallbackReply();

    // The text of the first element named `element` (any letter case) in the body, unchanged
    // (entities are not decoded): "<name" and any characters other than ">", then either ">"
    // with the shortest text up to "</name>", or "/>", all within one line. Nothing when no
    // such element stands in the body.
    static std::optional<QByteArrayView> cut(QByteArrayView body, QByteArrayView element);

    // The end of a finished load: a body that is not UTF-8 gives no text with success; else
    // the cut text, or the fallback reply when the element is missing.
    static ExchangeText finishedLoad(const QByteArray &body, const QByteArray &element);

    // Reading a result text that came with success: an empty text gives nothing and success;
    // a JSON object or list gives its value and success; any other text gives the text itself
    // and failure.
    static std::pair<QVariant, bool> parse(const QByteArray &text);
    // The same as parsed JSON: undefined for the empty text, the text as a JSON string when it
    // does not parse.
    static std::pair<QJsonValue, bool> parseJson(const QByteArray &text);
};
