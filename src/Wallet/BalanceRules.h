#pragma once

#include "Common/Money.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

// The balance page's figures: the wallet reply read exactly, the ring's four slices in degrees
// and the texts of the labels and rows.
class BalanceRules
{
public:
    // The "Data" of the wallet reply; each field a number or a numeric text, missing or
    // unreadable reads as 0.
    static BalanceRules fromData(const QVariantMap &data);

    Money balance;
    Money revenue;
    Money subsidy;
    Money giving;
    Money red;
    Money unsettled;
    Money used;

    // One source of the balance: its row and its slice.
    struct Source
    {
        QString title;
        QColor color;
        QString amountText;
        Money amount;
    };
    // Revenue, subsidy, gift account and red packets, in list and ring order.
    QList<Source> sources() const;

    // Each source's share of the balance in degrees (amount ÷ balance × 360), in source order.
    // A balance of 0 gives no slices: there is nothing to split.
    QList<double> sliceDegrees() const;
    static QList<double> sliceDegrees(const QList<Money> &amounts, Money balance);

    QString canUseText() const;      // "可用余额（元）\n128.50"
    QString unsettledText() const;   // "未结算（元）：36.20"
    QString usedText() const;        // "已使用（元）：15.00"
};
