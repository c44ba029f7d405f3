/*
 * Turns chat records into bubble rows and reads the send service's JSON answer. A page goes
 * through rowsOfPage, which calls row for each record it keeps, and the caller's previousTime is
 * handed along by reference to decide the time labels. Nothing is stored here between calls, so
 * that reference is what links one page to the next.
 */
#include "Messages/ChatConversationRules.h"

#include "Common/Community/ShareMethod.h"
#include "Messages/ChatTimeLabelRules.h"
#include "Messages/MessageTimeRules.h"

#include <QJsonDocument>
#include <QJsonObject>

QString ChatConversationRules::displayTime(const QString &messageTime)
{
    return ShareMethod::getMessageDateString(ShareMethod::ConvertToDate(messageTime), true);
}

ChartCellFrame ChatConversationRules::row(const ReceiveMessage &record, const Sides &sides,
                                          QString &previousTime)
{
    ChartMessage message;
    const bool own = record.sender == sides.from;
    message.messageType = own ? ChartMessage::Own : ChartMessage::Partner;
    message.icon = own ? sides.ownIcon : sides.partnerIcon;
    message.msgID = record.messageId;
    message.time = displayTime(record.time);
    message.content = record.content;
    message.type = record.messageType;
    ChartCellFrame frame(sides.screenWidth);
    // The label is decided before previousTime is overwritten below; the other way round the
    // message would be compared with itself.
    frame.showTime = ChatTimeLabelRules::isShowTime(record.time, previousTime);
    frame.setMessage(message);
    previousTime = record.time;
    return frame;
}

QList<ChartCellFrame> ChatConversationRules::rowsOfPage(const QList<ReceiveMessage> &newestFirst,
                                                        const Sides &sides, QString &previousTime,
                                                        const QSet<QString> &shown)
{
    QList<ChartCellFrame> rows;
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) {
        // A skipped duplicate leaves previousTime alone, so the next label is measured from the
        // last row really built.
        if (shown.contains(it->messageId))
            continue;
        rows << row(*it, sides, previousTime);
    }
    return rows;
}

ChartCellFrame ChatConversationRules::greetingRow(const QString &text, const QString &msgID,
                                                  const Sides &sides)
{
    ChartMessage message;
    message.messageType = ChartMessage::Partner;
    message.icon = sides.partnerIcon;
    message.msgID = msgID;
    message.time = QStringLiteral("今天");
    message.content = text;
    message.type = 0;
    ChartCellFrame frame(sides.screenWidth);
    // The greeting takes no previousTime, so it cannot shift the label of a message built after
    // it.
    frame.showTime = false;
    frame.setMessage(message);
    return frame;
}

std::optional<ChatConversationRules::Sent>
ChatConversationRules::readSendReply(const std::optional<QString> &reply)
{
    if (!reply)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(reply->toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject answer = document.object();
    // Going through a variant accepts the code both as the number 200 and as the text "200".
    if (answer.value(QStringLiteral("code")).toVariant().toString() != QLatin1String("200"))
        return std::nullopt;
    // A missing data object reads as an empty one and so ends at the id check below.
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    Sent sent;
    sent.id = data.value(QStringLiteral("id")).toVariant().toString();
    // Without an id the message cannot be kept: the send counts as failed.
    if (sent.id.trimmed().isEmpty())
        return std::nullopt;
    sent.time = MessageTimeRules::stringFromInterval(
        data.value(QStringLiteral("createTime")).toVariant().toString());
    return sent;
}
