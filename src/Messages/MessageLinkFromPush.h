#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

class MessageBaseInfo;

// Fetches push-message records into the local table "tb_message" and badges them: one record
// named by a notification ("Msg_id" of its "extras"), or the newest records of the seller.
// A record already stored keeps its row and read flag (the first copy wins).
class MessageLinkFromPush : public QObject
{
    Q_OBJECT

public:
    explicit MessageLinkFromPush(QObject *parent = nullptr);
    // initWithPushData: keeps the payload's "Msg_id" (inside "extras") and "title".
    explicit MessageLinkFromPush(const QVariantMap &pushData, QObject *parent = nullptr);

    // Request 117 for the record of Msg_id; the record that comes is stored unread under
    // Msg_id for the seller and badged.
    void getDataFromSever();
    // Request 117 for the newest 20 records; each but those of type 111 is stored unread for
    // the seller it was sent to ("receiver").
    void getMessages(bool badge);
    // Tells the server of a message id (request 117); the answer is not read.
    static void updatePushDataStata(const QString &messageId, QObject *context = nullptr);

    QString msgId() const { return m_msgId; }
    QString title() const { return m_title; }

    // The record a message body (a JSON text) makes under that id for that account, unread;
    // none for a body that is no JSON object or an empty id or account.
    static std::optional<MessageBaseInfo> recordFromBody(const QVariant &bodyText,
                                                         const QString &messgeID,
                                                         const QString &account);
    // Stores a record unless its id is stored already or was cleared, or it is of type 111;
    // whether it was stored now.
    static bool storeNew(const MessageBaseInfo &record);
    // One item of the newest messages ("gid", "receiver", "message"): stored for its receiver.
    static bool storeItem(const QVariantMap &item);

Q_SIGNALS:
    // The fetch ended; `stored` records were added.
    void finished(int stored);

private:
    QString m_msgId;
    QString m_title;
};
