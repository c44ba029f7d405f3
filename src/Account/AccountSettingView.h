#pragma once

#include "Common/PassImageDelegate.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QPixmap>
#include <QStringList>

namespace Kit {
class ImageView;
class Label;
class View;
} // namespace Kit

// "个人中心", the account settings: the profile row (avatar, name, certification badge, level
// strip and the QR code of the seller's link), the system id, and the entries for nickname,
// phone, outside accounts, password, addresses, activity certification and, by seller type,
// merchant or promoter certification. It changes the avatar itself: pick a photo, crop it
// square, upload it (request 37), then "UpdateIconSuccess" tells the personal centre.
class AccountSettingView : public ShareView,
                           public Kit::TableViewDataSource,
                           public Kit::TableViewDelegate,
                           public PassImageDelegate
{
    Q_OBJECT

public:
    AccountSettingView(const QRectF &frame, qint64 showType);

    // The page's own back: out to the right and removed.
    void ViewBack();
    void ChageIcon();
    void GoMyErWeiMa();
    // A new level strip view (100 x 30) for the profile row.
    Kit::View *GetLevel();
    void nickChanged(const QVariantMap &userInfo);

    // Loaders.
    void GetSellUrl();
    void SeeShop();
    void GetTuiGuangStats();
    void GetShopInfo();
    void GetSpringStats();
    void GetSpringIsRenZhen();

    // The avatar flow: a picked photo goes to the crop screen, its square comes back here.
    void passImage(const QPixmap &image) override;
    // Sends a cropped avatar (JPEG at quality 0.4 as Base64) with request 37.
    void uploadAvatar(const QPixmap &image);

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView,
                                   const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView,
                                 const Kit::IndexPath &indexPath) override;

    // The picture drawn at factor times its size (nothing for a factor of 0 or less).
    static QPixmap scaleImage(const QPixmap &image, double scale);
    // The text percent-encoded in UTF-8, URL delimiters, space, quotes, angle brackets, percent,
    // braces, bar, backslash, caret, tilde and backquote included.
    static QString encodeURL(const QString &text);

    // Runs what selecting the row of this title does.
    void selectRow(const QString &title);
    // The value shown right of a row ("系统ID", "昵称", ...).
    QString valueForRow(const QString &title);

    Kit::TableView *ASTableView = nullptr;
    QList<QStringList> DataSource;
    QString SellerUrl;
    bool IsRenZhen = false;
    // The profile row's views of the last redraw.
    QPointer<Kit::ImageView> avatarView;
    QPointer<Kit::ImageView> qrView;
    QPointer<Kit::View> badgeView;
    QPointer<Kit::View> levelHolder;

private:
    void reload();
    Kit::TableViewCell *profileCell(Kit::TableView *tableView);
    void openRecordPage(bool promoter);

    bool m_grown = false;
    QString m_certificationText = QStringLiteral("未认证");
};
