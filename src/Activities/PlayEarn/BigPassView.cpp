/*
 * Shows one stage of the challenge and carries out the user's choice on it. The constructor builds
 * header, text areas, bottom bar and hidden share panel from the model, then a request fills in
 * the two texts and moves the areas to fit. A bar button either leaves for another page, opens the
 * share panel, lays a card or opens a dialog. State changes go to the server through sendState,
 * and closeAfterChange then tells the list to reload and removes the page. Giving up or stopping
 * takes two steps: state 9 first, then state 4 for the payout.
 */
#include "Activities/PlayEarn/BigPassView.h"

#include "Activities/PlayEarn/BigPassList.h"
#include "Activities/PlayEarn/BigPassStageRules.h"
#include "Common/Community/ShareMethod.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/QDDView.h"
#include "Wallet/DepositView.h"

#include <QFontMetricsF>

namespace {

const QColor stageRed(255, 61, 0);
const QColor stageGrey(240, 240, 240);
constexpr double stageBarHeight = 40;

Kit::Label *stagePageLabel(Kit::View *parent, const QRectF &frame, const QFont &font, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

// Shows the server's own reason for a refusal; a reply without a message stays silent.
void showStageRefusal(const QVariantMap &reply)
{
    const QString message = reply.value(QStringLiteral("Message")).toString();
    if (!message.isEmpty())
        Kit::Toast::show(message);
}

} // namespace

// A null model is replaced by an empty one, so the code below can read info without a check. The
// base class is written with leading colons because the member ShareView hides the class of the
// same name.
BigPassView::BigPassView(const QRectF &frame, const std::shared_ptr<BigPassListModel> &model, const QString &TimeStr,
                         const QString &amount, const QString &Give_Amount, const QVariant &canTake,
                         const QString &willGet)
    : ::ShareView(frame, 1)
    , info(model ? model : std::make_shared<BigPassListModel>())
    , EndTimeStr(TimeStr)
    , Amount(amount)
    , Give_amount(Give_Amount)
    , Is_canTake(canTake)
    , willGet_Amount(willGet)
{
    const double W = this->frame().width();
    const double H = this->frame().height();
    setTitleName(QStringLiteral("闯关介绍"));
    auto *back = new Kit::Button(QRectF(5, 5, 30, 30), topImageView);
    back->setImage(QStringLiteral("ic_menu_back"));
    back->addTarget(this, [this] { ViewBack(); });

    // Worked out before the scroll view, whose height depends on it: a shown bar takes 40 more
    // from the page, the same as stageBarHeight.
    const BigPassStageRules::Bar bottom = BigPassStageRules::bar(info->state, info->type_id, info->IsShow, Is_canTake);
    const double top = topImageView->frame().bottom();
    MainScrollView = new Kit::ScrollView(QRectF(0, top, W, H - (bottom.shown ? 100 : 60)));
    MainScrollView->setBackgroundColor(stageGrey);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    addSubview(MainScrollView);
    buildHeader(0);
    buildBar();

    // Parked one panel height below the bottom edge, out of sight until ShareNow slides it in.
    ShareView = new ::ShopAndGoodsShareView(QRectF(0, H + SharePanelSlide::kPanelHeight, W, SharePanelSlide::kPanelHeight),
                                            QString(), 1);
    // The panel's callback holds a guarded pointer, so a call that comes after the page is gone
    // does nothing.
    QPointer<BigPassView> self(this);
    ShareView->HideShareViewBlock = [self](Kit::Button *) {
        if (self)
            self->HideShareView();
    };
    addSubview(ShareView);
    // Last, because the reply writes into labels and views that buildHeader has created.
    GetDataFromNet();
}

void BigPassView::buildHeader(double top)
{
    const double W = frame().width();
    const BigPassStageRules::StateView look = BigPassStageRules::stateView(info->state);
    auto *card = new Kit::View(QRectF(0, top, W, 100), MainScrollView);
    card->setBackgroundColor(Qt::white);
    auto *icon = new Kit::ImageView(QRectF(10, 10, 80, 80), card);
    icon->setImageNamed(info->imgurl);
    const QFont nameFont = Kit::boldSystemFont(16);
    // The name is measured so that the progress count can follow right behind it. The 2 extra
    // points keep rounding from cutting off the last character.
    const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(info->detal_name) + 2;
    auto *name = stagePageLabel(card, QRectF(100, 10, nameWidth, 20), nameFont, Qt::black);
    name->setText(info->detal_name);
    auto *progress = stagePageLabel(card, QRectF(100 + nameWidth + 6, 10, 60, 20), Kit::systemFont(14), stageRed);
    progress->setText(QStringLiteral("%1/%2").arg(info->finishedcount.toString(), info->totalcount.toString()));
    StageLab = stagePageLabel(card, QRectF(100, 34, W - 200, 18), Kit::systemFont(12), Qt::darkGray);
    StageLab->setText(BigPassStageRules::stageLabel(info->type_id));
    TimeRemain = stagePageLabel(card, QRectF(W - 110, 34, 100, 22), Kit::systemFont(12), Qt::darkGray);
    TimeRemain->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Needs TimeRemain to exist. The text is set even for states that hide the label, such as 6
    // and 9.
    GetTimeLab();
    TimeRemain->setHidden(!look.daysShown);
    auto *reward = stagePageLabel(card, QRectF(100, 66, 40, 20), Kit::systemFont(12), Qt::darkGray);
    reward->setText(QStringLiteral("奖励:"));
    auto *note = new Kit::ImageView(QRectF(140, 68, 16, 16), card);
    note->setImageNamed(QStringLiteral("dcg_chaopiao"));
    auto *money = stagePageLabel(card, QRectF(160, 64, 140, 24), Kit::boldSystemFont(16), stageRed);
    Kit::AttributedText cash;
    cash.append(QStringLiteral("￥%1").arg(BigPassStageRules::wholeYuan(info->amount)), Kit::boldSystemFont(16), stageRed);
    cash.append(QStringLiteral("现金"), Kit::systemFont(12), Qt::black);
    money->setAttributedText(cash);
    StatusLab = stagePageLabel(card, QRectF(W - 80, 64, 70, 24), Kit::boldSystemFont(12), Qt::white);
    StatusLab->setTextAlignment(Qt::AlignCenter);
    StatusLab->setText(look.badge);
    StatusLab->setBackgroundColor(look.badgeOrange ? QColor(255, 140, 0) : QColor(200, 200, 200));
    StatusLab->setCornerRadius(4);
    // Hidden when there is no badge text; otherwise an empty grey block would stay on the card.
    StatusLab->setHidden(look.badge.isEmpty());

    Info1 = stagePageLabel(MainScrollView, QRectF(10, top + 105, W - 20, 25), Kit::boldSystemFont(14), Qt::black);
    Info1->setText(QStringLiteral("任务说明"));
    // The heights from here down are placeholders. GetDataFromNet sets new frames once it knows
    // how tall the texts are.
    TaskInfoView = new Kit::View(QRectF(0, top + 130, W, 40), MainScrollView);
    TaskInfoView->setBackgroundColor(Qt::white);
    TaskInfoLab = stagePageLabel(TaskInfoView, QRectF(30, 10, W - 60, 20), Kit::systemFont(12), Qt::darkGray);
    TaskInfoLab->setNumberOfLines(0);
    StampIMG = new Kit::ImageView(QRectF(W - 56.4, 0, 46.4, 40), TaskInfoView);
    StampIMG->setImageNamed(look.stamp);
    StampIMG->setHidden(look.stamp.isEmpty());
    Info2 = stagePageLabel(MainScrollView, QRectF(10, top + 175, W - 20, 25), Kit::boldSystemFont(14), Qt::black);
    Info2->setText(QStringLiteral("任务攻略"));
    RuleView = new Kit::View(QRectF(0, top + 200, W, 40), MainScrollView);
    RuleView->setBackgroundColor(Qt::white);
    RulesLab = stagePageLabel(RuleView, QRectF(0, 10, W, 20), Kit::systemFont(12), Qt::darkGray);
    RulesLab->setNumberOfLines(0);
    MainScrollView->setContentSize(QSizeF(W, top + 250));
}

void BigPassView::buildBar()
{
    const double W = frame().width();
    const double H = frame().height();
    // The same four inputs as in the constructor, so the space kept free there and the bar built
    // here agree.
    const BigPassStageRules::Bar b = BigPassStageRules::bar(info->state, info->type_id, info->IsShow, Is_canTake);
    GiveUpBtn = new Kit::Button(QRectF(0, H - stageBarHeight, W / 4, stageBarHeight), this);
    GiveUpBtn->setBackgroundColor(QColor(220, 220, 220));
    GiveUpBtn->setTitleColor(Qt::black);
    GiveUpBtn->titleLabel()->setFont(Kit::boldSystemFont(18));
    NextBtn = new Kit::Button(QRectF(W / 4, H - stageBarHeight, W * 3 / 4, stageBarHeight), this);
    NextBtn->setBackgroundColor(stageRed);
    NextBtn->setTitleColor(Qt::white);
    NextBtn->titleLabel()->setFont(Kit::boldSystemFont(18));
    GiveUpBtn->setHidden(!b.shown || b.leftHidden);
    NextBtn->setHidden(!b.shown);
    // With the left button hidden, the right one moves to the edge and fills the row in place of
    // three quarters of it.
    if (b.rightFull)
        NextBtn->setFrame(QRectF(0, H - stageBarHeight, W, stageBarHeight));
    GiveUpBtn->setTitle(b.left);
    NextBtn->setTitle(b.right);
    // Turns an Act into the method behind it. The targets below keep their own copy of this
    // lambda, as they run long after buildBar has returned.
    const auto run = [this](BigPassStageRules::Act act) {
        switch (act) {
        case BigPassStageRules::Act::None: return;
        case BigPassStageRules::Act::Go: GoView(); return;
        case BigPassStageRules::Act::Skip: Skip(); return;
        case BigPassStageRules::Act::GetMoney: GetMoney(); return;
        case BigPassStageRules::Act::GiveUp: GiveUp(); return;
        case BigPassStageRules::Act::NoGo: NoGo(); return;
        case BigPassStageRules::Act::Next: GoNetxt(); return;
        case BigPassStageRules::Act::AllSuccess: AllSuccess(); return;
        }
    };
    // A button whose act is None gets no target, so a tap on a bare button has no effect.
    if (b.leftAct != BigPassStageRules::Act::None)
        GiveUpBtn->addTarget(this, [run, act = b.leftAct] { run(act); });
    if (b.rightAct != BigPassStageRules::Act::None)
        NextBtn->addTarget(this, [run, act = b.rightAct] { run(act); });
}

QSizeF BigPassView::sizeWithString(const QString &text, const QFont &font, double width, double height)
{
    const QFontMetricsF metrics(font);
    // Word wrapping makes the rectangle grow downwards within the given width. The result is
    // capped at the given height, so a text longer than that limit is reported as the limit.
    const QRectF rect = metrics.boundingRect(QRectF(0, 0, width, height), Qt::TextWordWrap, text);
    return QSizeF(rect.width(), qMin(rect.height(), height));
}

void BigPassView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariant body = data.toMap().value(QStringLiteral("Data"));
        // Without a map under "Data" the page keeps its placeholder layout and empty texts.
        if (body.typeId() != QMetaType::QVariantMap)
            return;
        const double W = frame().width();
        const QVariantMap texts = body.toMap();
        const QString desc = texts.value(QStringLiteral("desc")).toString();
        const QString guides = texts.value(QStringLiteral("guides")).toString();
        TaskInfoLab->setText(desc);
        RulesLab->setText(guides);
        // Measured with the same font and width as the label: 30 points are left free on both
        // sides here, none for the guide below.
        const double h1 = sizeWithString(desc, Kit::systemFont(12), W - 60, 8000).height();
        const double h2 = sizeWithString(guides, Kit::systemFont(12), W, 8000).height();
        // The order runs from top to bottom, since each area is placed from the frame just set
        // above it. With h1 at 60, the description spans 130 to 230, the second heading 235 to
        // 260, and the guide starts at 260.
        TaskInfoView->setFrame(QRectF(0, TaskInfoView->frame().y(), W, h1 + 40));
        TaskInfoLab->setFrame(QRectF(30, 10, W - 60, h1 + 20));
        Info2->setFrame(QRectF(10, TaskInfoView->frame().bottom() + 5, W - 20, 25));
        RuleView->setFrame(QRectF(0, Info2->frame().bottom(), W, h2 + 40));
        RulesLab->setFrame(QRectF(0, 10, W, h2 + 20));
        MainScrollView->setContentSize(QSizeF(W, (h1 + 40) + 170 + h2));
    };
    // Asks for the texts by rulesType and not by the plain type, because stage 6 is looked up by
    // its number.
    net->RequestData(132, { { QStringLiteral("ActivityAction"), QStringLiteral("seller_getrule_largeentries") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("type_id"), BigPassStageRules::rulesType(*info) } });
}

void BigPassView::GetTimeLab()
{
    const int days = BigPassStageRules::daysLeft(EndTimeStr, Kit::Clock::msecsSinceEpoch() / 1000);
    const QString text = BigPassStageRules::daysText(days);
    // Picks the day number out of the finished text by its digits and sets it in larger red type.
    TimeRemain->setAttributedText(ShareMethod::SetStrColorWithKeyWord(QString::number(days), text, Qt::red,
                                                                      Kit::systemFont(18)));
}

// Leaving by the back button also makes the list reload, even if nothing was changed here.
void BigPassView::ViewBack()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshBigPassView"));
    back();
}

// The notice goes out before the page is removed. Callers do nothing after this, so it must stay
// the last step of a reply handler.
void BigPassView::closeAfterChange()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshBigPassView"));
    removeFromSuperview();
}

// Sends one state change: 2 goes on, 3 draws, 4 pays out, 5 skips and 9 gives up. The callback
// runs on success, refusal and failure alike, so callers can release locks or close the page
// there.
void BigPassView::sendState(int state, std::function<void(bool, const QVariantMap &)> done)
{
    auto *net = new X_Net(this);
    net->completion = [done](const QVariant &data, bool succ, bool) {
        const QVariantMap reply = data.toMap();
        // Acceptance needs both a successful request and the code "0000". A refusal is shown here,
        // so callers need not; a failed request shows nothing from here.
        const bool accepted = succ && reply.value(QStringLiteral("Code")).toString() == u"0000";
        if (!accepted && succ)
            showStageRefusal(reply);
        done(accepted, reply);
    };
    net->RequestData(130, { { QStringLiteral("ActivityAction"), QStringLiteral("seller_dostate_largeentries") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("state"), state } });
}

void BigPassView::GoView()
{
    switch (BigPassStageRules::goTarget(info->type_id)) {
    case BigPassStageRules::Go::Withdrawal: GoTX(); return;
    case BigPassStageRules::Go::Partner: GoQdd(); return;
    case BigPassStageRules::Go::Home: GoChooseGoods(); return;
    case BigPassStageRules::Go::Share: ShareNow(); return;
    case BigPassStageRules::Go::Nothing: return;
    }
}

// Takes the open stage pages and challenge lists off the root, so that the page opened next is not
// covered by them. Without a root nothing is removed, not even this page.
void BigPassView::leaveChallenge()
{
    Kit::View *root = ShareMethod::getRootView();
    if (!root)
        return;
    // A copy: each removal takes its page out of the root's children at once.
    const QObjectList pages = root->children();
    for (QObject *child : pages) {
        auto *view = qobject_cast<Kit::View *>(child);
        // This page is passed over in the loop and removed last, once the loop no longer needs it.
        if (view && view != this && (qobject_cast<BigPassView *>(view) || qobject_cast<BigPassList *>(view)))
            view->removeFromSuperview();
    }
    removeFromSuperview();
}

void BigPassView::GoTX()
{
    // Comes first in the three methods that leave. What follows in them uses no member of this
    // page, and it should stay that way, as the page has already been removed.
    leaveChallenge();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("mineView"));
    ::ShareView::open<DepositView>(Kit::Screen::bounds(), qint64(1));
}

void BigPassView::GoQdd()
{
    leaveChallenge();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("mineView"));
    auto *page = new QDDView(Kit::Screen::bounds(), 1);
    page->setIsfromDaChuangGuan(false);
    page->present();
}

void BigPassView::GoChooseGoods()
{
    leaveChallenge();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("chooseView"));
}

void BigPassView::ShareNow()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        // A failed request without a body is dropped quietly. One that does carry a body goes on
        // to the code check.
        if (!succ && data.toMap().isEmpty())
            return;
        const QVariantMap reply = data.toMap();
        const QString code = reply.value(QStringLiteral("Code")).toString();
        if (code != u"0000") {
            // Another code is itself shown as the message; an empty one ends the attempt without a
            // word.
            if (!code.isEmpty())
                Kit::Toast::show(code);
            return;
        }
        const QVariantMap share = reply.value(QStringLiteral("Data")).toMap();
        ShareView->url = share.value(QStringLiteral("url")).toString();
        ShareView->IMGUrl = share.value(QStringLiteral("logo")).toString();
        ShareView->Name = share.value(QStringLiteral("txt")).toString();
        ShareView->title = share.value(QStringLiteral("title")).toString();
        ShareView->type = 1;
        // Brings the panel in front of views that were added to the page after it.
        ShareView->raise();
        // The earlier mask is handed in and the returned one kept, because HideShareView needs it
        // to take the mask away. The mask area ends where the panel begins.
        ShareMaskView = SharePanelSlide::show(ShareView, this,
                                              QRectF(0, 0, frame().width(), frame().height() - SharePanelSlide::kPanelHeight),
                                              this, [this] { HideShareView(); }, ShareMaskView);
    };
    net->RequestData(101, { { QStringLiteral("addressAction"), QStringLiteral("get_share_url") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void BigPassView::HideShareView()
{
    SharePanelSlide::hide(ShareView, ShareMaskView, SharePanelSlide::MaskRemoval::AfterSlide);
}

void BigPassView::layCard(bool skip)
{
    // Clears an earlier card first, so at most one is on the page.
    removeCard();
    const double W = frame().width();
    const double H = frame().height();
    MaskView = new Kit::View(QRectF(0, 0, W, H), this);
    // A light veil: the card on it keeps its own colours.
    MaskView->setBackgroundColor(QColor(153, 153, 153, 204));
    // Centred, half the page wide and with sides of 2 to 3. On a page of 400 by 800 the card is
    // 200 by 300 at (100, 250).
    ShowIMG = new Kit::Button(QRectF((W - W / 2) / 2, (H - 0.75 * W) / 2, W / 2, 0.75 * W), MaskView);
    ShowIMG->setBackgroundImage(QStringLiteral("dcg_sqk_back"));
    // The flag is copied into the target, since the tap comes after layCard has returned. It
    // decides between state 5 for a skip and state 3 for a draw.
    ShowIMG->addTarget(this, [this, skip] {
        if (skip)
            Chai();
        else
            Chai2();
    });
}

// Does nothing harmful when no card is laid. The button and its label sit inside the mask and go
// with it, so their pointers are cleared as well; turnCard tests ShowIMG to learn whether the card
// is still there.
void BigPassView::removeCard()
{
    if (MaskView)
        MaskView->removeFromSuperview();
    MaskView = nullptr;
    ShowIMG = nullptr;
    CardLab = nullptr;
}

void BigPassView::Skip()
{
    layCard(true);
}

void BigPassView::GetMoney()
{
    layCard(false);
}

void BigPassView::Chai()
{
    turnCard(5);
}

void BigPassView::Chai2()
{
    turnCard(3);
}

void BigPassView::turnCard(int state)
{
    // A face-down card ignores taps while its request runs; it turns only once the server
    // accepted the draw, and goes when it refused.
    m_card.run([&](OneAction::Done done) {
        // The done callback is copied into the reply handler because the reply comes later than
        // this call.
        sendState(state, [this, done](bool accepted, const QVariantMap &reply) {
            // Released before the checks, so neither early return can leave the card locked.
            done();
            if (!accepted) {
                removeCard();
                return;
            }
            // The card may have been removed while the request was running; there is then nothing
            // to turn.
            if (!ShowIMG)
                return;
            const QVariant fold = reply.value(QStringLiteral("Data")).toMap().value(QStringLiteral("fold"));
            ShowIMG->setBackgroundImage(QStringLiteral("dcg_sqk_front"));
            const double w = ShowIMG->frame().width();
            const double h = ShowIMG->frame().height();
            CardLab = new Kit::Label(QRectF(0, h / 2, w, h / 2), ShowIMG);
            CardLab->setNumberOfLines(0);
            CardLab->setTextAlignment(Qt::AlignCenter);
            CardLab->setBackgroundColor(Qt::transparent);
            const QString text = BigPassStageRules::cardText(fold);
            // Cuts just behind the line break, so the first part keeps it and the two fonts fall
            // on separate lines. cardText puts a break in its text, so one is found.
            const qsizetype split = text.indexOf(QLatin1Char('\n'));
            Kit::AttributedText turned;
            turned.append(text.left(split + 1), Kit::systemFont(18), stageRed);
            turned.append(text.mid(split + 1), Kit::boldSystemFont(15), stageRed);
            CardLab->setAttributedText(turned);
            // The old target must go first, or a tap on the turned card would send the skip or
            // draw again as well as moving on.
            ShowIMG->removeTarget(this);
            ShowIMG->addTarget(this, [this] { HideAndBack(); });
        });
    });
}

void BigPassView::HideAndBack()
{
    removeCard();
    // The turned card has already sent state 5 or 3; this sends state 2 after it and closes the
    // page.
    GoNetxt();
}

void BigPassView::GoNetxt()
{
    // The list reloads and the page goes whatever the server says; a refusal says why.
    sendState(2, [this](bool, const QVariantMap &) { closeAfterChange(); });
}

void BigPassView::showDialog(int tag, const QString &title, const QString &message, const QStringList &buttons)
{
    // With two or more titles the first takes the cancel place. A single title goes in as an
    // ordinary button and the cancel title stays empty. The tag tells clickedButtonAtIndex which
    // dialog was answered.
    auto *alert = buttons.size() > 1 ? new Kit::AlertView(title, message, this, buttons.first(), buttons.mid(1))
                                     : new Kit::AlertView(title, message, this, QString(), buttons);
    alert->setTag(tag);
    alert->show();
}

// Just asks. State 9 is sent from clickedButtonAtIndex after the user confirms.
void BigPassView::GiveUp()
{
    showDialog(GiveUpTag, QStringLiteral("放弃“任务大闯关”"), BigPassStageRules::giveUpMessage(Amount, Give_amount),
               { QStringLiteral("取消"), QStringLiteral("确定") });
}

void BigPassView::NoGo()
{
    showDialog(NoGoTag, QStringLiteral("不继续“任务大闯关”"), BigPassStageRules::stopMessage(willGet_Amount),
               { QStringLiteral("取消"), QStringLiteral("确定") });
}

// Has one button and skips state 9: confirming it sends state 4 directly.
void BigPassView::AllSuccess()
{
    showDialog(AllSuccessTag, QStringLiteral("恭喜您！"), BigPassStageRules::finalMessage(willGet_Amount), { QStringLiteral("确定") });
}

void BigPassView::cashOut(const QString &amount)
{
    // Less than one whole yuan gets no notice: "0.60" sends state 4 at once, while "1.20" opens
    // the dialog and state 4 waits for its button.
    if (BigPassStageRules::wholePartIsZero(amount)) {
        sendState(4, [this](bool, const QVariantMap &) { closeAfterChange(); });
        return;
    }
    showDialog(CashOutTag, QStringLiteral("恭喜您！"), BigPassStageRules::cashOutMessage(amount), { QStringLiteral("确定") });
}

// Follows an accepted give-up and pays the reduced amount, where TX pays the full one after a
// stop.
void BigPassView::Giveup_TX()
{
    cashOut(Give_amount);
}

void BigPassView::TX()
{
    cashOut(willGet_Amount);
}

void BigPassView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // The answer is recognised by its title, so the position of the button does not matter, and
    // cancelling changes nothing. Renaming the button in a showDialog call means changing it here
    // too.
    if (alertView->buttonTitleAtIndex(buttonIndex) != u"确定")
        return;
    switch (alertView->tag()) {
    case GiveUpTag:
        // The payout step follows only if the server accepted state 9. After a refusal or failure
        // the page stays open and the user can try again.
        sendState(9, [this](bool accepted, const QVariantMap &) {
            if (accepted)
                Giveup_TX();
        });
        return;
    case NoGoTag:
        sendState(9, [this](bool accepted, const QVariantMap &) {
            if (accepted)
                TX();
        });
        return;
    case CashOutTag:
    case AllSuccessTag:
        // Closes the page whatever the reply says, and the list's reload then shows the state the
        // server holds.
        sendState(4, [this](bool, const QVariantMap &) { closeAfterChange(); });
        return;
    default:
        return;
    }
}
