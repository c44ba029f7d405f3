#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// A request whose answer the asking page waits for before it goes on (the purchase-limit
// count and the like): the exchange runs in the service client's local loop, which keeps
// painting but takes no user input. One asker waits at a time: a second ask from the same
// page while the first runs sends nothing, and a page closed while waiting gets no answer,
// even when the reply comes afterwards.
class SynchronousRequest
{
public:
    enum class Status {
        Answered, // `text` holds the result element's text
        NoAnswer, // the exchange failed: no response, a time-out or a refused connection
        Busy,     // the asker already waits for an answer: nothing was sent
        Gone,     // the asker was closed while waiting (or was gone before)
    };
    struct Answer
    {
        Status status = Status::NoAnswer;
        QString text;
        // The answer as the service client's synchronous form gives it: the text, or nothing.
        std::optional<QString> reply() const;
        // Whether the asker may still act on it (it neither was closed nor was busy).
        bool forAsker() const { return status == Status::Answered || status == Status::NoAnswer; }
    };

    // Sends request `type` with `params` for `asker` and waits for the answer.
    static Answer run(QObject *asker, qint64 type, const QVariantMap &params);

    // What to tell the user when an answer is no use: the server's "Message" when the reply
    // is a refusal carrying one, else the network notice.
    static QString failureText(const std::optional<QString> &reply);
    static QString networkNotice();
};
