#pragma once

#include "Common/ShareView.h"

namespace Kit {
class ImageView;
class Label;
class View;
} // namespace Kit

// "我的二维码": the seller's name, the QR code of the seller's link with the avatar in its
// centre, and a caption by seller type. Sends nothing, stores nothing.
class MyErWeiMaView : public ShareView
{
    Q_OBJECT

public:
    MyErWeiMaView(const QRectF &frame, const QString &url);

    QString SellerUrl;
    Kit::View *BGView = nullptr;
    Kit::ImageView *MainIMG = nullptr;
    Kit::ImageView *IconIMG = nullptr;
    Kit::Label *NameLab = nullptr;
    Kit::Label *NickLab = nullptr;

    void CreatUI();
};
