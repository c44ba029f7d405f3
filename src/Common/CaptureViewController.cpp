/*
 * Gets a picture from the camera or the album and passes it, cropped or whole, to a
 * PassImageDelegate. pickSquare() and pickUncropped() share pickThen(), which sorts out the
 * picker's result; the crop path then fills a new screen and presents it. viewDidLoad() hands
 * picture and ratio to the cropper once, so setImage() must come before the screen loads. From the
 * pick to the save the delegate is held weakly, as its page may close in between.
 */
#include "Common/CaptureViewController.h"

#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageCropperView.h"
#include "Kit/Label.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Toast.h"

#include <QPointer>
#include <functional>

namespace {
const QColor kBarTint = Kit::RGBColor(0, 122, 255);

Kit::Button *barButton(const QString &title, const QRectF &frame)
{
    auto *button = new Kit::Button(frame);
    button->setTitle(title);
    button->setTitleColor(kBarTint);
    button->titleLabel()->setFont(Kit::systemFont(17));
    return button;
}
} // namespace

CaptureViewController::CaptureViewController(double ratio)
    : _ratio(ratio)
{
}

void CaptureViewController::setDelegate(PassImageDelegate *delegate)
{
    _delegate = delegate;
}

PassImageDelegate *CaptureViewController::delegate() const
{
    // Null when no delegate was set or when it is gone, so test the result before a call.
    return _delegate.get();
}

void CaptureViewController::viewDidLoad()
{
    SuperVC::viewDidLoad();
    // The bar keeps its 320-point width on wider screens.
    auto *bar = new Kit::View(QRectF(0, 20, 320, 44));
    bar->setBackgroundColor(Kit::RGBColor(247, 247, 247));
    auto *title = new Kit::Label(QRectF(80, 0, 160, 44));
    title->setText(QStringLiteral("图片裁剪"));
    title->setFont(Kit::boldSystemFont(17));
    title->setTextAlignment(Qt::AlignCenter);
    bar->addSubview(title);
    Kit::Button *cancel = barButton(QStringLiteral("取消"), QRectF(8, 0, 60, 44));
    cancel->addTarget(this, [this] { cancelButton(); });
    bar->addSubview(cancel);
    // Mirrors the cancel button within the bar: 320 - 60 - 8 = 252.
    Kit::Button *save = barButton(QStringLiteral("保存"), QRectF(252, 0, 60, 44));
    save->addTarget(this, [this] { saveButton(); });
    bar->addSubview(save);
    addSubview(bar);

    // The cropper is a square as wide as the screen, centred on it: a width of 375 gives 375 by
    // 375.
    const double w = bounds().width();
    editorView = new Kit::ImageCropperView(_image, QRectF(0, 0, w, w));
    editorView->setCenter(bounds().center());
    editorView->setBorderWidth(1);
    editorView->setBorderColor(Qt::black);
    editorView->setCropBorderWidth(5);
    editorView->setCropBorderColor(QColor(255, 165, 0));
    // Replaced in the field itself, so ratio() also reports 1 from here on.
    if (_ratio == 0)
        _ratio = 1;
    editorView->setRatio(_ratio);
    addSubview(editorView);
}

void CaptureViewController::saveButton()
{
    // The crop is read before the dismissal, while the cropper is still in place. Without a
    // delegate the screen just closes.
    if (PassImageDelegate *target = delegate(); target && editorView)
        target->passImage(editorView->croppedImage());
    dismissViewControllerAnimated(true);
}

void CaptureViewController::cancelButton()
{
    dismissViewControllerAnimated(true);
}

namespace {

// A picture from the picker to `show` while the delegate is still there; failures as a toast.
void pickThen(bool camera, QWidget *context, PassImageDelegate *delegate,
              std::function<void(const QPixmap &, PassImageDelegate *)> show)
{
    const auto source = camera ? Kit::PhotoPicker::Source::Camera : Kit::PhotoPicker::Source::PhotoLibrary;
    // Made before the picker opens: its callback may run after the delegate is gone, and a plain
    // pointer could not tell.
    Kit::WeakDelegate<PassImageDelegate> target(delegate);
    Kit::PhotoPicker::pick(source, context, [target, show](const Kit::PhotoPicker::Result &result) {
        // Tested ahead of the delegate, so the user sees the failure even when nobody waits for
        // the picture any more.
        if (result.status == Kit::PhotoPicker::Status::Failed) {
            Kit::Toast::show(result.error.isEmpty() ? QStringLiteral("图片格式不正确") : result.error);
            return;
        }
        if (result.status != Kit::PhotoPicker::Status::Picked || result.image.isNull() || !target.get())
            return;
        show(QPixmap::fromImage(result.image), target.get());
    });
}

} // namespace

void CaptureViewController::askForSquare(QWidget *context, PassImageDelegate *delegate)
{
    QStringList buttons { QStringLiteral("从相册中选取") };
    // The tap below is told by its title, not by its index, so this button may be absent without
    // shifting the choice.
    if (Kit::PhotoPicker::isSourceTypeAvailable(Kit::PhotoPicker::Source::Camera))
        buttons.append(QStringLiteral("拍照"));
    auto *sheet = new Kit::ActionSheet(QStringLiteral("提示"), nullptr, QStringLiteral("取消"), buttons);
    QPointer<QWidget> owner(context);
    // Only `context` is watched while the sheet is open; the delegate must live at least as long
    // as it does.
    sheet->clicked = [owner, delegate, sheet](int index) {
        if (!owner || index < 0 || index == sheet->cancelButtonIndex())
            return;
        pickSquare(sheet->buttonTitleAtIndex(index) == u"拍照", owner, delegate);
    };
    sheet->showInView(context);
}

void CaptureViewController::pickSquare(bool camera, QWidget *context, PassImageDelegate *delegate, double ratio)
{
    pickThen(camera, context, delegate, [ratio](const QPixmap &picture, PassImageDelegate *target) {
        // The whole picture as taken; the user chooses the part on the crop screen.
        auto *crop = new CaptureViewController(ratio);
        crop->setImage(picture);
        crop->setDelegate(target);
        crop->present();
    });
}

void CaptureViewController::pickUncropped(bool camera, QWidget *context, PassImageDelegate *delegate)
{
    pickThen(camera, context, delegate, [](const QPixmap &picture, PassImageDelegate *target) {
        target->passImage(picture);
    });
}
