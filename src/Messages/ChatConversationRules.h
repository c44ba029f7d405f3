#pragma once

#include "Messages/ChartCellFrame.h"
#include "Messages/ReceiveMessage.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The socket chat page's rules without its widgets: the rows a page of stored messages makes,
// the greeting row, the row of a message just sent or received, and the reading of the send
// service's answer.
class ChatConversationRules
{
public:
    static constexpr int pageSize = 10;

    // What the page's rows are built from besides the message.
    struct Sides
    {
        QString from;        // own account: its messages are drawn on the right
        QString ownIcon;     // the seller's avatar URL
        QString partnerIcon; // the partner's avatar URL
        double screenWidth = 375;
    };

    // The display time of a stored "yyyy-MM-dd HH:mm:ss" time ("今天 10:00", "昨天 09:12", ...).
    static QString displayTime(const QString &messageTime);

    // One row for a stored message; `previousTime` (the time of the row built before, empty at
    // the start of a pass) decides its time label and then becomes the message's time.
    static ChartCellFrame row(const ReceiveMessage &record, const Sides &sides,
                              QString &previousTime);

    // The rows of a page read newest first, oldest first, leaving out the messages whose id is in
    // `shown`.
    static QList<ChartCellFrame> rowsOfPage(const QList<ReceiveMessage> &newestFirst,
                                            const Sides &sides, QString &previousTime,
                                            const QSet<QString> &shown = {});

    // The greeting at the end of the first page: a partner bubble dated "今天" without time
    // label, never stored.
    static ChartCellFrame greetingRow(const QString &text, const QString &msgID,
                                      const Sides &sides);

    // The send service's answer when it stored the message: its id and time.
    struct Sent
    {
        QString id;
        QString time; // "yyyy-MM-dd HH:mm:ss", Beijing time
    };
    // None without an answer, for a text that is no JSON object, a "code" other than 200, or an
    // answer without the message's id.
    static std::optional<Sent> readSendReply(const std::optional<QString> &reply);
};
