/*
 * Builds the share sheet and carries out whichever target the user taps. The constructors all go
 * through build(), which asks SharePanelRules for the targets of a variant, lays out a button and
 * caption for each and remembers which button stands for which target. A tap runs
 * HideShareViewBlock and then perform(), which hands over to one method per target. WeChat and QQ
 * targets meet in shareWithClient(), the one path that reports a successful share; Weibo, SMS,
 * copy and save send no report. Texts, link and image are read at the tap, so the opener can set
 * them after construction.
 */
#include "Common/ShopAndGoodsShareView.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Pasteboard.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/QRCodeEncoder.h"
#include "Kit/Screen.h"
#include "Kit/SmsComposer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Platform/ShareLoginClient.h"


using SharePanelRules::Target;
using SharePanelRules::Variant;

namespace {

// shareWithClient() calls this for the WeChat and QQ targets only. ShareToSina() names its
// platform itself, so a new client target needs its own case here or it would be shared to Weibo.
Platform::SharePlatform platformFor(Target target)
{
    switch (target) {
    case Target::WXSession:
        return Platform::SharePlatform::WechatSession;
    case Target::WXTimeLine:
        return Platform::SharePlatform::WechatTimeLine;
    case Target::QQChat:
        return Platform::SharePlatform::QQ;
    case Target::QZone:
        return Platform::SharePlatform::Qzone;
    default:
        return Platform::SharePlatform::Sina;
    }
}


} // namespace

ShopAndGoodsShareView::ShopAndGoodsShareView(const QRectF &frame)
    : Kit::View(frame)
{
    build(Variant::Full, QString(), false);
}

// kind only picks the variant and is not stored in `type`, which stays 0 unless the page sets it.
// qrUrl is used for kind 0 alone.
ShopAndGoodsShareView::ShopAndGoodsShareView(const QRectF &frame, const QString &qrUrl, int kind)
    : Kit::View(frame)
{
    if (kind == 0) {
        build(Variant::Full, qrUrl, true);
    } else {
        // Read again at every tap: it selects the tap handler and, in shareWithClient(), allows
        // the compact report.
        IsFromDaChuangGuan = true;
        build(Variant::Compact, QString(), false);
    }
}

ShopAndGoodsShareView::ShopAndGoodsShareView(const QRectF &frame, int kind)
    : Kit::View(frame)
    , type(kind)
{
    build(Variant::ShareOnly, QString(), false);
}

// ShareTask and share_id set here are what later make a successful share send the task report.
ShopAndGoodsShareView::ShopAndGoodsShareView(const QRectF &frame, const QVariant &,
                                             const QVariant &shareId)
    : Kit::View(frame)
    , ShareTask(true)
    , share_id(shareId)
{
    build(Variant::Task, QString(), false);
}

// Meant to run once per panel, from a constructor. m_targets is replaced, but dataArray,
// m_buttonTargets and the subviews are only added to, so a second call would leave two sets of
// buttons.
void ShopAndGoodsShareView::build(Variant variant, const QString &qrUrl, bool withQR)
{
    m_variant = variant;
    const double w = Kit::Screen::width();
    setBackgroundColor(Kit::RGBColor(238, 238, 238));

    auto *label = new Kit::Label(QRectF(10, 10, w, 20));
    label->setText(QStringLiteral("分享到"));
    label->setTextColor(Qt::black);
    addSubview(label);
    double areaTop = 30;
    // The QR image is a centred square half the screen wide, and the buttons start right below it.
    // On a 320-point screen it sits at x = 80, y = 40 with side 160, so areaTop becomes 200
    // instead of 30.
    if (withQR) {
        ERIMGView = new Kit::ImageView(QRectF(w / 4, 40, w / 2, w / 2));
        ERIMGView->setImage(QPixmap::fromImage(Kit::QRCodeEncoder::imageForText(qrUrl, w)));
        addSubview(ERIMGView);
        areaTop = 40 + w / 2;
    }
    auto *area = new Kit::View(QRectF(0, areaTop, w, frame().height() - 40));
    area->setUserInteractionEnabled(true);
    addSubview(area);

    // The installed apps are looked up once, while the panel is built; an app installed later
    // shows up only in a new panel.
    auto &client = Platform::ShareLoginClient::instance();
    m_targets = SharePanelRules::buttons(variant, client.isWeChatInstalled(),
                                         client.isQQInstalled());
    const bool weibo = CheckSinaWeiBoIsInstall();
    for (int i = 0; i < m_targets.size(); ++i) {
        const Target target = m_targets.at(i);
        const QString image = SharePanelRules::imageName(target);
        dataArray << image;
        auto *button = new Kit::Button(
            QRectF(SharePanelRules::buttonOrigin(i, w), QSizeF(50, 50)));
        button->setImage(image);
        // The flag is tested inside the handler, not when the button is made, so a page that
        // changes IsFromDaChuangGuan after construction still gets the matching handler.
        button->addTarget(this, [this, button] {
            if (IsFromDaChuangGuan)
                FromDaChuangGuan(button);
            else
                ShareClick(button);
        });
        area->addSubview(button);
        // This map is the only link from a button to its target; both tap handlers and
        // buttonForTarget() depend on it.
        m_buttonTargets.insert(button, target);
        auto *caption = new Kit::Label(QRectF(SharePanelRules::labelOrigin(i, w), QSizeF(60, 20)));
        caption->setText(SharePanelRules::label(target));
        caption->setTextAlignment(Qt::AlignCenter);
        caption->setTextColor(Qt::black);
        caption->setFont(Kit::systemFont(12));
        area->addSubview(caption);
        // Without Weibo its button and label are hidden; the others keep their places.
        if (!weibo && SharePanelRules::isHiddenWithoutWeibo(variant, target)) {
            button->setHidden(true);
            caption->setHidden(true);
        }
    }
}

// Searches by value because the map is keyed by button. Returns null when the variant has no such
// target; a Weibo button that was hidden in build() is still found.
Kit::Button *ShopAndGoodsShareView::buttonForTarget(Target target) const
{
    for (auto it = m_buttonTargets.cbegin(); it != m_buttonTargets.cend(); ++it)
        if (it.value() == target)
            return it.key();
    return nullptr;
}

bool ShopAndGoodsShareView::CheckSinaWeiBoIsInstall() const
{
    return Platform::ShareLoginClient::instance().canOpenWeibo();
}

// The block runs first so that the page can start moving the panel out before the share begins. It
// must not destroy the panel, because the target map and the share texts are read after it
// returns. A button that is not in the map counts as Weibo.
void ShopAndGoodsShareView::ShareClick(Kit::Button *button)
{
    if (HideShareViewBlock)
        HideShareViewBlock(button);
    perform(m_buttonTargets.value(button, Target::Sina));
}

// Does the same steps as ShareClick(); the compact panel's extra report comes from the
// IsFromDaChuangGuan test in shareWithClient(), not from here.
void ShopAndGoodsShareView::FromDaChuangGuan(Kit::Button *button)
{
    if (HideShareViewBlock)
        HideShareViewBlock(button);
    perform(m_buttonTargets.value(button, Target::Sina));
}

void ShopAndGoodsShareView::perform(Target target)
{
    switch (target) {
    case Target::WXSession:
        ShareToWXSession();
        break;
    case Target::WXTimeLine:
        ShareToWXTimeLine();
        break;
    case Target::QQChat:
        ShareToQQChat();
        break;
    case Target::QZone:
        ShareToQQZone();
        break;
    case Target::Sina:
        ShareToSina();
        break;
    case Target::SMS:
        showSMSPicker();
        break;
    case Target::CopyLink:
        CopyLink();
        break;
    case Target::SaveQR:
        SaveQRCode();
        break;
    }
}

void ShopAndGoodsShareView::ShareToWXSession() { shareWithClient(Target::WXSession); }
void ShopAndGoodsShareView::ShareToWXTimeLine() { shareWithClient(Target::WXTimeLine); }
void ShopAndGoodsShareView::ShareToQQChat() { shareWithClient(Target::QQChat); }
void ShopAndGoodsShareView::ShareToQQZone() { shareWithClient(Target::QZone); }

void ShopAndGoodsShareView::shareWithClient(Target target)
{
    // The target is passed along with the three texts, so SharePanelRules can word the same share
    // differently for each target.
    const SharePanelRules::ShareContent texts
        = SharePanelRules::contentFor(target, title, Name, url);
    Platform::ShareContent content;
    content.title = texts.title;
    content.text = texts.text;
    content.url = texts.url;
    // The named local image is optional and goes in addition to the image address, which is set in
    // either case.
    if (!PathIMG.isEmpty())
        content.image = Kit::Image::named(PathIMG).toImage();
    content.imageUrl = IMGUrl;
    // Both conditions must hold: a compact panel sharing to the timeline or Qzone qualifies, while
    // the same panel sharing to a WeChat or QQ chat does not.
    const bool compactReport = IsFromDaChuangGuan
        && (target == Target::WXTimeLine || target == Target::QZone);
    // What to report is fixed now; the report goes out once the client says the share
    // succeeded, also when the page has closed in the meantime. A cancelled or failed share
    // reports nothing (a share task included: only a done share finishes it).
    const int reportType = type;
    const bool task = ShareTask;
    const QVariant shareId = share_id;
    // The singleton is passed as the context and the callback captures plain values, never the
    // panel, so it can run after the panel is gone.
    Platform::ShareLoginClient::instance().share(
        platformFor(target), content, Singleton::shareInstance(),
        [reportType, task, shareId, compactReport](int responseCode) {
            if (responseCode != Platform::ShareLoginClient::Success)
                return;
            // Unlike the captured values, the seller is read when the result arrives, so the
            // reports carry whoever is logged in at that moment.
            const QVariant seller = Singleton::shareInstance()->sellerId();
            // The three reports are independent of each other. One success can send several, for
            // example the task report and the success report when a task panel also has type 1.
            if (task)
                sendReport(SharePanelRules::kTaskReportRequest,
                           SharePanelRules::taskReport(seller, shareId));
            const QVariantMap success = SharePanelRules::successReport(reportType, seller);
            // An empty map is how successReport() says that this type has nothing to report.
            if (!success.isEmpty())
                sendReport(SharePanelRules::kSuccessReportRequest, success);
            if (compactReport)
                sendReport(SharePanelRules::kCompactReportRequest,
                           SharePanelRules::compactReport(seller));
        });
}

// Title, text and link are merged into one Weibo text, so the separate title and url fields stay
// unset. PathIMG is not used here; only the image address is sent.
void ShopAndGoodsShareView::ShareToSina()
{
    Platform::ShareContent content;
    content.text = SharePanelRules::weiboText(title, Name, url);
    content.imageUrl = IMGUrl;
    // Weibo shares are not reported.
    Platform::ShareLoginClient::instance().share(Platform::SharePlatform::Sina, content, this,
                                                 [](int) {});
}

void ShopAndGoodsShareView::showSMSPicker()
{
    // Two different refusals: without a composer the tap ends silently, while a composer that
    // cannot send text tells the user through an alert.
    if (!Kit::SmsComposer::isAvailable())
        return;
    if (!Kit::SmsComposer::canSendText()) {
        auto *alert = new Kit::AlertView(QString(), QStringLiteral("设备不支持短信功能"), nullptr,
                                         QStringLiteral("确定"), {});
        alert->show();
        return;
    }
    Kit::SmsComposer::present(SharePanelRules::smsBody(Name, url), {}, this,
                              [](Kit::SmsComposer::Result) {});
}

void ShopAndGoodsShareView::CopyLink()
{
    Kit::Pasteboard::setString(SharePanelRules::copyText(Name, url));
    Kit::Toast::show(QStringLiteral("复制成功"));
}

void ShopAndGoodsShareView::SaveQRCode()
{
    // Encoded afresh from url rather than taken from ERIMGView, so saving also works on panels
    // that show no QR image. A null image means that encoding failed, and nothing reaches the
    // album.
    const QImage qr = Kit::QRCodeEncoder::imageForText(url, Kit::Screen::width());
    if (qr.isNull()) {
        Kit::Toast::show(QStringLiteral("二维码保存失败"));
        return;
    }
    // The album reports the outcome as a string; an empty one means the picture was saved.
    Kit::PhotoAlbum::saveImage(qr, this, [](const QString &error) {
        Kit::Toast::show(error.isEmpty() ? QStringLiteral("二维码保存成功")
                                         : QStringLiteral("二维码保存失败"));
    });
}

// Static so that the share callback can send reports without holding a panel.
void ShopAndGoodsShareView::sendReport(int requestType, const QVariantMap &params)
{
    // Fire and forget: the reply is not read, and the report outlives the panel.
    auto *net = new X_Net(Singleton::shareInstance());
    net->showLoading = false;
    net->showAlert = false;
    net->RequestData(requestType, params);
}

// Sends the success report at once, without a share, using the panel's current `type`. A type with
// nothing to report sends nothing.
void ShopAndGoodsShareView::QDD()
{
    const QVariantMap params = SharePanelRules::successReport(type, Singleton::shareInstance()->sellerId());
    if (!params.isEmpty())
        sendReport(SharePanelRules::kSuccessReportRequest, params);
}

// Checks neither the variant nor the target, unlike the share callback; the caller decides when
// this report is due.
void ShopAndGoodsShareView::ShareQdd()
{
    sendReport(SharePanelRules::kCompactReportRequest, SharePanelRules::compactReport(Singleton::shareInstance()->sellerId()));
}

// Uses the current share_id and does not look at ShareTask, so it is meaningful only on a panel
// that was given a share id.
void ShopAndGoodsShareView::TaskReport()
{
    sendReport(SharePanelRules::kTaskReportRequest,
               SharePanelRules::taskReport(Singleton::shareInstance()->sellerId(), share_id));
}
