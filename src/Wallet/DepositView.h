#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TableView.h"
#include "Wallet/DepositRules.h"

#include <optional>

namespace Kit {
class Button;
class Label;
class ScrollView;
} // namespace Kit

// 提现: how much the seller can withdraw and what it is made of, the gift account's quota to
// add, the amounts being and already withdrawn, and the way on: the real-name state, the
// accounts, the records, and the withdraw button that leads to the code withdrawal (account
// base set up) or to the real-name page.
class DepositView : public ShareView,
                    public Kit::TableViewDataSource,
                    public Kit::TableViewDelegate,
                    public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    DepositView(const QRectF &frame, qint64 showType);

    void GetDataFromNet();
    void BtnClicked();
    void SelectGive();
    void ViewDown();
    void ViewUp();
    void Click1();
    void ViewBack();
    void setIsNoFromMine(bool on) { isNoFromMine = on; }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    // The amounts and gates.
    DepositRules rules;
    bool isNoFromMine = false;
    QVariantList DataSource;

    Kit::ScrollView *MainScrollView = nullptr;
    Kit::View *Can_View = nullptr;
    Kit::Label *label2 = nullptr;
    Kit::View *DownView = nullptr;
    Kit::View *Use_View = nullptr;
    Kit::Label *Can_useYY = nullptr;
    Kit::Label *Can_useBT = nullptr;
    Kit::Label *Can_UseCase_DoughLab = nullptr;
    Kit::Label *Can_useHB = nullptr;
    Kit::View *GiveView = nullptr;
    Kit::Button *SelectBtn = nullptr;
    Kit::Label *Balancelab = nullptr;
    Kit::Label *Can_Use_GiveLab = nullptr;
    Kit::Label *Balance_GiveLab = nullptr;
    Kit::Label *Give_MessageLab = nullptr;
    Kit::Label *l4 = nullptr;
    Kit::TableView *MTableView = nullptr;
    Kit::Button *TXBtn = nullptr;
    // The real-name state shown on row 0.
    QString authStateText;

private:
    void build();
    void layoutBelowPanel();
    void applyOverview(const DepositRules::Overview &overview);
    void showAmount();
    void requestAuthState(bool tapped);
    void sendAuthState(bool tapped, std::optional<OneAction::Done> done);
    // The withdrawal button, the accounts row and the real-name row: one page opened at a time.
    OneAction m_opening;
    void openAttestation(const std::shared_ptr<class AcountsInfo> &info);
};
