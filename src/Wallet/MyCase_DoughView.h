#pragma once

#include "Common/Models/ZJInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QList>

namespace Kit {
class Label;
} // namespace Kit

// 私房钱: the pocket-money account card (balance and its four parts) over a short menu that
// leads to the grab page, the feast and the ranking; "明细" opens the statement.
class MyCase_DoughView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MyCase_DoughView(const QRectF &frame, qint64 showType);

    void CreatUI();
    // The account request (152 "get_virtual_water").
    void GetDataFromNet();
    // Tells the server the account was looked at (148 "set_read_water").
    void getSFTypeData();
    void BtnClicked();
    void GoHelp();
    void ViewBack();
    void back() override;

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::Label *YSLab = nullptr;
    Kit::Label *can_total_Lab = nullptr;
    Kit::Label *frozen_Lab = nullptr;
    Kit::Label *shop_clearing_Lab = nullptr;
    Kit::Label *mention_Lab = nullptr;
    Kit::TableView *TableView = nullptr;
    QList<ZJInfoList> DataSource;
    QString ZhuanTiUrl;
    QString PaiHangBangUrl;
    QString HelpUrl;

private:
    void openFeast();
    bool m_leaving = false;
};
