/*
 * Runs a shake-to-draw page. Shake phases arrive through the listener set up when the page is
 * shown; ShakeRules turns a phase plus IsCanShake into a reaction, and whatever needs the server
 * waits for a services check to succeed. A draw first lays an overlay over the web page, then
 * sends its request, and the reply fills that overlay with a message or a prize. maskView points
 * to the current overlay and is the shared marker: a reply or tap belonging to a different overlay
 * is dropped.
 */
#include "Activities/Lottery/ShakeActivity.h"

#include "Activities/Lottery/ShakePageChrome.h"
#include "Activities/Lottery/ShakeRules.h"
#include "Common/SharePicture.h"
#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/SoundPlayer.h"
#include "Kit/WebAddress.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"

#include <QMouseEvent>

namespace {

// A white-bordered line of text on the result overlay.
Kit::Label *overlayLine(const QRectF &frame, const QString &text, Kit::View *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(30));
    label->setTextColor(Qt::white);
    label->setTextAlignment(Qt::AlignCenter);
    label->setBorderColor(Qt::white);
    label->setBorderWidth(1.5);
    label->setCornerRadius(5);
    label->setBackgroundColor(Qt::transparent);
    // Shrinks long text, such as a wide count line, to fit the single 30-high row.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setText(text);
    return label;
}

} // namespace

ShakeActivity::ShakeActivity(const QString &url, int type, const QString &overUrl)
    : shakeUrl(url)
    , shaketype(type)
    , shakeOverUrl(overUrl)
{
}

ShakeActivity::~ShakeActivity()
{
    // The listener captures this page, so the page gives up shake events before it is destroyed.
    Kit::ShakeEvent::resignFirstResponder(this);
}

void ShakeActivity::viewDidLoad()
{
    ShareVC::viewDidLoad();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setFrame(Kit::Screen::bounds());
    setTitleName(QStringLiteral("摇一摇"));
    IsCanShake = true;

    // Added to the page when a load finishes, so a blank page never covers the top bar.
    webView = new Kit::WebView(QRectF(0, 60, W, H - 60 - 40));
    // With H = 640 the web view is 540 high, from y = 60 to y = 600, leaving 40 free at the
    // bottom.
    webView->setParent(this);
    webView->hide();
    webView->setBackgroundColor(Qt::white);
    // Set before the first load starts, because webViewDidFinishLoad is what makes the hidden web
    // view visible.
    webView->setDelegate(this);
    loadActivityPage();

    backBtn = ShakePageChrome::addBackButton(this, [this] { back(); });
    disclaimerLab
        = ShakePageChrome::addDisclaimer(this, ShakeRules::disclaimer(Kit::Bundle::edition()));
}

void ShakeActivity::showEvent(QShowEvent *event)
{
    ShareVC::showEvent(event);
    ShakePageChrome::listen(this, [this](Kit::ShakeEvent::Phase phase) { motion(phase); });
}

void ShakeActivity::loadActivityPage()
{
    // Only a web address the activity gave: any other text leaves the page without its web part.
    if (Kit::WebAddress::isWebAddress(shakeUrl))
        webView->loadRequest(QUrl(shakeUrl.trimmed()));
}

void ShakeActivity::webViewDidFinishLoad(Kit::WebView *)
{
    webView->show();
    // Raising the web view would cover a result on display, so the overlay has to be raised after
    // it.
    webView->raise();
    if (maskView)
        maskView->raise();
}

void ShakeActivity::back()
{
    if (!ShakePageChrome::leave(this, [this] { stopShakeSound(); }))
        return;
    // Reached only when leave() returned true; a refused leave posts nothing.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
}

void ShakeActivity::motion(Kit::ShakeEvent::Phase phase)
{
    ShakeRules::ShakeReaction reaction;
    switch (phase) {
    case Kit::ShakeEvent::Phase::Began: reaction = ShakeRules::onBegan(IsCanShake); break;
    case Kit::ShakeEvent::Phase::Ended: reaction = ShakeRules::onEnded(IsCanShake); break;
    case Kit::ShakeEvent::Phase::Cancelled: reaction = ShakeRules::onCancelled(IsCanShake); break;
    }
    // Done before the services check, so the sound stops even when the server can't be reached.
    if (reaction.stopsSound)
        stopShakeSound();
    // Stored before the check is sent, so a phase arriving while the reply is pending is judged by
    // the new value.
    IsCanShake = reaction.canShakeAfter;
    if (!reaction.checksServices)
        return;
    // The reaction is captured by value because the reply can come after this method has returned.
    checkServices([this, reaction] {
        if (reaction.startsSound) {
            startShakeSound();
            removeOverlay();
        }
        if (reaction.draws)
            draw();
    });
}

void ShakeActivity::checkServices(std::function<void()> then)
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, then = std::move(then)](const QVariant &data, bool succ, bool) {
        // "0000" says the services are reachable; any other answer counts as none.
        if (succ && data.toMap().value(QStringLiteral("Code")).toString() == u"0000") {
            then();
            return;
        }
        // On this path the callback is dropped: no sound starts, no draw is sent, and an earlier
        // result stays on screen.
        auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入"),
                                         this, QStringLiteral("重试"));
        alert->setTag(Singleton::NetworkAlertTag);
        alert->show();
    };
    net->RequestData(115, {});
}

void ShakeActivity::clickedButtonAtIndex(Kit::AlertView *, int)
{
    // "重试" only closes the alert.
}

void ShakeActivity::startShakeSound()
{
    // A sound still playing is left to run on; otherwise the finished player is replaced by a new
    // one.
    if (audio && audio->isPlaying())
        return;
    delete audio;
    audio = new Kit::SoundPlayer(QStringLiteral("shake"), QStringLiteral("mp3"), this);
    audio->prepareToPlay();
    audio->play();
}

void ShakeActivity::stopShakeSound()
{
    if (audio && audio->isPlaying())
        audio->stop();
}

void ShakeActivity::playResultSound()
{
    // Unlike the shake sound, a result sound still playing is cut off, so every result shown is
    // heard from its start.
    delete audioResult;
    audioResult = new Kit::SoundPlayer(QStringLiteral("accountalert"), QStringLiteral("mp3"), this);
    audioResult->prepareToPlay();
    if (!audioResult->isPlaying())
        audioResult->play();
}

void ShakeActivity::removeOverlay()
{
    if (maskView)
        maskView->removeFromSuperview();
    // Cleared at once, so a pending draw reply or a late tap no longer matches its overlay and
    // does nothing.
    maskView = nullptr;
}

void ShakeActivity::draw()
{
    // Keeps at most one overlay on the page; the new one must exist before the request, since the
    // reply is matched against it.
    removeOverlay();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *overlay = new Kit::View(QRectF(0, 0, W, H), this);
    overlay->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.5));
    maskView = overlay;
    // A tap on the overlay removes it and loads the activity page again.
    auto *tap = new Kit::Button(overlay->bounds(), overlay);
    tap->addTarget(this, [this, overlay] {
        if (maskView != overlay)
            return;
        removeOverlay();
        loadActivityPage();
    });

    auto *net = new X_Net(this);
    // The guarded pointer turns null if the overlay is deleted; the comparison with maskView also
    // catches one that was removed or replaced but still exists.
    QPointer<Kit::View> forOverlay(overlay);
    net->completion = [this, forOverlay](const QVariant &data, bool succ, bool) {
        if (!forOverlay || maskView != forOverlay.data())
            return; // the overlay went meanwhile (a tap, the next shake)
        // A reply of another type converts to a null pointer, which leads to the second message
        // below instead of a result.
        const auto result = data.value<std::shared_ptr<ShakeShake>>();
        if (!succ)
            showMessage(QStringLiteral("请求出错，请确认网络是否正常。"));
        else if (!result)
            showMessage(QStringLiteral("请求出错"));
        else
            showResult(*result);
        // Failures sound too; only replies for an overlay that has gone stay silent.
        playResultSound();
    };
    net->RequestData(108, { { QStringLiteral("ActivityAction"), QStringLiteral("set_seller_rocktask") },
                            { QStringLiteral("t_type"), QString::number(shaketype) },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void ShakeActivity::showMessage(const QString &text)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    messageLab = overlayLine(QRectF(5, H / 2, W - 10, 30), text, maskView);
}

void ShakeActivity::showResult(const ShakeShake &result)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double side = W - 20;
    const ShakeRules::RewardLook look = ShakeRules::rewardLook(result.RewardType, result.msg, Kit::Bundle::edition());
    // A square picture, 20 above the vertical centre to leave room below. With W = 320 and H =
    // 480, side is 300 and the top is (480 - 320 - 20) / 2 = 70, so the bottom is 370.
    resultImage = new Kit::ImageView(QRectF(10, (H - W - 20) / 2, side, side), maskView);
    resultImage->setCornerRadius(5);
    resultImage->setClipsToBounds(true);
    // Lets a tap on the picture reach the full-size button beneath it, which closes the overlay.
    resultImage->setUserInteractionEnabled(false);
    if (!look.image.isEmpty())
        resultImage->setImageNamed(look.image);
    const QRectF image = resultImage->frame();
    if (look.prizeText) {
        // The offset counts up from the picture's middle. For a middle at 220 and an offset of 60,
        // the label runs from 160 to 280.
        prizeLab = new Kit::Label(QRectF(10, image.bottom() - image.height() / 2 - look.textTopAboveMiddle, side, 120), maskView);
        prizeLab->setFont(Kit::systemFont(60));
        prizeLab->setTextColor(look.textColor);
        prizeLab->setTextAlignment(Qt::AlignCenter);
        prizeLab->setBackgroundColor(Qt::transparent);
        prizeLab->setUserInteractionEnabled(false);
        prizeLab->setAdjustsFontSizeToFitWidth(true);
        prizeLab->setText(look.text);
    }
    if (look.shareButton) {
        // Covers the picture's lowest 40, and is created after the picture and prize text so that
        // it lies above them.
        shareBtn = new Kit::Button(QRectF((W - 150) / 2, image.bottom() - 40, 150, 40), maskView);
        shareBtn->setBackgroundImage(QStringLiteral("ico_share"));
        shareBtn->setBackgroundColor(Qt::transparent);
        shareBtn->addTarget(this, [this] { shareResult(); });
    }
    // Added whatever the reward; for a picture bottom of 370 it runs from 375 to 405.
    countLab = overlayLine(QRectF(10, image.bottom() + 5, side, 30), ShakeRules::countText(result), maskView);
    countLab->setUserInteractionEnabled(false);
}

void ShakeActivity::shareResult()
{
    // Created on the first share and reused for later ones; the page is its parent.
    if (!m_share)
        m_share = new SharePicture(SharePictureRules::Kind::Shake, this);
    m_share->start();
}
