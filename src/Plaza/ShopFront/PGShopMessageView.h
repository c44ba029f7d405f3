#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Plaza/ShopFront/Models/PGShopModel.h"
#include "Plaza/ShopFront/Models/ShopMessageModel.h"

// The shop information page ("店铺信息"): logo, name and number of goods in a header, then the
// introduction, location, web address and customer-service phone. It only shows; it always
// enters from the right.
class PGShopMessageView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    PGShopMessageView(const QRectF &frame, qint64 showType, std::shared_ptr<ShopMessageModel> model);
    ~PGShopMessageView() override;

    void CreatUI();
    void GetData();
    // The two sections of facts of a shop (none: empty texts).
    static QList<QList<PGShopModel>> rowsFor(const ShopMessageModel *model);
    // A fact's row height at screen width W.
    static double rowHeight(const QString &content, double W);

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    std::shared_ptr<ShopMessageModel> Model;
    Kit::TableView *MainTableView = nullptr;
    QList<QList<PGShopModel>> DataSource;
};
