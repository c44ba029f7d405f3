/*
 * Runs the points lottery page. The constructor asks for the set-up and the winner list; the
 * set-up reply builds the page strip by strip, fills the sector table and starts the list's timer,
 * and the list may arrive before or after that. A tap on the pointer asks for a draw, whose reply
 * either turns the wheel to the prize or opens the popup directly. ResultInfo carries the draw
 * through these steps, and the pointer takes no new tap until the draw has failed or the popup is
 * closed.
 */
#include "Activities/Lottery/RotaryView.h"

#include "Activities/Lottery/RotaryCell.h"
#include "Common/SharePicture.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "Common/WebHosts.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/ClockAnimation.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Random.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"

#include <QEasingCurve>
#include <QtMath>
#include <QVariantAnimation>

namespace {

const QString rotaryCellId = QStringLiteral("cell");

Kit::Label *stripLabel(const QRectF &frame, Kit::View *parent, const QFont &font, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignCenter);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

// A result with no field set: the exchange failed without a draw to show.
bool isEmptyResult(const RotaryResult &result)
{
    // Message is left out of the test, so a result holding nothing but a message still counts as
    // empty, and drawArrived shows that message.
    return ReplyValue::isNull(result.gid) && ReplyValue::isNull(result.type) && ReplyValue::isNull(result.residue)
        && ReplyValue::isNull(result.integral) && result.status.isEmpty();
}

} // namespace

RotaryView::RotaryView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("积分抽奖"));
    setIsBackBtn(true);
    requestSetUp();
    requestList(true);
    // A list reply is dropped unless its tab matches this flag, so the flag must be set by the
    // time the first reply arrives.
    IsTHShow = true;
}

void RotaryView::requestSetUp()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const auto info = data.value<std::shared_ptr<RotaryInfoModel>>();
        // m_built lets one set-up through: a second would build all the strips again on top of the
        // first.
        if (info && !m_built)
            setUpArrived(*info);
    };
    net->RequestData(133, { { QStringLiteral("LuckyDrawAction"), QStringLiteral("getdrawinit") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void RotaryView::requestList(bool rich)
{
    auto *net = new X_Net(this);
    // Each request takes the next number, so its completion can tell whether a newer one was sent.
    // After the first request, tapping rich, real-time and rich again sends 2, 3 and 4; reply 2 is
    // dropped although its tab matches.
    const quint64 asked = ++m_listsAsked;
    net->completion = [this, rich, asked](const QVariant &data, bool, bool) {
        // Only the last list asked for fills the table: a late reply of the other tab would
        // show its winners under this one.
        if (asked != m_listsAsked || rich != IsTHShow)
            return;
        // Only a list with rows arrives; anything else leaves the rows shown before.
        const QVariantList rows = data.toList();
        if (rows.isEmpty())
            return;
        DataSource = rows;
        // The list can arrive before the set-up has built the table; buildListStrip then shows the
        // rows kept in DataSource.
        if (ListTableView)
            ListTableView->reloadData();
    };
    net->RequestData(134, { { QStringLiteral("LuckyDrawAction"), rich ? QStringLiteral("getsdrawlog") : QStringLiteral("getdrawlog") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void RotaryView::setUpArrived(const RotaryInfoModel &info)
{
    m_built = true;
    // Stored before buildBody, because the strips read these fields for the pictures, the two
    // counters and the prize grid.
    IMGArr = info.prize;
    turnplate = ReplyValue::text(info.img.value(QStringLiteral("turnplate")));
    needle = ReplyValue::text(info.img.value(QStringLiteral("needle")));
    RemainCount = info.residue;
    integral = info.integral;
    Msg = info.msg;
    buildBody();
    // A prize's position in IMGArr is its sector, so the order of the reply must be kept. The
    // sector width comes from size, even where that differs from the number of prizes.
    MuDic = RotaryRules::sectorTable(ReplyValue::intValue(info.size), IMGArr);
    buildNotice();
    // Comes after buildBody, since ScrollListView uses ListTableView without checking it.
    if (!Timer) {
        Timer = new Kit::Timer(this);
        connect(Timer, &Kit::Timer::timeout, this, [this] { ScrollListView(); });
        Timer->start(100, true);
    }
    high = 0;
}

void RotaryView::buildBody()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    MainScrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60), this);
    MainScrollView->setBounces(true);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    // Each strip returns its bottom edge, which is the top of the next, so a changed height moves
    // everything below it.
    const double second = buildWheelStrip(W);
    const double third = buildListStrip(W, second);
    const double end = buildPrizeStrip(W, third);
    MainScrollView->setContentSize(QSizeF(W, end + 10));
}

double RotaryView::buildWheelStrip(double W)
{
    const double side = W - 20;
    const double height = 55 + side + 40;
    BGIMG = new Kit::ImageView(QRectF(0, 0, W, height), MainScrollView);
    BGIMG->setImageNamed(QStringLiteral("lottery_one_bg"));
    BGIMG->setUserInteractionEnabled(true);

    auto *scoreBoard = new Kit::ImageView(QRectF(0, 0, 90, 60), BGIMG);
    scoreBoard->setImageNamed(QStringLiteral("剩余积分牌子"));
    RemainScoreLab = stripLabel(QRectF(0, 30, 90, 25), scoreBoard, Kit::boldSystemFont(10), QColor(106, 27, 154));
    RemainScoreLab->setText(QStringLiteral("剩余%1积分").arg(ReplyValue::text(integral)));

    auto *countBoard = new Kit::ImageView(QRectF((W - 20) / 4 + 10, 25, (W - 20) / 2, 60), BGIMG);
    countBoard->setImageNamed(QStringLiteral("计数牌"));
    TimeCountLab = stripLabel(countBoard->bounds(), countBoard, Kit::fontWithName(QStringLiteral("Hiragino Sans GB"), 45),
                              Qt::white);
    TimeCountLab->setAdjustsFontSizeToFitWidth(true);
    TimeCountLab->setText(QStringLiteral("还有%1次机会").arg(ReplyValue::text(RemainCount)));

    BackIMG = new Kit::ImageView(QRectF(10, 55, side, side), BGIMG);
    BackIMG->setImageWithURL(QUrl(turnplate));
    // The needle has the wheel's frame but is its sibling, not its child, so turning BackIMG
    // leaves it still.
    HandsIMG = new Kit::ImageView(BackIMG->frame(), BGIMG);
    HandsIMG->setImageWithURL(QUrl(needle));
    HandsIMG->setUserInteractionEnabled(true);
    // The pointer's middle takes the tap, as the picture's arrow and knob lie there.
    HandsTap = new Kit::Button(HandsIMG->bounds(), HandsIMG);
    HandsTap->addTarget(this, [this] { StartClick(); });

    RulesBtn = new Kit::Button(QRectF(W - 10 - 78, BackIMG->frame().bottom() - 30, 78, 30), BGIMG);
    RulesBtn->setBackgroundImage(QStringLiteral("查看规则"));
    RulesBtn->setTitle(QStringLiteral("查看规则"));
    RulesBtn->setTitleColor(Qt::white);
    RulesBtn->titleLabel()->setFont(Kit::systemFont(12));
    RulesBtn->addTarget(this, [this] { ShowRules(); });
    return height;
}

double RotaryView::buildListStrip(double W, double top)
{
    BGIMG2 = new Kit::ImageView(QRectF(0, top, W, 295), MainScrollView);
    BGIMG2->setImageNamed(QStringLiteral("lottery_two_bg"));
    BGIMG2->setUserInteractionEnabled(true);
    // Both tab pictures fill the same frame, so the upper one decides what is seen: THIMG, made
    // second, covers ListIMG unless the real-time tab is chosen. The buttons and the table are
    // made after both and so lie above them.
    ListIMG = new Kit::ImageView(QRectF(5, 10, W - 10, 280), BGIMG2);
    THIMG = new Kit::ImageView(QRectF(5, 10, W - 10, 280), BGIMG2);
    ListIMG->setImageNamed(IsTHShow ? QStringLiteral("tab_normal_real-time1") : QStringLiteral("tab_press_real-time1"));
    THIMG->setImageNamed(IsTHShow ? QStringLiteral("tab_press_rich1") : QStringLiteral("tab_normal_rich1"));
    if (!IsTHShow)
        ListIMG->raise();

    const double tabWidth = (W - 10) / 2;
    RichTab = new Kit::Button(QRectF(5, 20, tabWidth, 20), BGIMG2);
    RichTab->setTitle(QStringLiteral("土豪榜"));
    RichTab->titleLabel()->setFont(Kit::systemFont(15));
    RichTab->setTitleColor(Qt::white);
    RichTab->addTarget(this, [this] { GoRich(); });
    RealTimeTab = new Kit::Button(QRectF(5 + tabWidth, 20, tabWidth, 20), BGIMG2);
    RealTimeTab->setTitle(QStringLiteral("实时榜单"));
    RealTimeTab->titleLabel()->setFont(Kit::systemFont(15));
    RealTimeTab->setTitleColor(Qt::white);
    RealTimeTab->addTarget(this, [this] { GoReal_Time(); });

    // A height of 210 shows ten and a half rows of 20, so a list of 10 rows or fewer fits whole,
    // which agrees with scrollTick's minimum of 11.
    ListTableView = new Kit::TableView(QRectF(10, 60, W - 20, 210));
    BGIMG2->addSubview(ListTableView);
    ListTableView->registerClass<RotaryCell>(rotaryCellId);
    ListTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    ListTableView->setBackgroundColor(Qt::transparent);
    ListTableView->setDataSource(this);
    ListTableView->setDelegate(this);
    // The list moves by itself only.
    ListTableView->setUserInteractionEnabled(false);
    ListTableView->reloadData();
    return top + 295;
}

double RotaryView::buildPrizeStrip(double W, double top)
{
    // The height depends on how many prizes are shown, so the strip and the grid start at 0 and
    // get their real frames further down.
    BGIMG3 = new Kit::ImageView(QRectF(0, top, W, 0), MainScrollView);
    BGIMG3->setImageNamed(QStringLiteral("lottery_three_bg"));
    auto *title = stripLabel(QRectF(0, 10, W, 20), BGIMG3, Kit::systemFont(18), Qt::white);
    title->setText(QStringLiteral("本期幸运奖品"));

    // Three cells and two gaps of 5 fill the grid's width of W - 20: for 360 that is 3 * 110 + 10
    // = 340.
    const double c = (W - 30) / 3;
    int shown = 0;
    PrizeGrid = new Kit::View(QRectF(10, title->frame().bottom() + 20, W - 20, 0), BGIMG3);
    for (const auto &prize : std::as_const(IMGArr)) {
        if (!prize || !RotaryRules::shownInGrid(*prize))
            continue;
        // Placed by the count of shown prizes, not by the position in IMGArr, so a skipped prize
        // leaves no gap. The fourth cell (shown = 3) starts the second row at x = 0, y = c + 5.
        auto *cell = new Kit::ImageView(QRectF((c + 5) * (shown % 3), (c + 5) * (shown / 3), c, c), PrizeGrid);
        cell->setBackgroundColor(Qt::white);
        cell->setImageWithURL(QUrl(prize->img));
        ++shown;
    }
    QRectF grid = PrizeGrid->frame();
    grid.setHeight(RotaryRules::gridHeight(RotaryRules::gridRows(shown), c));
    PrizeGrid->setFrame(grid);

    auto *wish = stripLabel(QRectF(0, grid.bottom() + 20, W, 25), BGIMG3, Kit::systemFont(20), Qt::white);
    wish->setText(QStringLiteral("祝您中奖！幸运转起来！"));
    QRectF strip = BGIMG3->frame();
    strip.setHeight(wish->frame().bottom() + 10);
    BGIMG3->setFrame(strip);
    return strip.bottom();
}

void RotaryView::buildNotice()
{
    const double W = Kit::Screen::width();
    // A child of the page rather than of the scroll view, so it stays in place while the strips
    // scroll beneath it.
    ShowView = new Kit::View(QRectF(0, 60, W, 40), this);
    QColor yellow(255, 250, 205);
    yellow.setAlphaF(0.8);
    ShowView->setBackgroundColor(yellow);
    auto *icon = new Kit::ImageView(QRectF(10, 7.5, 25, 25), ShowView);
    icon->setImageNamed(QStringLiteral("提示"));
    auto *text = new Kit::Label(QRectF(45, 0, W - 55, 40), ShowView);
    text->setFont(Kit::systemFont(12));
    text->setNumberOfLines(0);
    text->setBackgroundColor(Qt::transparent);
    text->setText(Msg);
    Kit::Timer::singleShot(5000, this, [this] { ShowViewHide(); });
}

void RotaryView::ShowViewHide()
{
    if (ShowView)
        ShowView->removeFromSuperview();
}

void RotaryView::ScrollListView()
{
    const RotaryRules::ScrollTick tick = RotaryRules::scrollTick(high, int(DataSource.size()));
    if (!tick.moves)
        return;
    // high carries the offset from tick to tick. Starting over is not animated, as that would run
    // the whole list backwards.
    high = tick.high;
    ListTableView->setContentOffset(QPointF(0, high), !tick.startsOver);
}

void RotaryView::GoRich()
{
    ListIMG->setImageNamed(QStringLiteral("tab_normal_real-time1"));
    THIMG->setImageNamed(QStringLiteral("tab_press_rich1"));
    // Reverses the order left by GoReal_Time: the rich picture must cover the other one, and the
    // buttons and the table must lie above both.
    ListIMG->stackUnder(THIMG);
    RichTab->raise();
    RealTimeTab->raise();
    ListTableView->raise();
    // The other tab's rows stay in view until a new list arrives. IsTHShow must have its new value
    // by then, or the reply is dropped.
    requestList(true);
    IsTHShow = true;
}

void RotaryView::GoReal_Time()
{
    ListIMG->setImageNamed(QStringLiteral("tab_press_real-time1"));
    THIMG->setImageNamed(QStringLiteral("tab_normal_rich1"));
    // THIMG goes beneath ListIMG, which already lies under the buttons and the table, so nothing
    // has to be raised.
    THIMG->stackUnder(ListIMG);
    requestList(false);
    IsTHShow = false;
}

int RotaryView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *RotaryView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    // The cast holds because RotaryCell is the class registered under this id.
    auto *cell = static_cast<RotaryCell *>(table->dequeueReusableCellWithIdentifier(rotaryCellId, indexPath));
    cell->setBackgroundColor(Qt::transparent);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    // value() gives an invalid QVariant for a row outside the list, so the cell is blanked instead
    // of the access failing.
    cell->fillCellWith(DataSource.value(indexPath.row));
    return cell;
}

double RotaryView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Must stay equal to RotaryRules::rowHeight, both 20 now: scrollTick starts over after the row
    // count times that height.
    return RotaryCell::rowHeight;
}

void RotaryView::setHandsEnabled(bool enabled)
{
    m_handsEnabled = enabled;
    if (HandsIMG)
        HandsIMG->setUserInteractionEnabled(enabled);
    if (HandsTap)
        HandsTap->setEnabled(enabled);
}

bool RotaryView::isSpinning() const
{
    // On the clock a turning wheel's animation is started and paused: only the clock moves it.
    return m_spin && m_spin->state() != QAbstractAnimation::Stopped;
}

void RotaryView::StartClick()
{
    // The pointer stays inert from the tap to the reply, so a second tap spends no second draw.
    if (!m_handsEnabled)
        return;
    setHandsEnabled(false);
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        drawArrived(data.value<std::shared_ptr<RotaryResult>>(), succ);
    };
    net->RequestData(135, { { QStringLiteral("LuckyDrawAction"), QStringLiteral("getdrawresult") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void RotaryView::drawArrived(const std::shared_ptr<RotaryResult> &result, bool succ)
{
    ResultInfo = result;
    // No popup follows on this path, so the pointer is released here; otherwise HideRewardView
    // does it.
    if (!succ || !result || isEmptyResult(*result)) {
        // No draw to show: the server's message, or nothing (the client tells a lost exchange).
        setHandsEnabled(true);
        if (result && !result->Message.isEmpty())
            Kit::Toast::show(result->Message);
        return;
    }
    // Status "1" alone turns the wheel. The others go straight to the popup and leave the wheel
    // and both counters as they are.
    if (result->status == u"1")
        StartRotary(result->gid);
    else
        GetRewardResult();
}

double RotaryView::fetchResult(const QVariant &prizeId)
{
    const RotaryRules::SectorEntry *entry = RotaryRules::findSector(MuDic, prizeId);
    // A prize without a sector still gets a turn: the wheel stops at 1 radian, about 57 degrees,
    // whichever sector that shows.
    if (!entry)
        return 1.0;
    // Bounds {53, 82} and a random 5 give 360 - 82 + 5 = 283, so the wheel ends at 283 + 2160 =
    // 2443 degrees with point 77 under the pointer.
    const int a = RotaryRules::landingAngle(entry->bounds, Kit::Random::rand());
    random = float(a);
    return RotaryRules::targetRotation(a);
}

void RotaryView::StartRotary(const QVariant &prizeId)
{
    endValue = float(fetchResult(prizeId));
    // Made and connected once, then reused: connecting on each spin would run animationDidStop
    // several times for one stop.
    if (!m_spin) {
        m_spin = new QVariantAnimation(this);
        m_spin->setDuration(5000);
        // The phone's ease-in-ease-out timing.
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        m_spin->setEasingCurve(curve);
        connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            if (BackIMG)
                BackIMG->setRotation(qRadiansToDegrees(value.toDouble()));
        });
        connect(m_spin, &QAbstractAnimation::finished, this, [this] { animationDidStop(); });
    }
    // After a spin, startValue is the last end less ten turns, so the wheel starts from the
    // position it shows.
    m_spin->setStartValue(double(startValue));
    m_spin->setEndValue(double(endValue));
    setHandsEnabled(false);
    Kit::playOnClock(m_spin);
}

void RotaryView::animationDidStop()
{
    // A closing page opens no popup, even if the turn ends while the page slides out.
    if (m_closing)
        return;
    BackIMG->setRotation(qRadiansToDegrees(double(endValue)));
    startValue = RotaryRules::nextStartValue(endValue);
    // GetRewardResult disables the pointer again within this same call, so no tap gets in between.
    setHandsEnabled(true);
    if (ResultInfo) {
        // The counters wait for the wheel to stop; set on the reply, they would change before the
        // turn.
        TimeCountLab->setText(QStringLiteral("还有%1次机会").arg(ReplyValue::text(ResultInfo->residue)));
        RemainScoreLab->setText(QStringLiteral("剩余%1积分").arg(ReplyValue::text(ResultInfo->integral)));
    }
    GetRewardResult();
}

void RotaryView::GetRewardResult()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    if (MaskView)
        MaskView->removeFromSuperview();
    if (RewardIMG)
        RewardIMG->removeFromSuperview();
    if (ShareBtn)
        ShareBtn->removeFromSuperview();
    MaskView = new Kit::View(QRectF(0, 0, W, H), this);
    MaskView->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.6));
    // HideRewardView releases the pointer again, so the popup has to keep its close button.
    setHandsEnabled(false);

    const double side = W - 60;
    RewardIMG = new Kit::ImageView(QRectF(30, (H - side) / 2, side, side), this);
    RewardIMG->setUserInteractionEnabled(true);
    const RotaryResult result = ResultInfo ? *ResultInfo : RotaryResult();
    const RotaryRules::RewardPopup popup =
        RotaryRules::rewardPopup(result.status, result.type, result.value, Kit::Bundle::edition());
    if (!popup.picture.isEmpty())
        RewardIMG->setImageNamed(popup.picture);
    if (popup.coveredByPrize) {
        auto *prize = new Kit::ImageView(RewardIMG->bounds(), RewardIMG);
        prize->setBackgroundColor(Qt::transparent);
        prize->setImageWithURL(QUrl(result.url));
    }
    if (!popup.text.isEmpty()) {
        // On a screen 360 wide side is 300: kind 2 puts the label's top at 150 - 30 = 120, which
        // centres its height of 60, while kind 3 starts 10 lower at 130.
        RewardLab = new Kit::Label(QRectF(-popup.textShiftLeft, side / 2 - popup.textTopAboveMiddle, side, 60), RewardIMG);
        RewardLab->setFont(Kit::boldSystemFont(popup.fontSize));
        RewardLab->setTextColor(popup.textColor);
        RewardLab->setTextAlignment(Qt::AlignCenter);
        RewardLab->setBackgroundColor(Qt::transparent);
        RewardLab->setText(popup.text);
    }
    // A tap anywhere on the popup closes it.
    auto *close = new Kit::Button(RewardIMG->bounds(), RewardIMG);
    // The button is made after the prize picture and the label, so it lies over both.
    close->addTarget(this, [this] { HideRewardView(); });
    if (popup.shareButton) {
        // A child of the page made after the popup: it overlaps the popup's lower edge by 20 and
        // has to lie above the close button there.
        ShareBtn = new Kit::Button(QRectF(30 + (side - 150) / 2, RewardIMG->frame().bottom() - 20, 150, 40), this);
        ShareBtn->setBackgroundImage(QStringLiteral("ico_share"));
        ShareBtn->setBackgroundColor(Qt::transparent);
        ShareBtn->addTarget(this, [this] { GetResultIMG(); });
    }
}

void RotaryView::HideRewardView()
{
    if (MaskView)
        MaskView->removeFromSuperview();
    if (RewardIMG)
        RewardIMG->removeFromSuperview();
    if (ShareBtn)
        ShareBtn->removeFromSuperview();
    setHandsEnabled(true);
    // The draw may have changed the winners, so the list of the tab in view is asked for again.
    requestList(IsTHShow);
}

void RotaryView::GetResultIMG()
{
    // One share picture at a time: the share link, the screen with the popup, banner and QR.
    if (!m_share)
        m_share = new SharePicture(SharePictureRules::Kind::Wheel, this);
    m_share->start();
}

void RotaryView::ShowRules()
{
    (new UseTipWebView(Kit::Screen::bounds(),
                       WebHosts::webHost() + QStringLiteral("/functions/lotterydish/lotterydish_intro_20150724.html"),
                       QStringLiteral("积分抽奖规则")))
        ->present();
}

void RotaryView::ViewBack()
{
    if (m_closing)
        return;
    // Set before the turn is stopped, so that animationDidStop does nothing if the stop leads to
    // it, and a second tap on back is ignored during the slide.
    m_closing = true;
    // The page's timers and the turn stop with it.
    if (Timer)
        Timer->stop();
    if (m_spin)
        m_spin->stop();
    QRectF moved = frame();
    moved.moveLeft(moved.left() + moved.width());
    // The page may be destroyed before the slide ends; both blocks then find a null pointer and do
    // nothing.
    QPointer<RotaryView> self(this);
    Kit::animate(0.3, [self, moved] {
        if (self)
            self->setFrame(moved);
    }, [self](bool) {
        if (self)
            self->removeFromSuperview();
    });
}
