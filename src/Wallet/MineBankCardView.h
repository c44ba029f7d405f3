#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/Models/MineBankCardInfo.h"

#include <QList>

// 我的银行卡: the seller's bank cards. The service has no card list yet: it shows one sample
// card, and neither a row nor "更换银行卡" does anything.
class MineBankCardView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MineBankCardView(const QRectF &frame, qint64 showType);

    void BtnClicked();
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *MBCTableView = nullptr;
    QList<MineBankCardInfo> cards;
};
