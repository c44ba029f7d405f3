#pragma once

#include "Common/OneAction.h"
#include "Common/ShareVC.h"
#include "Kit/ScrollView.h"
#include "Kit/TableView.h"
#include "Promotion/Models/WeArmsGoodsModel.h"
#include "Promotion/WeArmsRules.h"

#include <QHash>

namespace Kit {
class ImageView;
class Label;
class View;
} // namespace Kit

// 微武器: ready-made sharing material by kind (text and pictures to copy and save, goods to put on
// the own shelf in one tap) under the seller's shop and invitation links as QR codes and short
// links. The first opening on a device shows a three-page intro first.
class WeArmsViewController : public ShareVC,
                             public Kit::TableViewDataSource,
                             public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    WeArmsViewController() = default;
    void viewDidLoad() override;
    // Dismisses the page, then posts "RefreshMineView".
    void back() override;
    void setShopLogoUrl(const QString &url) { shopLogoUrl = url; }

    // Asks for the material (142); `loaded` runs when its reply came, before it is shown.
    void getData(std::function<void()> loaded = nullptr);
    void copyText(const std::shared_ptr<WeArmsGoodsModel> &item);
    // 100: the invitation's short link; any other: the shop's.
    void copyLink(int tag);
    void putOnShelf(const std::shared_ptr<WeArmsGoodsModel> &item);
    // Asks first; "确定" saves every picture and counts the save once all reached the album.
    void savePictures(const std::shared_ptr<WeArmsGoodsModel> &item);
    // 1001: the shop's QR code; 1002: the invitation's. With the logo in the middle.
    void saveQRCode(int tag);
    void openPicture(const std::shared_ptr<WeArmsGoodsModel> &item, int index);
    // Replaces the items, links and QR area with loaded material and reloads the list.
    void showMaterial(const WeArmsRules::Material &material);

    // The row's text height (0 for no text) at this screen's width.
    static double textHeight(const QString &desc);

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    // The intro ends once its third page is reached (the table delegate hears the intro too).
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

    QVariantList sectionDataMutArray;
    QList<WeArmsGoodsList> goodsMutArray;
    QString shopUrl;
    QString shareUrl;
    QString short_shopUrl;
    QString short_shareUrl;
    Kit::View *headerView = nullptr;
    Kit::TableView *WeArmsTableView = nullptr;
    QString shopLogoUrl;
    Kit::ScrollView *scrollView = nullptr; // the intro while it shows
    Kit::View *qrArea = nullptr;
    // Replies taken (tests wait for them).
    int loads = 0;
    int shelfReplies = 0;
    int saveRuns = 0;

private:
    void buildPage();
    void showIntro();
    void takeMaterial(const QVariant &reply, bool succ);
    Kit::View *makeQRArea();
    Kit::View *titleRow(const QRectF &frame, const QString &title, double fontSize);
    void finishSave(const std::shared_ptr<WeArmsGoodsModel> &item, bool allSaved);

    QHash<const WeArmsGoodsModel *, double> m_textHeights;
    OneAction m_shelving;
};
