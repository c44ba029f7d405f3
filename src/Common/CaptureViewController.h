#pragma once

#include "Common/PassImageDelegate.h"
#include "Common/SuperVC.h"
#include "Kit/WeakDelegate.h"

#include <QPixmap>
#include <QPointer>

namespace Kit {
class ImageCropperView;
}

// The crop screen: the picture under a crop frame of a fixed ratio (width / height; 0 stands
// for 1), a bar with "取消" and "保存". Saving hands the picture inside the frame to the
// delegate; both buttons close the screen.
//
//     auto *crop = new CaptureViewController(1.0);
//     crop->setImage(picture);
//     crop->setDelegate(this);
//     crop->present();
class CaptureViewController : public SuperVC
{
    Q_OBJECT

public:
    explicit CaptureViewController(double ratio);

    // A picture from the camera or the album, then a crop of it at `ratio` (width / height: 1 a
    // square, 3 a sign board) to the delegate. The picker's failure shows as a toast
    // ("图片格式不正确" when it names none); a cancel does nothing.
    static void pickSquare(bool camera, QWidget *context, PassImageDelegate *delegate, double ratio = 1.0);
    // Asks where the picture comes from ("提示": "从相册中选取", "拍照" only where there is a
    // camera, "取消"), then picks and crops as pickSquare does. Nothing after `context` is gone.
    static void askForSquare(QWidget *context, PassImageDelegate *delegate);
    // The same step without the crop screen: the whole picture, upright, to the delegate.
    static void pickUncropped(bool camera, QWidget *context, PassImageDelegate *delegate);

    void setImage(const QPixmap &image) { _image = image; }
    // Held weakly: a delegate that is a QObject and goes away is not called.
    void setDelegate(PassImageDelegate *delegate);
    PassImageDelegate *delegate() const;

    void viewDidLoad() override;
    void saveButton();
    void cancelButton();

    double ratio() const { return _ratio; }
    Kit::ImageCropperView *editorView = nullptr;

private:
    double _ratio = 1;
    QPixmap _image;
    Kit::WeakDelegate<PassImageDelegate> _delegate;
};
