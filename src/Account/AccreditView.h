/*
 * Declares a page that is its own table data source, table delegate and alert delegate, so rows,
 * taps and alert buttons come back to one object. DataSource is the state they share:
 * loadDataFromNet replaces it and the table methods read it.
 */
#pragma once

#include "Account/Models/AccreditInfo.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TableView.h"

#include <QList>
#include <memory>

// "第三方账号授权": which outside accounts (WeChat, QQ, Weibo) are bound to the mall account, and
// the binding of one that is not.
class AccreditView : public ShareView,
                     public Kit::TableViewDataSource,
                     public Kit::TableViewDelegate,
                     public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    AccreditView(const QRectF &frame, qint64 showType);

    // Empty until the first good reply, so the table starts without rows; a failed reply leaves it
    // as it is.
    QList<std::shared_ptr<AccreditInfo>> DataSource;
    Kit::TableView *AVTableView = nullptr;
    int heightForRow = 80;

    // Marks the QQ download alert for clickedButtonAtIndex.
    static constexpr int QQAlertTag = 10010;
    static constexpr int WeChatAlertTag = 10016;

    void loadDataFromNet();
    void loginWithWeiXin();
    void loginWithQQ();
    void loginWithSina();
    // The switch of an unbound row.
    void goAuth(const std::shared_ptr<AccreditInfo> &info);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView,
                                   const Kit::IndexPath &indexPath) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

private:
    void bindWith(int platform);
    // Needs a completed login, because it reads the account that the login client holds for the
    // platform.
    void sendBinding(int platform);
};
