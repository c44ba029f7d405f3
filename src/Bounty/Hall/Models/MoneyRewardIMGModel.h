#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>

// One bounty image: its file name and its picture as Base64 JPEG text (or its address).
class MoneyRewardIMGModel
{
    Q_GADGET
    Q_PROPERTY(QString imgname MEMBER imgname)
    Q_PROPERTY(QString imgstr MEMBER imgstr)

public:
    // {"imgname", "imgstr"}, leaving out a field that holds nothing.
    QVariantMap toDictionary() const;

    QString imgname;
    QString imgstr;
};

using MoneyRewardIMGModelList = QList<std::shared_ptr<MoneyRewardIMGModel>>;
