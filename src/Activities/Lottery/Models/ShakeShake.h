#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The result of one shake draw. `RewardType` -1 means no shakes are left today.
class ShakeShake
{
    Q_GADGET
    Q_PROPERTY(QVariant RewardType MEMBER RewardType)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(QString msg MEMBER msg)
    Q_PROPERTY(QVariant finish_count MEMBER finish_count)
    Q_PROPERTY(QVariant total_count MEMBER total_count)

public:
    QVariant RewardType;
    QString imgurl;
    QString msg;
    QVariant finish_count;
    QVariant total_count;
};

using ShakeShakeList = QList<std::shared_ptr<ShakeShake>>;
