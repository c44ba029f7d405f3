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

    // The upload of the picture step, for the sign board here and the logo of the settings
    // page: JPEG-0.4 Base64 in request 36; only a reply "成功" shows "上传成功!" and runs
    // `uploaded`, anything else shows nothing. The request is bound to `context`.
    static void uploadPicture(QObject *context, const QPixmap &picture, bool logo,
                              std::function<void()> uploaded);

private:
    void upload(const QPixmap &picture);
    bool m_closing = false;
};
