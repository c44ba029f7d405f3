#pragma once

#include "Common/PassImageDelegate.h"
#include "Common/ShareView.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
} // namespace Kit

// The own sign-board photo: the current sign, "拍照" (tag 211) and "从手机相册选择" (tag 212), a
// 3:1 crop and the upload. data: [show type, superType, the current sign's address]. Closing
// calls `block` with 1.
class PhotoSetupView : public ShareView, public PassImageDelegate
{
    Q_OBJECT

public:
    PhotoSetupView(const QRectF &frame, const QVariantList &data, int type);

    Kit::ImageView *imageView = nullptr;
    Kit::Button *backButton = nullptr;
    int type = 0;
    std::function<void(int)> block;

    void ViewBack();
    void BtnClick(int tag);
    void back() override { ViewBack(); }
    void passImage(const QPixmap &image) override;

    Kit::Button *button(int tag) const;

private:
    void upload(const QPixmap &picture);
    bool m_closing = false;
};
