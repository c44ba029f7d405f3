#pragma once

#include "Common/ShareView.h"
#include "Kit/ActionSheet.h"
#include "Promotion/Models/QddShowModel.h"
#include "Promotion/Models/ShareQddModel.h"

class ShopAndGoodsShareView;
namespace Kit {
class Button;
class ImageView;
class ScrollView;
} // namespace Kit

// 推荐伙伴 拿私房钱: the server's invitation poster with a floating share button. The button
// shares the one share record at once, or lets the user choose among several first; the share
// panel (the full one, or the compact one when opened from the level challenge) is made on the
// first share and reused.
class QDDView : public ::ShareView, public Kit::ActionSheetDelegate
{
    Q_OBJECT

public:
    QDDView(const QRectF &frame, qint64 showType);

    // true: the compact share panel. Set by the opener before the first share.
    void setIsfromDaChuangGuan(bool value) { isfromDaChuangGuan = value; }
    bool isfromDaChuangGuan = false;

    // Asks for the poster and the share records (101).
    void GetDataFromNet();
    // The scroll view and the poster's load.
    void initView();
    // The share button's action.
    void Share();
    void HideShareView();

    void clickedButtonAtIndex(Kit::ActionSheet *actionSheet, int buttonIndex) override;

    QString IMGUrl;
    QString buttonURLString;
    QList<std::shared_ptr<ShareQddModel>> ShareArr;
    QList<std::shared_ptr<QddShowModel>> ShowArr;
    QStringList ShowTitileArr;
    QStringList ShowContentArr;
    Kit::ScrollView *MainScorll = nullptr;
    Kit::ImageView *BackIMG = nullptr;
    Kit::Button *shareButton = nullptr;
    // The share panel (not the page base of the same name).
    ShopAndGoodsShareView *ShareView = nullptr;
    // Whether the poster finished loading and how (tests wait for it).
    bool posterDone = false;
    bool posterLoaded = false;
    bool replied = false;

private:
    void shareRecord(const std::shared_ptr<ShareQddModel> &record);
};
