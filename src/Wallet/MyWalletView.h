#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/MyWalletRows.h"

// 我的钱包: the seller's eight money accounts in two sections (the balance alone, then the
// seven others), each row opening its account's page. Loaded once, when opened.
class MyWalletView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MyWalletView(const QRectF &frame, qint64 showType);

    void CreatUI();
    void GetDataFromNet();

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // The page a row opens (section 0: the balance; section 1 by row); null for no row.
    static ShareView *openAccountPage(int section, int row);

    Kit::TableView *TableView = nullptr;
    MyWalletRows::Sections DataSource;

    static constexpr int IconTag = 1100;
    static constexpr int TitleTag = 1101;
    static constexpr int AmountTag = 1102;
};
