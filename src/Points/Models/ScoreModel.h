/*
 * Describes one points entry as plain data that the statement rules group and the cell displays.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One points entry. Every field is optional.
class ScoreModel
{
    Q_GADGET
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QVariant month MEMBER month)
    Q_PROPERTY(QString order_no MEMBER order_no)
    Q_PROPERTY(QString state_txt MEMBER state_txt)
    Q_PROPERTY(QString txt MEMBER txt)
    Q_PROPERTY(QVariant num MEMBER num)

public:
    QString createtime;
    // Picks the section in MyScoreRules::group(); outside 1 to 12 the entry is not shown in one.
    QVariant month;
    // Empty means the entry has no order.
    QString order_no;
    QString state_txt;
    QString txt;
    QVariant num;
};

using ScoreModelList = QList<std::shared_ptr<ScoreModel>>;
