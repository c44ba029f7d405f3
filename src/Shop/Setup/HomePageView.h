#pragma once

#include "Common/OneAction.h"

#include "Common/Models/ZJInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Shop/Setup/ShopEntryRules.h"
#include "Shop/Setup/ShopLinkNet.h"

#include <QPointer>
#include <memory>

class ShopAndGoodsShareView;
class ShopPreviewInfo;
namespace Kit {
class Button;
class Control;
class ImageView;
class Label;
} // namespace Kit

// 店铺: the seller's own shop dashboard. A header with the shop's logo, name, today's visitors
// and total sales over the sign picture (a tap opens the shop settings once the overview
// arrived), a bar to preview and to share the shop, and the list of the shop's tools that the
// account kind allows. It loads the overview and the shop link when it opens, on a pull-down
// and whenever "HomePageViewRefresh" is posted (as every page opened from here does when it
// closes).
class HomePageView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    HomePageView(const QRectF &frame, qint64 showType);
    ~HomePageView() override;

    void loadAndRefreshData() override;
    void ClickedSetup();
    void SeeShop();
    // Shares the shop; before the link arrived it asks for it and shares once it is there.
    void ShareShop();
    void shareClicked();
    void HideShare();
    // Opens the page of a row's entry.
    void openEntry(ShopEntryRules::Entry entry);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    std::shared_ptr<ShopPreviewInfo> shopPreviewInfo;
    // The shop link handed to the share panel; "#" until the first link arrived.
    QString webViewUrl = QStringLiteral("#");
    ZJInfoList entries;
    QList<ShopEntryRules::Entry> entryKinds;
    Kit::Control *MainView = nullptr;
    Kit::Control *backgroundControl = nullptr;
    Kit::ImageView *backgroundImageView = nullptr;
    Kit::ImageView *imageViewIcon = nullptr;
    Kit::Label *topLabel = nullptr;
    Kit::Label *FKLabel = nullptr;
    Kit::Label *XLLabel = nullptr;
    Kit::Button *arrowButton = nullptr;
    Kit::Control *previewControl = nullptr;
    Kit::Control *shareControl = nullptr;
    // Holds the sign picture only to hand it to the settings page; never shown.
    Kit::ImageView *pageViewIMG = nullptr;
    Kit::TableView *HPTableView = nullptr;
    QPointer<ShopAndGoodsShareView> shareView;
    bool ShareViewShow = false;
    QPointer<Kit::View> submitView;
    // Overview and link replies taken (tests wait for them).
    int overviewReplies = 0;
    int linkReplies = 0;

private:
    void buildHeader(double W, double H);
    Kit::Control *actionHalf(const QRectF &frame, const QString &icon, const QString &title);
    void requestOverview();
    // Asks for the shop link; `then` runs with the link once it arrived.
    ShopLinkNet *requestLink(bool showLoading, std::function<void(const QString &link)> then);
    void applyOverview(const std::shared_ptr<ShopPreviewInfo> &overview);
    void endPullDown();
    // The link request of a share that waits for the link (it goes once answered).
    QPointer<ShopLinkNet> m_shareRequest;
    OneAction m_preview;
};
