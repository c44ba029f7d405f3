/*
 * Takes a seller through three steps in order: upload a portrait, prove identity, submit.
 * IconUpDate opens the second step, and IconUpDate together with OARenZhen opens the third.
 * Identity is first asked of the server directly; if the answer calls for it, an account dialog
 * opens and its input goes out in a second request. Both ways end in certified(), which marks the
 * step as done.
 */
#include "Activities/Lottery/SpringPartyCertificateView.h"

#include "Activities/Lottery/SpringMeetingRequest.h"
#include "Common/CaptureViewController.h"
#include "Common/Community/ShareMethod.h"
#include "Common/PhotoEncoding.h"
#include "Common/Singleton.h"
#include "Common/WebHosts.h"
#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"

namespace {

// "is_auth" of a reply with Data; nothing otherwise.
std::optional<qint64> isAuthOf(const QVariantMap &reply)
{
    const QVariant data = reply.value(QStringLiteral("Data"));
    if (ShareMethod::isEmpty(data))
        return std::nullopt;
    bool ok = false;
    // Going through text accepts both a number and a string such as "1". Anything else gives
    // nothing, which equals none of the values the callers compare with, so they do nothing.
    const qint64 value = data.toMap().value(QStringLiteral("is_auth")).toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

SpringPartyCertificateView::SpringPartyCertificateView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("活动认证"));
    setIsBackBtn(true);
    CreatUI();
}

void SpringPartyCertificateView::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    MainScrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60), this);
    MainScrollView->setBackgroundColor(Kit::RGBColor(225, 6, 73));
    MainScrollView->setBounces(false);
    MainScrollView->setShowsVerticalScrollIndicator(false);

    headerImageView = new Kit::ImageView(QRectF(0, 0, W, 0.6875 * W), MainScrollView);
    headerImageView->setImageWithURL(QUrl(WebHosts::activityHost() + QStringLiteral("/mrv2016/imgs/index_back_top.png")));
    // `y` is the running top edge for the rows below. At a width of 320 the picture ends at 220,
    // the three buttons start at 250, 322 and 434, and the content height comes to 506.
    double y = headerImageView->frame().bottom();

    auto *notice = new Kit::Label(QRectF(0, y, W, 20), MainScrollView);
    notice->setText(QStringLiteral("请上传本人真实头像，以便实物奖品核对与发放！"));
    notice->setTextAlignment(Qt::AlignCenter);
    notice->setFont(Kit::systemFont(12));
    notice->setTextColor(Kit::RGBColor(254, 244, 162));
    y += 20 + 10;

    UpDateIconBtn = new Kit::Button(QRectF(W / 4, y, W / 2, W / 10), MainScrollView);
    UpDateIconBtn->setImage(QStringLiteral("头像上传"));
    // The selected picture is the "done" look; passImage() and certified() switch to it when the
    // server accepts a step.
    UpDateIconBtn->setImage(QStringLiteral("头像上传_已上传"), Kit::ControlState::Selected);
    UpDateIconBtn->addTarget(this, [this] { SelectIMG(); });
    y += W / 10 + 40;

    RenZhenBtn = new Kit::Button(QRectF(W / 4, y, W / 2, W / 10), MainScrollView);
    RenZhenBtn->setImage(QStringLiteral("身份认证"));
    RenZhenBtn->setImage(QStringLiteral("身份认证_已认证"), Kit::ControlState::Selected);
    RenZhenBtn->addTarget(this, [this] { RenZhen(); });
    y += W / 10 + 80;

    SureBtn = new Kit::Button(QRectF(W / 3, y, W / 3, W / 10), MainScrollView);
    SureBtn->setTitle(QStringLiteral("提 交"));
    SureBtn->setTitleColor(Kit::RGBColor(225, 6, 73));
    SureBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    SureBtn->setBackgroundColor(Kit::RGBColor(254, 244, 162));
    SureBtn->setCornerRadius(15);
    SureBtn->addTarget(this, [this] { SureOk(); });
    y += W / 10 + 40;
    MainScrollView->setContentSize(QSizeF(W, y));
}

void SpringPartyCertificateView::SelectIMG()
{
    auto *sheet = new Kit::ActionSheet(QStringLiteral("选择照片"), nullptr, QStringLiteral("取消"),
                                       { QStringLiteral("从相册中选取"), QStringLiteral("相机") });
    // The sheet may answer after the page has gone, so the page is held weakly and tested before
    // use.
    QPointer<SpringPartyCertificateView> self(this);
    sheet->clicked = [self, sheet](int index) {
        if (!self || index < 0 || index == sheet->cancelButtonIndex())
            return;
        // The camera is recognised by the button's title, so this text must stay the same as in
        // the list above; any other choice opens the album.
        CaptureViewController::pickSquare(sheet->buttonTitleAtIndex(index) == u"相机", self, self.data());
    };
    sheet->showInView(this);
}

// Encodes the chosen picture and uploads it. The step counts as done when the server accepts it,
// so after a refusal the button stays usable and another picture can be sent.
void SpringPartyCertificateView::passImage(const QPixmap &image)
{
    const auto logo = PhotoEncoding::jpegBase64(image.toImage(), 40);
    if (!logo) {
        Kit::Toast::show(QStringLiteral("图片格式不正确"));
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &answer, bool, bool) {
        const auto reply = SpringMeetingRequest::acceptedReply(answer);
        if (!reply)
            return;
        IconUpDate = true;
        UpDateIconBtn->setSelected(true);
        // A portrait that was accepted cannot be replaced from this page.
        UpDateIconBtn->setEnabled(false);
    };
    net->RequestData(37, { { QStringLiteral("UploadAction"), QStringLiteral("seller_add_logo") },
                           { QStringLiteral("seller_id"),
                             Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Sellerid")) },
                           { QStringLiteral("logoName"), QStringLiteral("xx_tabbar_s3.png") },
                           { QStringLiteral("logofile"), *logo } });
}

void SpringPartyCertificateView::certified()
{
    OARenZhen = true;
    RenZhenBtn->setSelected(true);
    RenZhenBtn->setEnabled(false);
}

void SpringPartyCertificateView::RenZhen()
{
    // The portrait has to come first. This test is the only thing holding the order, since the
    // identity button is enabled from the start.
    if (!IconUpDate) {
        Kit::Toast::show(QStringLiteral("请先上传头像"));
        return;
    }
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &answer, bool, bool) {
        const auto reply = SpringMeetingRequest::acceptedReply(answer);
        if (!reply)
            return;
        const auto isAuth = isAuthOf(*reply);
        // 1 certifies at once, 2 reports a failure and 3 asks for the account. The failure alert
        // has no delegate, so closing it leads nowhere and the user presses the button again.
        if (isAuth == 1) {
            certified();
        } else if (isAuth == 2) {
            auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("身份认证失败，请重试。"), nullptr,
                                             QStringLiteral("确定"));
            alert->show();
        } else if (isAuth == 3) {
            InputAccount();
        }
    };
    QVariantMap params = SpringMeetingRequest::params(QStringLiteral("get_morvik_account"));
    params.insert(QStringLiteral("authtype"), 2);
    net->RequestData(174, params);
}

void SpringPartyCertificateView::InputAccount()
{
    // An earlier dialog is closed before the pointer moves on. Left open, it would have a login
    // button that does nothing, because clicks are accepted from the current AlertView alone.
    if (AlertView)
        AlertView->dismissWithClickedButtonIndex(0, false);
    AlertView = new Kit::AlertView(QStringLiteral("OA账户登陆"), QStringLiteral("请用OA账户登陆"), this,
                                   QStringLiteral("取消"), { QStringLiteral("登陆") });
    AlertView->setTag(LoginAlertTag);
    AlertView->setAlertViewStyle(Kit::AlertView::Style::LoginAndPasswordInput);
    AlertView->show();
}

void SpringPartyCertificateView::clickedButtonAtIndex(Kit::AlertView *alert, int buttonIndex)
{
    // The failure alert is tested first because it is not the stored AlertView and would be
    // dropped by the check below. Dismissing it opens a fresh login dialog.
    if (alert->tag() == FailedLoginTag) {
        InputAccount();
        return;
    }
    // Button 1 is the login button; cancelling sends nothing.
    if (alert != AlertView || buttonIndex != 1)
        return;
    // A field the dialog does not have is read as empty text, so the request is still sent.
    const QString account = alert->textFieldAtIndex(0) ? alert->textFieldAtIndex(0)->text() : QString();
    const QString password = alert->textFieldAtIndex(1) ? alert->textFieldAtIndex(1)->text() : QString();
    sendAccount(account, password);
}

void SpringPartyCertificateView::sendAccount(const QString &account, const QString &password)
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &answer, bool, bool) {
        const auto reply = SpringMeetingRequest::acceptedReply(answer);
        if (!reply)
            return;
        const auto isAuth = isAuthOf(*reply);
        if (isAuth == 1) {
            // Here 2 and 3 both count as a failed login, and the tagged alert leads back to the
            // dialog. A refused reply just shows its toast and does not reopen it.
            certified();
        } else if (isAuth == 2 || isAuth == 3) {
            auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("身份认证失败，请重试。"), this,
                                             QStringLiteral("确定"));
            alert->setTag(FailedLoginTag);
            alert->show();
        }
    };
    // The typed password lives only in this request's parameters.
    QVariantMap params = SpringMeetingRequest::params(QStringLiteral("set_oa_morvik_account"));
    params.insert(QStringLiteral("mrv_user_no"), account);
    params.insert(QStringLiteral("mrv_pwd"), password);
    net->RequestData(174, params);
}

void SpringPartyCertificateView::SureOk()
{
    if (!IconUpDate || !OARenZhen) {
        Kit::Toast::show(QStringLiteral("请先进行认证"));
        return;
    }
    // The button is disabled before the callback runs, so another press cannot report the
    // certification twice. Without a callback the page simply closes.
    if (SureBtn->isEnabled() && renZhenBlock) {
        SureBtn->setEnabled(false);
        renZhenBlock(1);
    }
    back();
}
