#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// Fetches push-message records into the local table "tb_message" and badges them: one record
// named by a notification ("Msg_id" of its "extras"), or the newest records of the seller.
class MessageLinkFromPush : public QObject
{
    Q_OBJECT

public:
    explicit MessageLinkFromPush(QObject *parent = nullptr);
    // initWithPushData: keeps the payload's "Msg_id" (inside "extras") and "title".
    explicit MessageLinkFromPush(const QVariantMap &pushData, QObject *parent = nullptr);

    // Request 117 for the record of Msg_id; a record that comes is stored unread and badged.
    void getDataFromSever();
    // Request 117 for the newest 20 records; each one but those of type 111 is stored unread.
    void getMessages(bool badge);

    QString msgId() const { return m_msgId; }
    QString title() const { return m_title; }

    // Stores one server record (its "gid" and its "message" body, a JSON text) as unread for the
    // seller; false when it holds no usable record or is of type 111.
    static bool storeRecord(const QVariantMap &item, const QString &sellerId);

Q_SIGNALS:
    // The fetch ended; `stored` records were added.
    void finished(int stored);

private:
    QString m_msgId;
    QString m_title;
};
