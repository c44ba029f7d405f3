/*
 * Lists the stored messages of kind 5 as order cards and opens an account page on a tap. The base
 * list gets its card kind from accountKind() at construction. Card and tap each parse the stored
 * record into an AccountMessage of their own, and the tap lets AccountInformRules turn the flag
 * into a page.
 */
#include "Messages/AccountInform.h"

#include "Activities/Lottery/MyEarnView.h"
#include "Activities/PlayEarn/HBListViewController.h"
#include "Cart/YHJViewController.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Screen.h"
#include "Messages/AccountInformRules.h"
#include "Messages/AccountMessage.h"
#include "Wallet/MyCase_DoughListView.h"
#include "Wallet/RevenueView.h"
#include "Wallet/SubsidyView.h"

namespace {

StoredMessageListView::Kind accountKind()
{
    // The card is made from the parsed fields, so the record goes through initMessage first.
    return StoredMessageListView::orderCardKind(5, QStringLiteral("accountinfo"), [](const MessageBaseInfo &record) {
        AccountMessage message;
        message.initMessage(record);
        return OrderMessageFromPush::fromMessage(message);
    });
}

} // namespace

AccountInform::AccountInform(const QRectF &frame, qint64 showType)
    : StoredMessageListView(frame, showType, accountKind())
{
}

void AccountInform::openMessage(const MessageBaseInfo &record)
{
    AccountMessage message;
    message.initMessage(record);
    const QRectF screen = Kit::Screen::bounds();
    Kit::View *root = ShareMethod::getRootView();
    using Page = AccountInformRules::Page;
    // Flag 9 opens the pocket-money list, while an unlisted flag such as 6 gives Page::Nothing and
    // the tap does nothing. A new Page value needs its own case here, or its messages open
    // nothing.
    switch (AccountInformRules::pageForFlag(message.flag)) {
    case Page::RedPackets:
        (new HBListViewController(screen, qint64(1)))->present(root);
        return;
    case Page::Coupons:
        (new YHJViewController(screen))->present(root);
        return;
    case Page::Subsidy:
        (new SubsidyView(screen, qint64(1)))->present(root);
        return;
    case Page::Revenue:
        (new RevenueView(screen, qint64(1)))->present(root);
        return;
    case Page::Prizes:
        (new MyEarnView(screen, qint64(1)))->present(root);
        return;
    case Page::PocketMoney:
        (new MyCase_DoughListView(screen, qint64(1)))->present(root);
        return;
    case Page::Nothing:
        return;
    }
}
