#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"

#include <QPixmap>
#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
class Switch;
} // namespace Kit

// 店铺招牌: the preset sign boards, two a row, the brand switch of shared links, "自定义" (an own
// photo) and "确定" (apply the chosen preset). The applied preset's picture goes to `backIMG`.
class ShopSignView : public ShareView
{
    Q_OBJECT

public:
    ShopSignView(const QRectF &frame, qint64 showType);

    void setShopInfo(const std::shared_ptr<ShopPreviewInfo> &info) { ShopInfo = info; }

    std::function<void(const QPixmap &)> backIMG;
    std::shared_ptr<ShopPreviewInfo> ShopInfo;
    QStringList IMGArr;
    Kit::View *OKView = nullptr;
    // The chosen tile, -1 while none is.
    int ShopSignTag = -1;
    Kit::ScrollView *ScrollView = nullptr;
    Kit::Switch *logoSwitch = nullptr;
    Kit::Label *brandLabel = nullptr;
    Kit::Button *selfSetButton = nullptr;
    Kit::Button *sureButton = nullptr;

    void GetDataFromNet();
    void Click(int index);
    void ShowLogo(bool on);
    void SetSelfSet();
    void SureOK();

    // The tile of an index (its image view), or null.
    Kit::ImageView *tile(int index) const;
    Kit::Button *tileButton(int index) const;
    static constexpr int tileTagBase = 500;
    static constexpr int tileButtonTagBase = 600;

private:
    void initView(const QStringList &addresses);
    // One sign applied at a time.
    OneAction m_applying;
};
