/*
 * Shows the current shop sign, lets the user take or choose a new picture and uploads it. A button
 * tap opens the picker, which hands the picture to passImage; from there upload calls the static
 * uploadPicture, and the preview changes only once the server has accepted the picture. Closing
 * goes through ViewBack, which tells the opener first and then slides the page out.
 */
#include "Shop/Setup/PhotoSetupView.h"

#include "Common/CaptureViewController.h"
#include "Common/PhotoEncoding.h"
#include "Common/PageMetrics.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Shop/Setup/ShopSetupRules.h"

#include <QPointer>

namespace {

Kit::Button *pickButton(const QString &title, const QRectF &frame, int tag)
{
    auto *button = new Kit::Button(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    button->setBackgroundColor(Qt::white);
    button->setTag(tag);
    return button;
}

} // namespace

PhotoSetupView::PhotoSetupView(const QRectF &frame, const QVariantList &data, int pictureType)
    : ShareView(frame, data)
    , type(pictureType)
{
    const double W = frame.width();
    setTitleName(QStringLiteral("店铺设置"));
    // Its own back button: closing tells the opener and posts nothing.
    backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backButton);

    const double top = topImageView->frame().bottom() + 10;
    imageView = new Kit::ImageView(QRectF(30, top, W - 60, 180));
    imageView->setBackgroundColor(Kit::RGBColor(200, 200, 200));
    imageView->setContentMode(Kit::ContentMode::ScaleAspectFit);
    // The third data item must be a strictly valid address with a scheme. A bare path such as
    // "a/b.jpg" parses but has no scheme, so the grey background stays.
    const QUrl address(superData.value(2).toString(), QUrl::StrictMode);
    if (address.isValid() && !address.scheme().isEmpty())
        imageView->setImageWithURL(address);
    addSubview(imageView);

    // The camera button starts 30 below the picture, at top + 210, and is 30 high, so the album
    // button at top + 240 follows it without a gap.
    auto *camera = pickButton(QStringLiteral("拍照"), QRectF(30, top + 180 + 30, W - 60, 30), 211);
    camera->addTarget(this, [this] { BtnClick(211); });
    addSubview(camera);
    auto *album = pickButton(QStringLiteral("从手机相册选择"), QRectF(30, top + 240, W - 60, 30), 212);
    album->addTarget(this, [this] { BtnClick(212); });
    addSubview(album);
}

Kit::Button *PhotoSetupView::button(int tag) const
{
    // viewWithTag is called on a non-const view, hence the cast. A tag that belongs to no button
    // gives null.
    return qobject_cast<Kit::Button *>(const_cast<PhotoSetupView *>(this)->viewWithTag(tag));
}

void PhotoSetupView::BtnClick(int tag)
{
    // Without a camera the picker answers NoCamera and nothing follows.
    CaptureViewController::pickSquare(tag == 211, this, this, ShopSetupRules::signRatio);
}

void PhotoSetupView::passImage(const QPixmap &image)
{
    // A null picture ends here, before any request is made.
    if (!image.isNull())
        upload(image);
}

void PhotoSetupView::upload(const QPixmap &picture)
{
    // The reply arrives later, so the callback holds the page weakly and checks it before touching
    // the preview.
    QPointer<PhotoSetupView> self(this);
    uploadPicture(this, picture, false, [self, picture] {
        // Dropped before the check on the page, because the stored entry is outdated by the new
        // sign whether or not the page is still there.
        Kit::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Shop_Sign"));
        if (self)
            self->imageView->setImage(picture);
    });
}

void PhotoSetupView::uploadPicture(QObject *context, const QPixmap &picture, bool logo,
                                   std::function<void()> uploaded)
{
    // When the picture cannot be encoded nothing is sent, and `uploaded` never runs.
    const auto base64 = PhotoEncoding::jpegBase64(picture.toImage());
    if (!base64)
        return;
    const QVariant seller = Singleton::shareInstance()->sellerId();
    auto *net = new X_Net(context);
    // Set before RequestData so that the handler is in place for the reply. Both flags are
    // ignored: the reply data alone decides, so a network failure ends as silently as a refusal.
    net->completion = [uploaded](const QVariant &data, bool, bool) {
        // Anything but "成功" changes nothing and shows nothing.
        if (!ShopSetupRules::isUploaded(data))
            return;
        Kit::Toast::show(QStringLiteral("上传成功!"));
        uploaded();
    };
    net->RequestData(36, logo ? ShopSetupRules::logoUploadParams(*base64, seller)
                              : ShopSetupRules::signUploadParams(*base64, seller));
}

void PhotoSetupView::ViewBack()
{
    // A second tap during the slide stops here, so `block` is called once and only one animation
    // runs.
    if (m_closing)
        return;
    m_closing = true;
    if (maskView)
        maskView->removeFromSuperview();
    // The opener is told before the slide starts, not when the page has gone.
    if (block)
        block(1);
    const QPointF target = PageMetrics::slideOutCenter(1, frame());
    QPointer<PhotoSetupView> self(this);
    Kit::animate(
        PageMetrics::kSlideSeconds, [this, target] { setCenter(target); },
        [self](bool) {
            // The page may be destroyed while the animation runs, so its end goes through the weak
            // pointer.
            if (self)
                self->removeFromSuperview();
        });
}
