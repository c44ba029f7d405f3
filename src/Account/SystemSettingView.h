#pragma once

#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/Label.h"
#include "Kit/Switch.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <functional>

namespace Kit {
class Button;
}

// The system settings of the personal centre: the sign-in reminder switch, push settings, the
// cache and message clearing, help, suggestions, rating, customer service, about, and the
// log-out to the login page (the guest comes back when that page is left without a login).
// Opened full screen with show type 1; ReloginBlock(1) runs after a login that follows the
// log-out.
class SystemSettingView : public ShareView,
                          public Kit::TableViewDataSource,
                          public Kit::TableViewDelegate,
                          public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    SystemSettingView(const QRectF &frame, qint64 showType);

    Kit::TableView *SSTableView = nullptr;
    QPointer<Kit::Label> CacheLab;
    std::function<void(int)> ReloginBlock;

    static constexpr int CacheAlertTag = 1;
    static constexpr int MessageAlertTag = 2;
    // The tag of the cart tab's page, which the log-out drops from the root view.
    static constexpr int CartPageTag = 1000004;

    Kit::Button *logoutButton() const { return m_logout; }
    Kit::Switch *reminderSwitch() const { return m_switch; }

    // The reminder switch: stores "QDStats" 1 or 0.
    void switchAction(Kit::Switch *sender);
    // The log-out.
    void BtnClicked();
    // The guest login after a log-out that ended without a login. Outlives the page.
    static void BackReLogin();
    static void baiChuanLogin();
    // The end of cache clearing: the label and the toast (failure when entries were left).
    void clearCachSuccess(bool cleared);
    static qint64 fileSizeAtPath(const QString &path);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView,
                                 const Kit::IndexPath &indexPath) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

private:
    void showCacheSize();
    void clearCache();
    void clearMessages();
    void openPage(ShareView *page);
    void ask(const QString &message, int tag);

    QPointer<Kit::Switch> m_switch;
    Kit::Button *m_logout = nullptr;
};
