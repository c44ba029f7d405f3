#include "Bounty/Publish/MoneyRewardPayResultView.h"

#include "Bounty/Publish/BountyPayResultRules.h"
#include "Bounty/Publish/MoneyRewardPayView.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"

namespace {

const QColor resultAccent(255, 61, 0);
const QColor resultLightGrey(200, 200, 200);

Kit::Button *resultButton(QWidget *page, const QString &title, double top, double height, const QColor &background)
{
    const double W = Kit::Screen::width();
    auto *button = new Kit::Button(QRectF(W / 4, top, W / 2, height), page);
    button->setBackgroundColor(background);
    button->setCornerRadius(3);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Kit::systemFont(12));
    return button;
}

} // namespace

MoneyRewardPayResultView::MoneyRewardPayResultView(const QRectF &frame, Money money, int state, int payType,
                                                   const QVariant &orderNo)
    : ShareView(frame, 1)
    , PayType(payType)
    , PayState(state)
    , AllPrice(money)
    , OrderNo(orderNo)
{
    setBackgroundColor(QColor(240, 240, 240));
    CreatUI();
}

bool MoneyRewardPayResultView::IsPay() const
{
    return BountyPayResultRules::isPay(PayType, PayState);
}

QString MoneyRewardPayResultView::GetPayState() const
{
    return BountyPayResultRules::stateText(PayType, PayState);
}

void MoneyRewardPayResultView::CreatUI()
{
    const double W = Kit::Screen::width();
    const bool paid = IsPay();
    auto *card = new Kit::View(QRectF(0, 60, W, 100), this);
    card->setBackgroundColor(Qt::white);
    auto *icon = new Kit::ImageView(QRectF((W - 40) / 2, 15, 40, 40), card);
    icon->setImageNamed(paid ? QStringLiteral("order_ok_big_icon") : QStringLiteral("order_error_big_icon"));
    icon->setObjectName(paid ? QStringLiteral("order_ok_big_icon") : QStringLiteral("order_error_big_icon"));
    stateLabel = new Kit::Label(QRectF(10, 75, W - 20, 40), card);
    stateLabel->setFont(Kit::systemFont(15));
    stateLabel->setTextColor(QColor(116, 116, 116));
    stateLabel->setTextAlignment(Qt::AlignCenter);
    stateLabel->setNumberOfLines(0);
    stateLabel->setText(GetPayState());
    amountLabel = new Kit::Label(QRectF(10, stateLabel->frame().bottom() + 10, W - 20, 24), card);
    amountLabel->setFont(Kit::systemFont(15));
    amountLabel->setTextColor(QColor(116, 116, 116));
    amountLabel->setTextAlignment(Qt::AlignCenter);
    amountLabel->setAttributedText(ShareMethod::SetStrColorWithKeyWord(BountyPayResultRules::amountFigure(AllPrice),
                                                                       BountyPayResultRules::amountText(AllPrice), resultAccent,
                                                                       Kit::systemFont(20)));
    card->setFrame(QRectF(0, 60, W, amountLabel->frame().bottom() + 20));

    double top = card->frame().bottom() + 20;
    showButton = resultButton(this, QStringLiteral("查看任务"), top, 30, resultLightGrey);
    showButton->addTarget(this, [this] { ShowOrder(); });
    top += 30 + 20;
    homeButton = resultButton(this, QStringLiteral("返回赏金任务首页"), top, paid ? 50 : 30, paid ? resultAccent : resultLightGrey);
    homeButton->addTarget(this, [this] { GoBack(); });
    top += homeButton->frame().height() + 20;
    if (!paid) {
        payButton = resultButton(this, QStringLiteral("继续支付"), top, 30, resultAccent);
        payButton->addTarget(this, [this] { PayNow(); });
    }
}

void MoneyRewardPayResultView::ShowOrder()
{
    const auto task = PublishDraft::ensure();
    const auto recorded = BountyPayResultRules::recordedAfter(IsPay());
    task->task_state = recorded.taskState;
    task->pay_status = recorded.payStatus;
    const bool fromList = task->IsFromList.toString() == u"1";
    ShareView::open<MoneyRewardSubmitStepThree>(Kit::Screen::bounds(), !fromList);
}

void MoneyRewardPayResultView::GoBack()
{
    PublishDraft::closeAllPublishingPages();
    Singleton::shareInstance()->MoneyRewardAddModel.reset();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("TaskRewardListRefresh"));
}

void MoneyRewardPayResultView::PayNow()
{
    ShareView::open<MoneyRewardPayView>(Kit::Screen::bounds(), 1, OrderNo, AllPrice);
}
