#pragma once

#include "Checkout/MySubmitOrderAmounts.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "PhoneTopUp/ConfirmPhoneFreeAmounts.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

namespace Kit {
class Button;
class Label;
class Switch;
}

// The confirmation of a phone top-up: the number and carrier under a warning, the face value,
// up to four deductions (coupon, balance, pocket money, gold tickets), the amount left to pay,
// and "确认", which makes the order and opens its cashier, or its result when nothing is left.
// One confirmation makes one order: a second "确认" opens that order's page again.
class ConfirmPhoneFreeView : public ShareView,
                             public Kit::TableViewDataSource,
                             public Kit::TableViewDelegate,
                             public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    ConfirmPhoneFreeView(const QRectF &frame, qint64 showType, const QVariantMap &dataDict);

    void GetAccountInfo();
    void GoCupons();
    void GoGoldTicket();
    void SwithAction(int tag, bool on);
    void HideKeyBoard();
    void Sumbmit();

    int numberOfSectionsInTableView(Kit::TableView *) override { return 2; }
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *, int) override { return 2.5; }
    double heightForFooterInSection(Kit::TableView *, int) override { return 2.5; }
    // The gold-ticket row's arrow and the rest of the row open the chooser as its text does.
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;

    const QVariantMap dataDict;
    ConfirmPhoneFreeAmounts Amounts;
    // The chosen tickets in the order chosen, and the chooser's ticks.
    QList<MySubmitOrderAmounts::GoldTicket> GoldTicketModelArr;
    QVariantList GoldSelectArr;

    Kit::TableView *mainTableView = nullptr;
    Kit::Label *PayPriceLab = nullptr;
    Kit::Button *SubmitBtn = nullptr;
    QPointer<Kit::TextField> cuFiled;
    // The controls of the rows as last drawn.
    QPointer<Kit::Button> couponButton;
    QPointer<Kit::Label> balanceLabel;
    QPointer<Kit::Switch> balanceSwitch;
    QPointer<Kit::TextField> balanceField;
    QPointer<Kit::Label> pocketLabel;
    QPointer<Kit::Switch> pocketSwitch;
    QPointer<Kit::TextField> pocketField;
    QPointer<Kit::Label> goldCountLabel;
    QPointer<Kit::Button> goldButton;
    // Replies that came back (a test's marker).
    int accountLoads = 0;
    int submitLoads = 0;
    bool isSubmitting() const { return m_submitting.isRunning(); }
    bool hasOrder() const { return m_created; }

    // The value text of a summary row (section 1).
    QString summaryText(int row) const;

private:
    void createUI();
    void createTableView();
    void fillPayWay(Kit::TableViewCell *cell, int row, double width);
    void reload();
    void takeGoldTickets(const QList<MySubmitOrderAmounts::GoldTicket> &tickets, const QVariantList &selection);
    void openFollowing();

    OneAction m_submitting;
    bool m_created = false;
    bool m_createdPaid = false;
    QVariantMap m_createdData;
};
