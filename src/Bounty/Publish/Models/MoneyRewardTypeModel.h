#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One option offered when a task is published: a participation option or a reward type.
class MoneyRewardTypeModel
{
    Q_GADGET
    Q_PROPERTY(QVariant TYPE MEMBER TYPE)
    Q_PROPERTY(QString NAME MEMBER NAME)

public:
    // The options of a list value: one per object element; anything that is not a list gives
    // none, and elements that are not objects are skipped.
    static QList<std::shared_ptr<MoneyRewardTypeModel>> listFrom(const QVariant &list);

    // The value sent to the server.
    QVariant TYPE;
    // The option's label.
    QString NAME;
};

using MoneyRewardTypeModelList = QList<std::shared_ptr<MoneyRewardTypeModel>>;
