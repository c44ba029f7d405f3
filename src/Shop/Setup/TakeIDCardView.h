#pragma once

#include "Common/PassImageDelegate.h"
#include "Common/ShareView.h"
#include "Kit/ActionSheet.h"

#include <QImage>
#include <QPixmap>
#include <QVariantMap>
#include <functional>
#include <memory>

class ShopRenZhenModel;
namespace Kit {
class Button;
class ImageView;
} // namespace Kit

// The photo page behind the photo rows of the certification pages (0 identity-card front, 1
// back, 2 business licence): the sample, the photo confirmed during this visit of the form or
// the photo on record; the user takes or chooses a photo and confirms it, which hands
// {row key: Base64 JPEG} to the calling page.
class TakeIDCardView : public ShareView, public Kit::ActionSheetDelegate, public PassImageDelegate
{
    Q_OBJECT

public:
    TakeIDCardView(const QRectF &frame, int type, std::shared_ptr<ShopRenZhenModel> model, bool canXiuGai);

    void setIMGCallBack(std::function<void(const QVariantMap &)> block) { IMGCallBack = std::move(block); }

    // The choose button: the sheet "从相册中选取", "拍照", "取消".
    void UpDataIMG();
    // The confirm button "确认上传".
    void SureAndUpDateIMG();
    void clickedButtonAtIndex(Kit::ActionSheet *actionSheet, int buttonIndex) override;
    // The picked photo, whole and upright.
    void passImage(const QPixmap &image) override;

    static QString titleForType(int type);
    static QString sampleForType(int type);

    bool Can_Xiu_Gai = false;
    int type = 0;
    std::function<void(const QVariantMap &)> IMGCallBack;
    Kit::ImageView *MainIMGView = nullptr;
    QPixmap PictureIMG;
    std::shared_ptr<ShopRenZhenModel> info;
    Kit::Button *SelectIMGBtn = nullptr;
    Kit::Button *UpdateIMGBtn = nullptr;
    QImage SelectedIMG;

private:
    void CreatUI();
    void setChooseLook(bool again);
};
