#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Wallet/Models/MyWalletModel.h"

namespace Kit {
class Button;
class Label;
} // namespace Kit

// 赠送账户: the gift balance, the usable withdrawal quota, what was used and received in total,
// the server's notice and "提现"; its rows open the quota packs and the gift statement.
class DonateAccountView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    DonateAccountView(const QRectF &frame, qint64 showType);

    void CreatUI();
    void GetdataFromNet();
    void GoDesit();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // Tags of a row's title and amount.
    static constexpr int TitleTag = 10086;
    static constexpr int AmountTag = 10000;

    Kit::TableView *TableView = nullptr;
    QList<MyWalletModel> DataSource;
    Kit::Label *BalanceLab = nullptr;
    Kit::Label *CanDepositLab = nullptr;
    Kit::Label *UseLab = nullptr;
    Kit::Label *AllLab = nullptr;
    Kit::Label *MessageLab = nullptr;
    Kit::Button *TXBtn = nullptr;
    Kit::View *FootView = nullptr;
    Kit::Button *backButton = nullptr;

private:
    void applyReply(const QVariantMap &reply);
    // The button 10 points under the notice, the footer 10 points under the button.
    void layoutFooter();
};
