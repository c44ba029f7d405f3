#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TableView.h"
#include "Wallet/DepositAccountViewDelegate.h"
#include "Wallet/Models/AcountsInfo.h"

#include <QPointer>

// 提现账户: the seller's bound withdrawal account (the last entry of the account base), or a
// placeholder row "未绑定" whose tap binds the seller's WeChat account. A tap on a bound
// account hands it to the delegate and closes the page.
class DepositAccountView : public ShareView,
                           public Kit::TableViewDataSource,
                           public Kit::TableViewDelegate,
                           public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    DepositAccountView(const QRectF &frame, qint64 showType);

    // Opens the page over the root view with the account base and, optionally, a delegate.
    static DepositAccountView *openWith(const std::shared_ptr<AcountsInfo> &info,
                                        DepositAccountViewDelegate *delegate = nullptr);

    void setAcountsInfo(const std::shared_ptr<AcountsInfo> &info) { acountsInfo = info; }
    // The delegate must outlive the page or be a QObject; a gone delegate gets nothing.
    void setDelegate(DepositAccountViewDelegate *d);
    // Fills the row from the account base.
    void loadAndRefreshData() override;
    void loginWithWeiXin();
    void ViewBack();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    // The rows shown (one account).
    acountInfoList rows;
    std::shared_ptr<AcountsInfo> acountsInfo;
    Kit::TableView *DATableView = nullptr;

    static constexpr int ImageTag = 4200;
    static constexpr int TitleTag = 4201;
    static constexpr int NameTag = 4202;

private:
    void sendBinding(const OneAction::Done &done);

    // Whether the row's account came with a name: an empty one reads "未绑定", a missing one
    // shows nothing.
    bool m_rowHasName = true;
    DepositAccountViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    // The WeChat login and its binding request, one at a time.
    OneAction m_binding;
};
