/*
 * Runs the red-packet rain from loading the timetable to showing the result page. The timetable
 * comes first, then the log reply builds the grab button, and a press asks for the server's time,
 * which decides between an alert and the rain. During the rain one timer drops packets and a
 * second one marks the end of the window. Catches are counted in `period`, which decides when to
 * ask the server for a packet, and wins add up in countHB and totalMoney. Replies come back
 * asynchronously, so callbacks that can outlive the page hold it through a QPointer.
 */
#include "Activities/Lottery/SpringCaseGoldenView.h"

#include "Activities/Lottery/SpringCaseColdenResultView.h"
#include "Activities/Lottery/SpringMeetingRequest.h"
#include "Activities/Lottery/SpringTimetable.h"
#include "Activities/Lottery/SpringTimetableLoader.h"
#include "Activities/Lottery/TxtFileObject.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Overlay.h"
#include "Kit/Random.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SoundPlayer.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Wallet/CaseImageView.h"

namespace Request = SpringMeetingRequest;

// The meeting's id is stored in `type`, which the requests send as "meeting_id" and the timetable
// lookup uses as well. It is set before build() starts the loading.
SpringCaseGoldenView::SpringCaseGoldenView(const QRectF &frame, const QString &url, const QString &name, qint64 meetingId)
    : ShareView(frame, qint64(1))
    , type(meetingId)
    , sellerUrl(url)
    , sellerName(name)
{
    build();
}

QString SpringCaseGoldenView::GetNowData()
{
    // This is the phone's local time and is used just for the stored record. Whether the window is
    // open is judged by the server's time in checkWindow().
    return Kit::Clock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd-HH:mm:ss"));
}

void SpringCaseGoldenView::build()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("抢红包"));
    setIsBackBtn(true);
    mainScrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60), this);
    mainScrollView->setBackgroundColor(Kit::RGBColor(254, 246, 222));
    // The content height is fixed while the visible height follows the screen. A screen 480 high
    // shows 420 of the 650 points and scrolls; one 736 high shows 676 and has nothing to scroll.
    mainScrollView->setContentSize(QSizeF(W, 650));
    mainScrollView->setShowsVerticalScrollIndicator(false);

    auto *loader = new SpringTimetableLoader(this);
    loader->load([this](bool loaded, std::optional<QVariantMap> timetable) {
        // No document at all: the page stays as it is until the user goes back.
        if (!loaded)
            return;
        // The timetable is stored before getLog() creates the grab button, so a press cannot reach
        // checkWindow() ahead of it.
        dataTimeDict = std::move(timetable);
        getLog();
    });
}

void SpringCaseGoldenView::getLog()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &answer, bool, bool) {
        // replyOf() is used here and not acceptedReply(), because a refused reply must still build
        // the picture and the button. With no reply object at all, neither is created.
        const auto reply = Request::replyOf(answer);
        if (!reply)
            return;
        const double W = Kit::Screen::width();
        const double H = Kit::Screen::height();
        const bool ok = Request::isOk(*reply);
        if (ok) {
            const QVariantMap data = reply->value(QStringLiteral("Data")).toMap();
            period.takeLog(data, isRob);
        }
        grabImageView = new Kit::ImageView(QRectF(0, 0, W, H - 60), mainScrollView);
        grabImageView->setImageNamed(QStringLiteral("hbqiang"));
        grabImageView->setUserInteractionEnabled(true);
        balanceLabel = new Kit::Label(QRectF(20, 20, W - 40, 60), grabImageView);
        balanceLabel->setTextColor(Qt::red);
        balanceLabel->setFont(Kit::systemFont(30));
        balanceLabel->setTextAlignment(Qt::AlignCenter);
        grabButton = new Kit::Button(QRectF(70, H * 3 / 4, W - 140, 80), grabImageView);
        grabButton->setImage(QStringLiteral("btn_hbqiang"));
        grabButton->addTarget(this, [this] { grabButtonAction(); });
        if (!ok) {
            // The button shows closed; the user also learns why.
            showClosedButton();
            Kit::Toast::show(Request::message(*reply));
        }
    };
    net->RequestData(174, Request::params(QStringLiteral("get_rob_annualmeeting_log"), type));
}

// Needs grabButton, which stays null until the log reply has been handled.
void SpringCaseGoldenView::showClosedButton()
{
    grabButton->setImage(QStringLiteral("btn_hb_yjs"));
    grabButton->setEnabled(false);
}

void SpringCaseGoldenView::grabButtonAction()
{
    // The isRob test comes before the latch below, so a press that is turned away here does not
    // use up the one start.
    if (isRob != 0) {
        Kit::Toast::show(QStringLiteral("活动还未开始"));
        return;
    }
    if (touch)
        return;
    // Raised before the request goes out, so quick repeated presses cannot ask for the time twice
    // and start two rains.
    touch = true;
    checkWindow();
}

void SpringCaseGoldenView::checkWindow()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &answer, bool, bool) {
        const auto reply = Request::acceptedReply(answer);
        if (!reply)
            return;
        const QDateTime now = SpringTimetable::dateFromString(reply->value(QStringLiteral("Data")).toString());
        // The "hb" entry for this meeting is looked up in the loaded timetable. If it is found,
        // its name is shown whatever the verdict, even when the window is over.
        const SpringTimetable::Window window = SpringTimetable::window(dataTimeDict, QStringLiteral("hb"), type);
        if (window.found)
            balanceLabel->setText(window.name);
        const SpringTimetable::RainAnswer verdict = SpringTimetable::rainAnswer(window, now);
        switch (verdict.kind) {
        case SpringTimetable::RainAnswer::Kind::Over:
            windowAlert(QStringLiteral("活动已结束"), 10030);
            // The button is closed behind the alert as well. A window that has not begun leaves
            // the button as it is.
            showClosedButton();
            break;
        case SpringTimetable::RainAnswer::Kind::NotBegun:
            windowAlert(QStringLiteral("活动未开始"), 10020);
            break;
        case SpringTimetable::RainAnswer::Kind::Rain:
            // The remaining time was worked out from the server's clock and becomes the length of
            // the rain.
            startRain(verdict.remainingSeconds);
            break;
        }
    };
    net->RequestData(174, Request::params(QStringLiteral("get_server_time")));
}

void SpringCaseGoldenView::windowAlert(const QString &message, int tag)
{
    auto *alert = new Kit::AlertView(QStringLiteral("提示"), message, this, QStringLiteral("确定"));
    // The tag is how clickedButtonAtIndex() recognises these alerts. Both values in use, 10020 and
    // 10030, lead back from the page, so a new tag has to be added there too if it should do the
    // same.
    alert->setTag(tag);
    alert->show();
}

void SpringCaseGoldenView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    if (buttonIndex == 0 && (alertView->tag() == 10020 || alertView->tag() == 10030))
        back();
}

void SpringCaseGoldenView::back()
{
    // Both timers are stopped before leaving. Otherwise AllTimer could still fire while the page
    // object exists and bring up the result page after the user went back.
    if (timer)
        timer->stop();
    if (AllTimer)
        AllTimer->stop();
    ShareView::back();
}

void SpringCaseGoldenView::startRain(qint64 remainingSeconds)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The rain layer is the parent of the packets, the bowl and the close button, so endRain() can
    // find the packets through it and take everything down at once.
    bgView = new Kit::View(QRectF(0, 0, W, H), this);
    bgView->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.5));
    bgView->raise();
    auto *bowl = new Kit::ImageView(QRectF(W / 4, H * 4 / 5, W / 2, H / 5), bgView);
    bowl->setImageNamed(QStringLiteral("fund_sources.png"));
    auto *close = new Kit::Button(QRectF(W - 40, 20, 30, 30), bgView);
    close->setBackgroundImage(QStringLiteral("ico_wuxiao"));
    close->addTarget(this, [this] { MaskViewHide(); });
    bgView->show();

    timer = new Kit::Timer(this);
    connect(timer, &Kit::Timer::timeout, this, &SpringCaseGoldenView::onTimer);
    timer->start(SpringRainPeriod::tickMs, true);
    if (!AllTimer) {
        AllTimer = new Kit::Timer(this);
        connect(AllTimer, &Kit::Timer::timeout, this, &SpringCaseGoldenView::timerAction);
        // The seconds are clamped to between 0 and one day before the cast. A day is 86400 * 1000
        // = 86,400,000 ms, which fits an int, while an unbounded value might not. A negative
        // remainder becomes 0 and ends the rain right away.
        AllTimer->start(int(qBound(qint64(0), remainingSeconds, qint64(24 * 3600)) * 1000), false);
    }
}

void SpringCaseGoldenView::onTimer()
{
    if (!bgView)
        return;
    // The packet gets its random source as a function. The n > 0 test avoids a division by zero in
    // the remainder and gives 0 instead.
    auto *packet = new CaseImageView(Kit::Image::named(QStringLiteral("icon_hbb")), [](int n) { return n > 0 ? Kit::Random::rand() % n : 0; });
    bgView->addSubview(packet);
    packet->show();
    // Each drop is also one step of the period's clock. When tick() reports that a packet is due,
    // the request goes out while the rain carries on.
    if (period.tick())
        getData();
    QPointer<SpringCaseGoldenView> self(this);
    packet->setAction([self](CaseImageView *caught) {
        if (self)
            self->animation(caught);
    });
}

void SpringCaseGoldenView::animation(CaseImageView *packet)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const QSizeF size = packet->frame().size();
    // Falling is switched off first, so that the fall and the flight do not both move the packet.
    packet->setFalling(false);
    QPointer<SpringCaseGoldenView> self(this);
    QPointer<CaseImageView> flying(packet);
    // The target is 80 points above the bowl's top edge: on a 320 by 480 screen the bowl starts at
    // y 384 and the packet's corner lands at (160, 304). The size is kept.
    Kit::animate(0.5, [packet, W, H, size] { packet->setFrame(QRectF(QPointF(W / 2, H * 4 / 5 - 80), size)); },
                 [self, flying](bool) {
                     // endRain() deletes the timer, which clears this QPointer. A flight that
                     // finishes afterwards neither counts as a catch nor plays a sound.
                     if (!self || !self->timer)
                         return; // the rain is over
                     if (flying)
                         flying->setFalling(true);
                     self->PlayShakeResultMusicType(1);
                 });
}

// Kind 1 is a packet reaching the bowl and any other kind is a win. Kind 1 does more than play:
// landed() is told of the catch here, so skipping this call would also lose the count.
void SpringCaseGoldenView::PlayShakeResultMusicType(int kind)
{
    QString sound;
    if (kind == 1) {
        // When landed() answers false there is no sound and the current player is left alone.
        if (!period.landed())
            return;
        sound = QStringLiteral("gold_click");
    } else {
        if (audioResult && audioResult->isPlaying())
            audioResult->stop();
        sound = QStringLiteral("gold_result");
    }
    // One player is kept at a time. Deleting a null pointer is harmless, so the first sound needs
    // no special case.
    delete audioResult;
    audioResult = new Kit::SoundPlayer(sound, QStringLiteral("mp3"), this);
    audioResult->prepareToPlay();
    audioResult->play();
}

void SpringCaseGoldenView::getData()
{
    // The answer still counts after the rain ended: its record is written and a win shows, so
    // the request belongs to the application, not to the page.
    auto *net = new X_Net(Singleton::shareInstance());
    net->showLoading = false;
    QPointer<SpringCaseGoldenView> self(this);
    // The id is copied out because the completion may run when the page, and with it `type`, is
    // gone.
    const qint64 meetingId = type;
    net->completion = [self, meetingId](const QVariant &answer, bool, bool) {
        const auto reply = Request::acceptedReply(answer);
        if (!reply)
            return;
        const QVariantMap data = reply->value(QStringLiteral("Data")).toMap();
        const bool won = data.value(QStringLiteral("isGet")).toBool();
        // The record is the reply's Data plus two keys. It is written for wins and losses alike,
        // before the page is looked at.
        QVariantMap record = data;
        record.insert(QStringLiteral("meeting_id"), meetingId);
        record.insert(QStringLiteral("time"), GetNowData());
        TxtFileObject::shareDatabase()->CreatFileWithContents(record);
        // "result" has two uses: on a loss it is the text of the toast, on a win it is the amount
        // in the banner and in the total.
        const QString result = data.value(QStringLiteral("result")).toString();
        if (!won) {
            Kit::Toast::show(result);
            if (self)
                self->isGet = false;
            return;
        }
        if (self) {
            self->isGet = true;
            self->showWinBanner(result);
            self->PlayShakeResultMusicType(2);
            // An amount that cannot be read as money adds zero, yet the packet still counts in
            // countHB.
            self->totalMoney = self->totalMoney + Money::fromVariant(data.value(QStringLiteral("result"))).value_or(Money());
            ++self->countHB;
        } else {
            // With the page gone there is no total to add to and no sound, but the user still sees
            // the banner.
            SpringCaseGoldenView::showWinBanner(result);
        }
    };
    QVariantMap params = Request::params(QStringLiteral("rob_annualmeeting"), type);
    params.insert(QStringLiteral("rob_type"), 2);
    net->RequestData(174, params);
}

// Static and shown on the overlay, so it works without a page. The banner takes itself away after
// 3 seconds.
void SpringCaseGoldenView::showWinBanner(const QString &result)
{
    const double W = Kit::Screen::width();
    auto *banner = new Kit::Button(QRectF(0, 0, W, W / 4.5));
    banner->setObjectName(QStringLiteral("SpringWinBanner"));
    banner->setBackgroundImage(QStringLiteral("banner_ward"));
    banner->setTitle(QStringLiteral("恭喜您！抽中%1元红包").arg(result));
    banner->setTitleColor(Qt::red);
    banner->titleLabel()->setFont(Kit::boldSystemFont(17));
    Kit::Overlay::present(banner, QRectF(0, 60, W, W / 4.5));
    Kit::Timer::singleShot(3000, banner, [banner] { banner->removeFromSuperview(); });
}

void SpringCaseGoldenView::MaskViewHide()
{
    endRain();
}

void SpringCaseGoldenView::timerAction()
{
    endRain();
}

// The close button and the end of the window both arrive here. The order matters: the drops stop
// first, then the packets, then the layer goes, and the result page is made from the totals before
// this page is removed.
void SpringCaseGoldenView::endRain()
{
    if (timer) {
        timer->stop();
        delete timer;
    }
    if (bgView) {
        // Packets stop at once: nothing falls or ticks once the rain is over.
        for (CaseImageView *packet : bgView->findChildren<CaseImageView *>())
            packet->setFalling(false);
        bgView->hide();
        bgView->removeFromSuperview();
    }
    // AllTimer is stopped but not deleted, because its own timeout may be what is calling this
    // method.
    if (AllTimer)
        AllTimer->stop();
    // The root view is fetched first, as the result page is presented on it after this page has
    // left its parent.
    Kit::View *root = ShareMethod::getRootView();
    auto *result = new SpringCaseColdenResultView(Kit::Screen::bounds(), 1, countHB, totalMoney);
    removeFromSuperview();
    result->present(root);
}
