#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// One red-packet hand-out of the seller: amount, packets received of the total, its id, state
// (0 being received, 1 expired, 2 all received), deadline, code and phrase.
class RedRecordModel
{
public:
    QVariant amount;
    QVariant receive_count;
    QVariant total_count;
    QVariant share_id;
    QVariant type;
    QString time;
    QString endtime;
    QString red_coding;
    QString contents;

    static std::shared_ptr<RedRecordModel> fromMap(const QVariantMap &map);
};

using RedRecordModelList = QList<std::shared_ptr<RedRecordModel>>;
