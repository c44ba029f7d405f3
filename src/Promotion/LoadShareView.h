#pragma once

#include "Common/ShareView.h"

#include <QPointer>
#include <QVariantMap>

namespace Kit {
class Button;
} // namespace Kit

class ShopAndGoodsShareView;

// App分享: shown right after a merchant was registered; its one button slides up the share
// panel with the app's download link, title, text and picture from the registration.
class LoadShareView : public ::ShareView
{
    Q_OBJECT

public:
    LoadShareView(const QRectF &frame, const QVariantMap &dic);

    void ShareShow();
    void HideShare();

    QVariantMap Dic;
    Kit::Button *Btn = nullptr;
    ShopAndGoodsShareView *ShareView = nullptr;
    QPointer<Kit::View> submitView;

private:
    void CreatUI();
};
