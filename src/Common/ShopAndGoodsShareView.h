#pragma once

#include "Common/SharePanelRules.h"
#include "Kit/View.h"

#include <QHash>
#include <functional>

namespace Kit {
class Button;
class ImageView;
} // namespace Kit

// The share panel for goods, shops and invitations: a grey sheet of target buttons (WeChat
// chats and timeline, QQ, Qzone, Weibo, SMS, copy, save the QR code) that the opening page
// places, fills with a title, a text, an image address and a link, and moves in and out (the
// panel calls HideShareViewBlock on every tap). Finished shares of shops (type 1) and
// invitations (type 2) and of share tasks are reported to the services once the share client
// says the share succeeded.
//
//     auto *panel = new ShopAndGoodsShareView(QRectF(0, screenH + 230, screenW, 230));
//     panel->url = link; panel->title = ...; panel->Name = ...; panel->IMGUrl = ...;
//     panel->HideShareViewBlock = [this](Kit::Button *) { ShareHide(); };
//     addSubview(panel);
class ShopAndGoodsShareView : public Kit::View
{
    Q_OBJECT

public:
    using Target = SharePanelRules::Target;
    using Variant = SharePanelRules::Variant;

    // The full panel without a QR image.
    explicit ShopAndGoodsShareView(const QRectF &frame);
    // type 0: the full panel with the QR image of the link; any other type: the compact panel.
    ShopAndGoodsShareView(const QRectF &frame, const QString &qrUrl, int type);
    // The share-only panel; the number becomes `type`.
    ShopAndGoodsShareView(const QRectF &frame, int type);
    // The task panel of a share task (the model is not used; the page sets the texts).
    ShopAndGoodsShareView(const QRectF &frame, const QVariant &model, const QVariant &shareId);

    QString url;
    QString IMGUrl;
    QString Name;
    QString title;
    QString PathIMG;
    bool FromShop = false;
    // 1 shop share, 2 invitation share: reported after a successful share; others: no report.
    int type = 0;
    std::function<void(Kit::Button *tapped)> HideShareViewBlock;
    // Image names of the buttons shown, in order.
    QStringList dataArray;
    Kit::ImageView *ERIMGView = nullptr;
    bool IsFromDaChuangGuan = false;
    bool ShareTask = false;
    QVariant share_id;

    Variant variant() const { return m_variant; }
    QList<Target> targets() const { return m_targets; }
    Kit::Button *buttonForTarget(Target target) const;

    bool CheckSinaWeiBoIsInstall() const;

    void ShareToWXSession();
    void ShareToWXTimeLine();
    void ShareToQQChat();
    void ShareToQQZone();
    void ShareToSina();
    void showSMSPicker();
    void CopyLink();
    void SaveQRCode();
    // The reports: success (shop and invitation shares), compact (challenge pages), task.
    void QDD();
    void ShareQdd();
    void TaskReport();

    // Button handlers: every variant but the compact one / the compact one.
    void ShareClick(Kit::Button *button);
    void FromDaChuangGuan(Kit::Button *button);

private:
    void build(Variant variant, const QString &qrUrl, bool withQR);
    void perform(Target target);
    void shareWithClient(Target target);
    static void sendReport(int requestType, const QVariantMap &params);

    Variant m_variant = Variant::Full;
    QList<Target> m_targets;
    QHash<Kit::Button *, Target> m_buttonTargets;
};
