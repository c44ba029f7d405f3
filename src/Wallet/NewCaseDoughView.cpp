/*
 * Runs the page of a timed grab: it counts down to the opening, lets the user play a round and
 * passes the number caught to the result page. getData leads to applyReply, which stores the
 * event's values, sets the button and starts a fresh countdown on the server's time. A tap goes
 * through grabButtonAction to CaseDoughGrab, which reports back through its counted and ended
 * callbacks; timerAction then opens the result page, and leaving that page loads the event again.
 * The timers are stopped on refresh and on leaving.
 */
#include "Wallet/NewCaseDoughView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Home/PartnerRecommendation.h"
#include "Kit/AlertView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Wallet/CaseCoughWebView.h"
#include "Wallet/CaseDoughResultView.h"
#include "Wallet/WalletViews.h"

#include <QRandomGenerator>

namespace {

const QColor darkRed(181, 18, 13);

// Takes the full width at a given top; callers stack the pictures by passing the bottom of the one
// before.
Kit::ImageView *strip(Kit::View *parent, const QString &picture, double top, double height)
{
    auto *view = new Kit::ImageView(QRectF(0, top, Kit::Screen::width(), height));
    view->setImageNamed(picture);
    parent->addSubview(view);
    return view;
}

Kit::Label *digitBox(Kit::View *parent, const QRectF &frame, double fontSize)
{
    Kit::Label *box = WalletViews::label(parent, frame, QString(), fontSize, darkRed, Qt::AlignCenter);
    box->setBackgroundColor(Qt::white);
    box->setCornerRadius(5);
    // Needed with the corner radius, so that the white background is cut to the rounded shape.
    box->setClipsToBounds(true);
    return box;
}

// The top bar's picture by screen height; none on other screens.
QString topBarPicture()
{
    // These two screens share a width of 640 pixels, so one picture serves both.
    if (ShareMethod::isIPhone4() || ShareMethod::isIPhone5())
        return QStringLiteral("bg_bar640");
    if (ShareMethod::isIPhone6())
        return QStringLiteral("bg_bar750");
    if (ShareMethod::isIPhone6Plus())
        return QStringLiteral("bg_bar1242");
    return QString();
}

} // namespace

NewCaseDoughView::NewCaseDoughView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName)
    : ShareView(frame, 1)
    , SellerUrl(sellerUrl)
    , SellerName(sellerName)
    , grab(new CaseDoughGrab(this, [this](int n) {
        // random is looked at on each draw, so a function assigned after construction takes
        // effect. Without one the global generator gives 0 to n - 1, and n has to be above 0.
        return random ? random(n) : int(QRandomGenerator::global()->bounded(n));
    }))
{
    // count is the page's own copy of the number caught, kept up to date during the round and set
    // once more in timerAction when it ends.
    grab->counted = [this](int caught) { count = caught; };
    grab->ended = [this](int caught) { timerAction(caught); };
    setTitleName(QStringLiteral("抢兑私房钱"));
    titleLabel->setTextColor(Qt::white);
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setImage(QStringLiteral("back"));
    backButton->addTarget(this, [this] { ViewBack(); });
    topImageView->addSubview(backButton);
    Timeview->setBackgroundColor(darkRed);
    topImageView->setImageNamed(topBarPicture());
    // The pointer is cleared along with the removal, so later tests of lineView see that it is
    // gone.
    if (lineView) {
        lineView->removeFromSuperview();
        lineView = nullptr;
    }
    CreatUI();
    // CreatUI has just added the scroll view above the earlier subviews; raising these two puts
    // the bars back on top of it.
    Timeview->raise();
    topImageView->raise();
    // The result page says when it was left: the next grab counts from 0.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("tableTimerStop"), [this](const Kit::Notification &) {
        grab->resetCount();
        count = 0;
    });
    getData();
}

NewCaseDoughView::~NewCaseDoughView()
{
    // The observer's lambda holds this, so it must not outlive the page.
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

QString NewCaseDoughView::disclaimer()
{
    const QString name = Kit::Bundle::editionName();
    // Without a name there is no text at all, instead of a sentence with empty quotes.
    if (name.isEmpty())
        return QString();
    return QStringLiteral("声明:本活动由“%1”主办，活动的奖品均是本公司提供，苹果公司与本应用相关的任何活动无关，不对抽奖或活动承担任何法律责任。").arg(name);
}

void NewCaseDoughView::CreatUI()
{
    const double w = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    mainScrollView = new Kit::ScrollView(QRectF(0, top, w, Kit::Screen::height() - top));
    mainScrollView->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    mainScrollView->setShowsVerticalScrollIndicator(false);
    mainScrollView->setShowsHorizontalScrollIndicator(false);
    mainScrollView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
        // The old countdown and any running round end before the request; applyReply starts the
        // next countdown from the new times.
        stopAllTimers();
        getData();
    }));
    addSubview(mainScrollView);

    // The clock over the first picture: the opening time, then hours, minutes and seconds.
    Kit::ImageView *first = strip(mainScrollView, QStringLiteral("private-money_01"), 0, w / 1.47);
    // Sizes are fractions of the screen width, so the pictures keep their proportions. At a width
    // of 375 the clock is about 293 by 88.5.
    const double clockWidth = w / 1.28;
    const double clockHeight = clockWidth / 3.31;
    auto *clock = new Kit::ImageView(QRectF((w - clockWidth) / 2, 0, clockWidth, clockHeight));
    clock->setImageNamed(QStringLiteral("pic_clock"));
    first->addSubview(clock);
    const double textHeight = clockHeight / 1.27;
    StartTimeLab = WalletViews::label(clock, QRectF(0, (clockHeight - textHeight) / 2, clockWidth, textHeight / 2),
                                      QString(), 15, darkRed, Qt::AlignCenter);
    const double boxHeight = clockHeight / 3.17;
    const double boxWidth = boxHeight / 1.67;
    // Nine slots, six digits and three unit signs, with eight gaps of 5. At a screen width of 375
    // a slot is about 16.7 wide, the row about 190.5, and it starts about 51 into the clock.
    const double rowWidth = 9 * boxWidth + 8 * 5;
    double x = (clockWidth - rowWidth) / 2;
    const double y = StartTimeLab->frame().bottom();
    // Each call uses up a slot and moves x on, so the order of the calls below is the order on
    // screen. Call it once per label.
    const auto next = [&] {
        const QRectF frame(x, y, boxWidth, boxHeight);
        x += boxWidth + 5;
        return frame;
    };
    const auto unit = [&](const QString &text) {
        WalletViews::label(clock, next(), text, 15, darkRed, Qt::AlignCenter);
    };
    HourLab1 = digitBox(clock, next(), 14);
    HourLab2 = digitBox(clock, next(), 15);
    unit(QStringLiteral("时"));
    MinLab1 = digitBox(clock, next(), 15);
    MinLab2 = digitBox(clock, next(), 15);
    unit(QStringLiteral("分"));
    SecLab1 = digitBox(clock, next(), 15);
    SecLab2 = digitBox(clock, next(), 15);
    unit(QStringLiteral("秒"));

    Kit::ImageView *second = strip(mainScrollView, QStringLiteral("private-money_02"), first->frame().bottom(), w / 7.89);
    CurrentAmountlab = WalletViews::label(second, second->bounds(), QString(), 20, Qt::white, Qt::AlignCenter);
    Kit::ImageView *third = strip(mainScrollView, QStringLiteral("private-money_03"), second->frame().bottom(), w / 11.19);

    Kit::ImageView *fourth = strip(mainScrollView, QStringLiteral("private-money_04"), third->frame().bottom(), w / 3.75);
    // This strip and the fifth hold buttons, so they have to let taps through; the first three
    // only display.
    fourth->setUserInteractionEnabled(true);
    MineCaseDoughLab = WalletViews::label(fourth, fourth->bounds(), QString(), 20, Kit::RGBColor(255, 250, 205), Qt::AlignCenter);
    // The amount shares one line at size 20, so a long one is shrunk to fit.
    MineCaseDoughLab->setAdjustsFontSizeToFitWidth(true);
    const double fourthHeight = fourth->frame().height();
    ruleButton = new Kit::Button(QRectF(w / 1.33, 0, fourthHeight / 2.39, fourthHeight));
    ruleButton->setImage(QStringLiteral("private-money_06"));
    ruleButton->setImage(QStringLiteral("private-money_06"), Kit::ControlState::Selected);
    ruleButton->addTarget(this, [this] { GoRule(); });
    // Added after the label, which covers the whole strip, so that the button lies above it.
    fourth->addSubview(ruleButton);

    Kit::ImageView *fifth = strip(mainScrollView, QStringLiteral("private-money_05"), fourth->frame().bottom(), w / 2.2);
    fifth->setUserInteractionEnabled(true);
    const double buttonWidth = w / 2.24;
    // Has no picture yet: applyReply sets it, as it depends on the state of the event.
    StartBtn = new Kit::Button(QRectF((w - buttonWidth) / 2, 10, buttonWidth, buttonWidth / 2.42));
    StartBtn->addTarget(this, [this] { grabButtonAction(); });
    fifth->addSubview(StartBtn);
    moreButton = new Kit::Button(QRectF(0, StartBtn->frame().bottom() + 20, w, 20));
    moreButton->setTitle(QStringLiteral("还要更多私房钱？方法点我>>"));
    moreButton->setTitleColor(Qt::white);
    QFont underlined = Kit::systemFont(12);
    underlined.setUnderline(true);
    moreButton->titleLabel()->setFont(underlined);
    moreButton->addTarget(this, [this] { MoreCaseCough(); });
    fifth->addSubview(moreButton);
    disclaimerLabel = WalletViews::label(fifth, QRectF(10, fifth->frame().height() - 50, w - 20, 30), disclaimer(), 9,
                                         WalletViews::accent());
    // 0 means no limit on lines, so the long text can wrap.
    disclaimerLabel->setNumberOfLines(0);

    auto *end = new Kit::View(QRectF(0, fifth->frame().bottom(), w, 40));
    end->setBackgroundColor(darkRed);
    mainScrollView->addSubview(end);
    mainScrollView->setContentSize(QSizeF(w, end->frame().bottom()));
}

void NewCaseDoughView::getData()
{
    CaseDoughGrab::loadEvent(this, mainScrollView, [this](const QVariantMap &data) { applyReply(data); });
}

void NewCaseDoughView::applyReply(const QVariantMap &data)
{
    // A missing or unreadable amount counts as 0, and toInt likewise gives 0 for the numbers
    // below.
    balance = Money::fromVariant(data.value(QStringLiteral("balance"))).value_or(Money());
    virtual_amount = Money::fromVariant(data.value(QStringLiteral("virtual_amount"))).value_or(Money());
    isRob = data.value(QStringLiteral("isRob")).toInt();
    valid_num = data.value(QStringLiteral("valid_num")).toInt();
    valid_time = data.value(QStringLiteral("valid_time")).toInt();
    CurrentAmountlab->setText(QStringLiteral("当前余额￥%1").arg(balance.toString()));
    MineCaseDoughLab->setText(QStringLiteral("￥ %1").arg(virtual_amount.toString()));
    BeginTime = data.value(QStringLiteral("begin_date")).toString();
    // The countdown runs on the server's time and not the device's, so a wrong device clock does
    // not shift the opening.
    NowTime = CaseDoughGame::serverSeconds(data.value(QStringLiteral("now_date")).toString());
    timeStr = CaseDoughGame::startTimeText(BeginTime);
    StartTimeLab->setText(QStringLiteral("本场次私房钱%1开抢 还剩").arg(timeStr));

    const CaseDoughGame::Button state = CaseDoughGame::button(isRob);
    // When changes is false, the button keeps the picture and the enabled state it had. Otherwise
    // the picture is stored for the very state the button is put in, since a disabled button shows
    // its Disabled picture.
    if (state.changes) {
        StartBtn->setEnabled(state.enabled);
        StartBtn->setImage(state.picture, state.enabled ? Kit::ControlState::Normal : Kit::ControlState::Disabled);
    }
    // Set once the event's values are in place; from here on grabButtonAction accepts taps.
    loaded = true;

    // A reply can arrive while an earlier countdown is still running. Two timers would both step
    // NowTime, and the clock would run at double speed.
    stopTimer(CountDownTimer);
    CountDownTimer = new Kit::Timer(this);
    connect(CountDownTimer, &Kit::Timer::timeout, this, &NewCaseDoughView::CountDownAction);
    CountDownTimer->start(1000, true);
}

void NewCaseDoughView::CountDownAction()
{
    // Uses NowTime before it is stepped: with 3 seconds to go, the first tick asks for 3 and the
    // next for 2. Once finished, the timer stops and NowTime stays where it is.
    const CaseDoughGame::Countdown left = CaseDoughGame::countdown(CaseDoughGame::serverSeconds(BeginTime), NowTime);
    HourLab1->setText(left.hour1);
    HourLab2->setText(left.hour2);
    MinLab1->setText(left.min1);
    MinLab2->setText(left.min2);
    SecLab1->setText(left.sec1);
    SecLab2->setText(left.sec2);
    if (left.finished)
        stopTimer(CountDownTimer);
    else
        ++NowTime;
}

void NewCaseDoughView::grabButtonAction()
{
    // Before the first reply the event is unknown: the button takes no tap.
    if (!loaded || grab->running())
        return;
    // Asks the same rule that chose the picture in applyReply, so what a tap does fits what the
    // button shows. A tap value other than the two handled below does nothing.
    const CaseDoughGame::Tap tap = CaseDoughGame::button(isRob).tap;
    if (tap == CaseDoughGame::Tap::NotYetOpenAlert) {
        auto *alert = new Kit::AlertView(QStringLiteral("抢兑将于“%1”开始，请注意刷新页面哦！").arg(timeStr), QString(),
                                         nullptr, QStringLiteral("确定"));
        alert->show();
        return;
    }
    if (tap == CaseDoughGame::Tap::Grab)
        grab->start(valid_time);
}

void NewCaseDoughView::timerAction(int caught)
{
    // The countdown rests while the result page is open; the reload on return starts a new one.
    stopTimer(CountDownTimer);
    count = caught;
    auto *result = open<CaseDoughResultView>(Kit::Screen::bounds(), SellerUrl, SellerName, qint64(count), qint64(valid_num));
    // The result page may outlive this one, so its callback checks a guarded pointer before asking
    // for the reload.
    QPointer<NewCaseDoughView> self(this);
    result->BackBlock = [self](int) {
        if (self)
            self->getData();
    };
}

void NewCaseDoughView::GoRule()
{
    open<CaseCoughWebView>(Kit::Screen::bounds(), qint64(1));
}

void NewCaseDoughView::MoreCaseCough()
{
    PartnerRecommendation::open(this, PartnerRecommendation::RefusalToast::Message);
}

// Takes the pointer by reference to clear the member itself, and accepts null, so callers need not
// check. deleteLater is needed because CountDownAction calls this from within the timer's own
// timeout signal, where a direct delete would destroy the sender.
void NewCaseDoughView::stopTimer(Kit::Timer *&timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

void NewCaseDoughView::stopAllTimers()
{
    stopTimer(CountDownTimer);
    grab->stop();
}

void NewCaseDoughView::ViewBack()
{
    // The page's own back button takes the same way out as other callers of back(), so the timers
    // stop there too.
    back();
}

void NewCaseDoughView::back()
{
    // A second call, as from a double tap, returns here, so the base class is asked to leave once.
    // The timers stop before that, so no tick or round end, with its result page, comes while the
    // page is going.
    if (m_leaving)
        return;
    m_leaving = true;
    stopAllTimers();
    ShareView::back();
}
