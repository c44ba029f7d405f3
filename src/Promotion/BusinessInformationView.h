#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Promotion/BusinessInformationRules.h"
#include "Promotion/Models/MyCommercialTenantModel.h"

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// 商户信息: one down-line merchant's head as the list knows it and, below, the shop details the
// server holds, with links to the licence and identity-card pictures and a call to the contact.
// Nothing here can be edited.
class BusinessInformationView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    BusinessInformationView(const QRectF &frame, const std::shared_ptr<MyCommercialTenantModel> &model);

    void openLicense();
    void openCard();
    void callContact();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    std::shared_ptr<MyCommercialTenantModel> model;
    BusinessInformationRules::Details details;
    Kit::TableView *tableView = nullptr;
    Kit::View *bgView = nullptr;
    Kit::ImageView *merchantsImageView = nullptr;
    Kit::ImageView *smollImageView = nullptr;
    Kit::Label *merchantsNameLabel = nullptr;
    Kit::ImageView *onlineImageView = nullptr;
    Kit::Label *myPointsLabel = nullptr;
    Kit::Label *myReputationLabel = nullptr;
    Kit::Label *merchantsRankingLabel = nullptr;
    Kit::Label *numberLabel = nullptr;
    // Replies taken (tests wait for them).
    int replies = 0;

private:
    void buildHead();
    void takeDetails(const QVariant &reply);
    void fillTitleRow(Kit::TableViewCell *cell, int row);
    void fillAddressRow(Kit::TableViewCell *cell);
};
