#pragma once

#include "Common/SuperVC.h"
#include "Kit/AlertView.h"

#include <QPointer>
#include <functional>

#include <QVariantAnimation>
namespace Kit {
class Button;
class ImageView;
class Label;
class QRCodeReader;
}

// The camera scanner, presented modally: the camera picture under a darkened frame with a
// square scan window and a sweeping line. The first code read inside the window decides: a mall
// link naming a goods number goes back to the caller and the scanner closes; other texts are
// shown in an alert (tag 10086) whose every answer scans again. A machine without a camera says
// so on the screen; there, and beside a camera, the Device menu's photo is what the camera
// sees: the scanner reads it whole and goes on as with a code the camera read.
class Scan_VC : public SuperVC, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    using ErWeiMaBlock = std::function<void(const QString &goodsNo, const QString &productNo,
                                            const QString &shopNo)>;

    Scan_VC();
    ~Scan_VC() override;
    void viewDidLoad() override;

    void setErWeiMaBlcok(ErWeiMaBlock block) { ErWeiMaBlcok = std::move(block); }
    ErWeiMaBlock ErWeiMaBlcok;

    QPointer<Kit::View> maskView;
    Kit::View *scanWindow = nullptr;
    Kit::ImageView *scanNetImageView = nullptr;
    Kit::Button *backButton = nullptr;
    Kit::Button *flashButton = nullptr;
    Kit::Label *tipLabel = nullptr;
    // Shown in the scan window on a machine without a camera.
    Kit::Label *noCameraLabel = nullptr;
    QString Url;
    Kit::QRCodeReader *session() const { return m_reader; }

    void beginScanning();
    void resumeAnimation();
    // A code's text: handed back, or asked about.
    void codeRead(const QString &text);
    // A picture held before the camera (the Device menu's photo): its first code is read as the
    // camera's; one without a code is said so. Ignored while an answer is awaited.
    void readPicture(const QImage &picture);
    bool isScanning() const { return m_scanning; }
    void openFlash(Kit::Button *button);
    void turnTorchOn(bool on);
    // The photo path: a QR code in a picked picture is only shown.
    void myAlbum();

    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    static constexpr int AlertTag = 10086;
    // The sweep, its count of runs and its speed (1, then 2 once resumed).
    QVariantAnimation *sweepAnimation() const { return m_sweep; }
    double sweepSpeed() const { return m_sweepSpeed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showAlert(const QString &title, const QString &message, const QStringList &buttons);
    Kit::QRCodeReader *m_reader = nullptr;
    QWidget *m_preview = nullptr;
    QPointer<QVariantAnimation> m_sweep;
    double m_sweepSpeed = 1;
    bool m_scanning = false; // waiting for a code: no alert open, no result handed back
};
