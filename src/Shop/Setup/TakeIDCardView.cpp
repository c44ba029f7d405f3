/*
 * Shows one certification photo and lets the user replace it. The constructor picks the opening
 * picture from the photo store, a bundled sample or the recorded URL. Choosing goes through the
 * action sheet to the capture page, which returns the image to passImage; that keeps it in
 * SelectedIMG and reveals the confirm button. Confirming encodes the image, puts it in the store
 * under the key of this photo type, hands it to the callback and closes the page.
 */
#include "Shop/Setup/TakeIDCardView.h"

#include "Common/CaptureViewController.h"
#include "Common/PhotoEncoding.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"
#include "Shop/Setup/CertificationFormRules.h"
#include "Shop/Setup/CertificationPhotoStore.h"
#include "Shop/Setup/Models/ShopRenZhenModel.h"

#include <QUrl>

namespace {

const QColor kPhotoOrangeRed = Kit::RGBColor(255, 61, 0);

} // namespace

TakeIDCardView::TakeIDCardView(const QRectF &frame, int type, std::shared_ptr<ShopRenZhenModel> model,
                               bool canXiuGai)
    : ShareView(frame, 1)
    , Can_Xiu_Gai(canXiuGai)
    , type(type)
    , info(std::move(model))
{
    setIsBackBtn(true);
    setTitleName(titleForType(type));
    CreatUI();
}

// Any type other than 0 and 1 counts as the business licence, here as in sampleForType.
QString TakeIDCardView::titleForType(int type)
{
    switch (type) {
    case 0: return QStringLiteral("身份证正面");
    case 1: return QStringLiteral("身份证反面");
    default: return QStringLiteral("营业执照");
    }
}

QString TakeIDCardView::sampleForType(int type)
{
    switch (type) {
    case 0: return QStringLiteral("ID_front");
    case 1: return QStringLiteral("ID_back");
    default: return QStringLiteral("businesslicence.jpg");
    }
}

void TakeIDCardView::CreatUI()
{
    const double W = width();
    const double top = topImageView->frame().bottom();
    const double pictureWidth = W - 40;
    // The picture area is 4:3: a page 360 wide gives a picture of 320 by 240 in a box 250 high.
    const double pictureHeight = pictureWidth * 3 / 4;
    auto *box = new Kit::View(QRectF(0, top + 10, W, pictureHeight + 10));
    box->setBackgroundColor(Kit::RGBColor(235, 235, 235));
    addSubview(box);
    MainIMGView = new Kit::ImageView(QRectF(20, 10, pictureWidth, pictureHeight));
    MainIMGView->setContentMode(Kit::ContentMode::ScaleAspectFit);
    box->addSubview(MainIMGView);

    // The store holds the Base64 text written by SureAndUpDateIMG, so a photo confirmed earlier
    // can be shown again when the page is reopened.
    const QString stored = CertificationPhotoStore::photo(CertificationPhotoStore::keyForType(type));
    switch (CertificationFormRules::openingPicture(!stored.isEmpty(), Can_Xiu_Gai)) {
    case CertificationFormRules::OpeningPicture::Stored:
        // Text that is not an image leaves the picture empty.
        PictureIMG = Kit::Image::fromData(QByteArray::fromBase64(stored.toLatin1()));
        MainIMGView->setImage(PictureIMG);
        break;
    case CertificationFormRules::OpeningPicture::Sample:
        PictureIMG = Kit::Image::named(sampleForType(type));
        MainIMGView->setImage(PictureIMG);
        break;
    // Without a record or a URL the picture area stays empty.
    case CertificationFormRules::OpeningPicture::OnRecord:
        if (info && !info->IMGUrl.isEmpty()) {
            // The download can finish after the page is closed; the QPointer is null by then and
            // the callback does nothing.
            QPointer<TakeIDCardView> self(this);
            MainIMGView->setImageWithURL(QUrl(info->IMGUrl), QString(), [self](bool) {
                // A photo picked meanwhile stays in view.
                if (self && !self->SelectedIMG.isNull())
                    self->MainIMGView->setImage(QPixmap::fromImage(self->SelectedIMG));
            });
        }
        break;
    }

    const double boxBottom = box->frame().bottom();
    auto *tipIcon = new Kit::ImageView(QRectF(20, boxBottom + 20, 20, 20));
    tipIcon->setImageNamed(QStringLiteral("提示"));
    addSubview(tipIcon);
    auto *tip = new Kit::Label(QRectF(45, boxBottom + 10, W - 65, 40));
    tip->setFont(Kit::systemFont(12));
    tip->setTextColor(Qt::gray);
    tip->setNumberOfLines(0);
    tip->setText(QStringLiteral("请参考示例图片拍摄照片，不能对图片进行任何修改，内容必须清晰可见"));
    addSubview(tip);

    double y = boxBottom + 60;
    // When no photo may be chosen the button is not created and SelectIMGBtn stays null, so code
    // that uses it later has to check.
    if (CertificationFormRules::canChoosePhoto(Can_Xiu_Gai, Singleton::shareInstance()->ShopRenZhenModel)) {
        SelectIMGBtn = new Kit::Button(QRectF(40, y, W - 80, 40));
        SelectIMGBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
        SelectIMGBtn->setCornerRadius(5);
        setChooseLook(!stored.isEmpty());
        SelectIMGBtn->addTarget(this, [this] { UpDataIMG(); });
        addSubview(SelectIMGBtn);
    }
    // Advances whether or not the choose button exists, so the lines below keep their place: the
    // promise at boxBottom + 110 and the confirm button at boxBottom + 140.
    y += 50;
    auto *promise = new Kit::Label(QRectF(0, y, W, 20));
    promise->setFont(Kit::systemFont(10));
    promise->setTextColor(Qt::gray);
    promise->setTextAlignment(Qt::AlignCenter);
    promise->setText(QStringLiteral("*Tovima承诺不会将您的信息泄漏给第三方做商业用途"));
    addSubview(promise);
    UpdateIMGBtn = new Kit::Button(QRectF(40, y + 30, W - 80, 40));
    UpdateIMGBtn->setTitle(QStringLiteral("确认上传"));
    UpdateIMGBtn->setTitleColor(Qt::white);
    UpdateIMGBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    UpdateIMGBtn->setBackgroundColor(kPhotoOrangeRed);
    UpdateIMGBtn->setCornerRadius(5);
    // Hidden until passImage delivers a photo, since an opening picture alone gives nothing to
    // confirm.
    UpdateIMGBtn->setHidden(true);
    UpdateIMGBtn->addTarget(this, [this] { SureAndUpDateIMG(); });
    addSubview(UpdateIMGBtn);
}

// Needs SelectIMGBtn to exist. Both branches set the border width, so the look can be switched in
// either direction.
void TakeIDCardView::setChooseLook(bool again)
{
    if (again) {
        SelectIMGBtn->setTitle(QStringLiteral("重新选择"));
        SelectIMGBtn->setTitleColor(kPhotoOrangeRed);
        SelectIMGBtn->setBackgroundColor(Qt::white);
        SelectIMGBtn->setBorderWidth(1);
        SelectIMGBtn->setBorderColor(kPhotoOrangeRed);
    } else {
        SelectIMGBtn->setTitle(QStringLiteral("上传您的照片"));
        SelectIMGBtn->setTitleColor(Qt::white);
        SelectIMGBtn->setBackgroundColor(kPhotoOrangeRed);
        SelectIMGBtn->setBorderWidth(0);
    }
}

void TakeIDCardView::UpDataIMG()
{
    auto *sheet = new Kit::ActionSheet(QStringLiteral("提示"), this, QStringLiteral("取消"),
                                       {QStringLiteral("从相册中选取"), QStringLiteral("拍照")});
    sheet->showInView(this);
}

void TakeIDCardView::clickedButtonAtIndex(Kit::ActionSheet *actionSheet, int buttonIndex)
{
    // The cancel index is ruled out first; of the two remaining titles, index 1 is the camera and
    // index 0 the album.
    if (buttonIndex == actionSheet->cancelButtonIndex())
        return;
    // A cancel, or no camera on this machine, changes nothing.
    CaptureViewController::pickUncropped(buttonIndex == 1, this, this);
}

void TakeIDCardView::passImage(const QPixmap &image)
{
    // Kept as the image to encode on confirming. It also tells a late download of the recorded
    // photo that a newer picture is in view.
    SelectedIMG = image.toImage();
    MainIMGView->setImage(image);
    UpdateIMGBtn->setHidden(false);
    if (SelectIMGBtn)
        setChooseLook(true);
}

void TakeIDCardView::SureAndUpDateIMG()
{
    if (SelectedIMG.isNull())
        return;
    // A failed encoding leaves the page open with the store and the record untouched, so another
    // photo can be picked.
    const std::optional<QString> encoded = PhotoEncoding::jpegBase64(SelectedIMG);
    if (!encoded) {
        Kit::Toast::show(QStringLiteral("图片格式不正确"));
        return;
    }
    const QString text = *encoded;
    // Stored before the callback is looked at, so the photo is kept even when no callback is set;
    // in that case the page also stays open.
    CertificationPhotoStore::setPhoto(CertificationPhotoStore::keyForType(type), text);
    if (!IMGCallBack)
        return;
    // Set ahead of the callback, so the calling page already sees the mark when it receives the
    // photo.
    if (info)
        info->IsVaild = true;
    // A local copy keeps the function alive while it runs, even if the call replaces IMGCallBack.
    const auto block = IMGCallBack;
    // Without a record the photo is handed over under an empty key.
    block({{info ? info->Key : QString(), text}});
    removeFromSuperview();
}
