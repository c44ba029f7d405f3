#pragma once

#include "Activities/Lottery/Models/ShakeShake.h"
#include "Common/ShareVC.h"
#include "Kit/AlertView.h"
#include "Kit/ShakeEvent.h"
#include "Kit/WebView.h"

#include <QPointer>

class SharePicture;

namespace Kit {
class Button;
class ImageView;
class Label;
class SoundPlayer;
} // namespace Kit

// 摇一摇: the shake activity, presented over the root view. It shows the activity's web page
// and turns each shake of the phone into one draw on the server: the shake sound while the
// phone is shaken, the draw when the shake ends, the result laid over the page (picture, prize,
// shakes left today), and for cash a picture to share.
class ShakeActivity : public ShareVC, public Kit::WebViewDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    // initShake:shaketype:shakeOverUrl:
    ShakeActivity(const QString &shakeUrl, int shaketype, const QString &shakeOverUrl);
    ~ShakeActivity() override;
    void viewDidLoad() override;

    // The back button: dismisses the page and tells the personal centre to reload.
    void back() override;
    // The share button of a cash result: the result as a picture to the timeline, or to the album.
    void shareResult();

    void webViewDidFinishLoad(Kit::WebView *webView) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    // The activity page's address (loaded into the web view), the shake type sent with every
    // draw, and the shake-over address, kept and not used.
    QString shakeUrl;
    int shaketype = 0;
    QString shakeOverUrl;

    Kit::WebView *webView = nullptr;
    Kit::SoundPlayer *audio = nullptr;
    Kit::SoundPlayer *audioResult = nullptr;
    bool IsCanShake = true;
    Kit::Label *disclaimerLab = nullptr;
    Kit::Button *backBtn = nullptr;
    // On the overlay (maskView) while a result shows.
    QPointer<Kit::ImageView> resultImage;
    QPointer<Kit::Label> prizeLab;
    QPointer<Kit::Label> countLab;
    QPointer<Kit::Label> messageLab;
    QPointer<Kit::Button> shareBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void motion(Kit::ShakeEvent::Phase phase);
    void checkServices(std::function<void()> then);
    void startShakeSound();
    void stopShakeSound();
    void removeOverlay();
    void loadActivityPage();
    void draw();
    void showResult(const ShakeShake &result);
    void showMessage(const QString &text);
    void playResultSound();

    SharePicture *m_share = nullptr;
};
