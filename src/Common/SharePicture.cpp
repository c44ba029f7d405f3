/*
 * Runs one share as a chain: start() asks for the link, linkArrived() checks the reply and
 * composes the picture, deliver() posts it or turns to askToSave(), and saved() tells the outcome.
 * m_picture carries the result along the chain, so it must be set before deliver() runs. Replies
 * and answers come later, so each callback that can outlive the page checks a guarded pointer or
 * is tied to this object. A step that fails ends the chain, and the next start() begins afresh.
 */
#include "Common/SharePicture.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/AlertView.h"
#include "Kit/Image.h"
#include "Kit/PhotoAlbum.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/View.h"
#include "Network/X_Net.h"
#include "Platform/ShareLoginClient.h"

using SharePictureRules::Kind;

SharePicture::SharePicture(Kind kind, Kit::View *page)
    : QObject(page)
    , m_kind(kind)
    , m_page(page)
{
}

void SharePicture::start()
{
    if (isBusy())
        return;
    m_requesting.run([this](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool succ, bool) {
            // Comes before the reply is examined, so the action is finished on every early return
            // of linkArrived() too; otherwise isBusy() would stay true and block later taps.
            done();
            linkArrived(data, succ);
        };
        net->RequestData(101, { { QStringLiteral("addressAction"), QStringLiteral("get_share_url") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
    });
}

void SharePicture::linkArrived(const QVariant &reply, bool succ)
{
    const QVariantMap map = reply.toMap();
    const QString code = map.value(QStringLiteral("Code")).toString();
    // A reply without a code does not count as a refusal; it goes on to the succ test, where a
    // failed request ends without a toast.
    if (!code.isEmpty() && code != u"0000") {
        // The result page says why the services refused; the games stay silent.
        if (m_kind == Kind::GrabResult)
            Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
        return;
    }
    if (!succ)
        return;
    // Replies keep "&amp;" in their addresses: the QR code must carry the address itself.
    const QString link = ShareMethod::unescapedAddress(
        map.value(QStringLiteral("Data")).toMap().value(QStringLiteral("url")).toString().trimmed());
    if (link.isEmpty() || !m_page)
        return;
    // The whole screen, the result on it included.
    QWidget *screen = Kit::View::rootView();
    if (!screen)
        screen = m_page->window();
    const QImage shot = screen->grab().toImage();
    // The layout is chosen in points. The shot's own pixel size does not matter, because compose()
    // stretches it to its rectangle.
    const QSizeF size = Kit::Screen::bounds().size();
    const SharePictureRules::Layout layout = SharePictureRules::layoutFor(m_kind, size.height());
    const QImage banner = Kit::Image::named(layout.banner).toImage();
    m_picture = SharePictureRules::compose(layout, size, shot, banner, link);
    // compose() gives a null image for a link it cannot encode; picture() is then null as well, as
    // the earlier picture has been overwritten.
    if (m_picture.isNull())
        return;
    deliver();
}

void SharePicture::deliver()
{
    auto &client = Platform::ShareLoginClient::instance();
    if (client.isWeChatInstalled()) {
        Platform::ShareContent content;
        content.image = m_picture;
        // The client's answer is not shown: the timeline shows the post itself.
        client.share(Platform::SharePlatform::WechatTimeLine, content, this, [](int) { });
        return;
    }
    askToSave();
}

void SharePicture::askToSave()
{
    // Unset and empty differ: an unset title falls back to the default below, an empty one stops
    // here with the picture kept in m_picture.
    if (m_alertTitle && m_alertTitle->isEmpty())
        return;
    m_alert = new Kit::AlertView(m_alertTitle.value_or(QStringLiteral("提示")),
                                 QStringLiteral("您当前设备未安装“微信”，图片将保存相册，供您后续使用"), nullptr,
                                 QStringLiteral("取消"), { QStringLiteral("确定") });
    m_alert->setTag(AlertTag);
    QPointer<SharePicture> self(this);
    m_alert->clicked = [self](int index) {
        if (!self || index != 1)
            return;
        // Saving ends later than the tap, so the sharer is checked again when the result comes.
        Kit::PhotoAlbum::saveImage(self->m_picture, self, [self](const QString &error) {
            if (self)
                self->saved(error);
        });
    };
    m_alert->show();
}

void SharePicture::saved(const QString &error)
{
    // The result page saves without a report; the games tell how saving went.
    if (m_kind == Kind::GrabResult)
        return;
    // An empty error text means the save succeeded.
    Kit::Toast::show(error.isEmpty() ? QStringLiteral("保存成功") : QStringLiteral("保存失败"), 2.0);
}
