/*
 * Runs one shake at a time from the gesture to a result the user taps away. motion() locks further
 * shakes and plays a sound, NetStats() checks the connection, and ShakeShake() covers the screen
 * and picks either a prize draw or a timetable check. Both paths normally end in showPicture() and
 * PlayShakeResultMusicType(), or in an alert or message. IsCanShake is the lock, count places the
 * shake in the cycle of three, and maskView names the overlay that answers may still draw on. A
 * tap on the overlay moves count on and unlocks the next shake.
 */
#include "Activities/Lottery/SpringSharkViewController.h"

#include "Activities/Lottery/Models/ShakeShake.h"
#include "Activities/Lottery/ShakePageChrome.h"
#include "Activities/Lottery/SpringMeetingRequest.h"
#include "Activities/Lottery/SpringSharkRules.h"
#include "Activities/Lottery/SpringTimetable.h"
#include "Activities/Lottery/SpringTimetableLoader.h"
#include "Activities/Lottery/TxtFileObject.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Random.h"
#include "Kit/RecordMapper.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SoundPlayer.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

namespace Request = SpringMeetingRequest;

SpringSharkViewController::SpringSharkViewController(qint64 meetingId)
    : type(meetingId)
{
}

SpringSharkViewController::~SpringSharkViewController()
{
    // Stops shake events from reaching a page that no longer exists.
    Kit::ShakeEvent::resignFirstResponder(this);
}

void SpringSharkViewController::viewDidLoad()
{
    ShareVC::viewDidLoad();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setFrame(Kit::Screen::bounds());
    setTitleName(QStringLiteral("摇奖"));
    IsCanShake = true;
    // Starting at 0 makes the first shake a prize draw, since 0 % 3 is 0.
    count = 0;

    scrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60), this);
    bgImageView = new Kit::ImageView(QRectF(0, 0, W, H - 60), scrollView);
    bgImageView->setImageNamed(QStringLiteral("bg_yyl.jpg"));
    scrollView->setContentSize(QSizeF(W, H - 60));

    // The prize cells go into scrollView, so it has to exist before this request; the timetable is
    // kept for the later time checks.
    getRVKPrizeData();
    getTimerData();

    backBtn = ShakePageChrome::addBackButton(this, [this] { backClicked(); });
    disclaimerLab = ShakePageChrome::addDisclaimer(
        this, SpringSharkRules::disclaimer(Kit::Bundle::edition()));
}

void SpringSharkViewController::showEvent(QShowEvent *event)
{
    ShareVC::showEvent(event);
    ShakePageChrome::listen(this, [this](Kit::ShakeEvent::Phase phase) { motion(phase); });
}

void SpringSharkViewController::backClicked()
{
    ShakePageChrome::leave(this, [this] {
        if (audio && audio->isPlaying())
            audio->stop();
    });
}

void SpringSharkViewController::motion(Kit::ShakeEvent::Phase phase)
{
    if (phase == Kit::ShakeEvent::Phase::Cancelled) {
        if (audio && audio->isPlaying())
            audio->stop();
        return;
    }
    // A shake during an open result or a running check is dropped, not queued.
    if (phase != Kit::ShakeEvent::Phase::Ended || !IsCanShake)
        return;
    // Locked before any request goes out. A tap on the overlay or the button of the network alert
    // unlocks it.
    IsCanShake = false;
    if (!audio || !audio->isPlaying()) {
        delete audio;
        audio = new Kit::SoundPlayer(QStringLiteral("shake"), QStringLiteral("mp3"), this);
        audio->prepareToPlay();
        audio->play();
    }
    NetStats(false);
}

void SpringSharkViewController::NetStats(bool)
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const auto reply = Request::replyOf(data);
        // The reply's content is not used further; an accepted reply just shows that the server
        // can be reached.
        if (reply && Request::isOk(*reply)) {
            ShakeShake();
            return;
        }
        auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("耽误您的时间，我们很抱歉。请检查您的网络接入"),
                                         this, QStringLiteral("重试"));
        // The tag tells clickedButtonAtIndex to unlock shaking. No overlay was opened and count
        // did not move, so a repeated shake keeps its place in the cycle.
        alert->setTag(Singleton::NetworkAlertTag);
        alert->show();
    };
    net->RequestData(115, {});
}

void SpringSharkViewController::removeOverlay()
{
    if (maskView)
        maskView->removeFromSuperview();
    // The picture and label sit on the overlay, so their pointers are dropped with it.
    maskView = nullptr;
    resultImage = nullptr;
    resultLabel = nullptr;
}

void SpringSharkViewController::ShakeShake()
{
    removeOverlay();
    auto *overlay = new Kit::View(Kit::Screen::bounds(), this);
    overlay->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.7));
    auto *tap = new Kit::Button(overlay->bounds(), overlay);
    // A tap counts only while its own overlay is current; a late tap on an older one would
    // otherwise raise count twice for a single shake.
    tap->addTarget(this, [this, overlay] {
        if (maskView == overlay)
            tapGesturedDetected();
    });
    maskView = overlay;
    if (SpringSharkRules::drawsFromServer(count)) {
        rob();
        return;
    }
    QPointer<Kit::View> forOverlay(overlay);
    Kit::Timer::singleShot(2000, this, [this, forOverlay] {
        if (forOverlay)
            getSeverTimerData();
    });
}

void SpringSharkViewController::showPicture(const QPointer<Kit::View> &overlay, const QString &image,
                                            const QString &text, bool withLabel)
{
    // An answer that comes after its overlay was tapped away, or after a newer one opened, draws
    // nothing.
    if (!overlay || overlay != maskView)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    resultImage = new Kit::ImageView(QRectF(0, 0, W, H), maskView);
    resultImage->setCornerRadius(5);
    resultImage->setClipsToBounds(true);
    // The picture covers the overlay's button, so touches must pass through it or the result could
    // not be closed.
    resultImage->setUserInteractionEnabled(false);
    resultImage->setImageNamed(image);
    if (!withLabel)
        return;
    resultLabel = new Kit::Label(QRectF(10, H / 2 - 60, W - 20, 120), maskView);
    resultLabel->setFont(Kit::boldSystemFont(30));
    resultLabel->setTextColor(Qt::yellow);
    resultLabel->setTextAlignment(Qt::AlignCenter);
    resultLabel->setNumberOfLines(0);
    resultLabel->setBackgroundColor(Qt::transparent);
    resultLabel->setUserInteractionEnabled(false);
    resultLabel->setText(text);
}

void SpringSharkViewController::rob()
{
    auto *net = new X_Net(this);
    // The day file and the sound follow every answer; the picture only its own overlay.
    net->completion = [this, overlay = QPointer<Kit::View>(maskView)](const QVariant &answer, bool, bool) {
        const auto reply = Request::replyOf(answer);
        // With no usable reply the plain overlay stays, and a tap on it still unlocks shaking.
        if (!reply)
            return;
        const QVariantMap &map = *reply;
        if (!Request::isOk(map)) {
            showPicture(overlay, QStringLiteral("sdm"), QString(), true);
            PlayShakeResultMusicType(type, false);
            return;
        }
        const QVariant data = map.value(QStringLiteral("Data"));
        if (ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
            return;
        TxtFileObject::shareDatabase()->CreatFileWithContents(
            SpringSharkRules::record(data.toMap(), type, TxtFileObject::GetNowData()));
        // The leading :: picks the record type, since ShakeShake alone means the method here. If
        // mapping fails, kind is empty, which gives the fallback picture, no text and the sound
        // for no prize.
        const auto result = Kit::mapRecord<::ShakeShake>(data);
        const QVariant kind = result ? result->RewardType : QVariant();
        const SpringSharkRules::RewardLook look = SpringSharkRules::rewardLook(kind);
        showPicture(overlay, look.image, look.showsMessage && result ? result->msg : QString(), true);
        // Any numeric kind but 0 sounds as a prize: kind 5 shows "B2" without a message and plays
        // a prize sound.
        PlayShakeResultMusicType(type, kind.toLongLong() != 0);
    };
    QVariantMap params = Request::params(QStringLiteral("rob_annualmeeting"), type);
    params.insert(QStringLiteral("rob_type"), 1);
    net->RequestData(174, params);
}

void SpringSharkViewController::timetableAlert(const QString &message, int tag)
{
    auto *alert = new Kit::AlertView(QStringLiteral("提示"), message, this, QStringLiteral("确定"));
    alert->setTag(tag);
    alert->show();
}

// Judges the running time by the server's clock, not the device's, against the timetable loaded at
// the start.
void SpringSharkViewController::getSeverTimerData()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, overlay = QPointer<Kit::View>(maskView)](const QVariant &answer, bool, bool) {
        const auto reply = Request::replyOf(answer);
        if (!reply)
            return;
        const QString code = reply->value(QStringLiteral("Code")).toString();
        // Tested before the general refusal: this code ends in an alert that leaves the page,
        // while other refusals show a message and keep the overlay.
        if (code == u"0001") {
            timetableAlert(QStringLiteral("活动已结束"), 10040);
            return;
        }
        if (!Request::isOk(*reply)) {
            Kit::Toast::show(Request::message(*reply));
            return;
        }
        const QDateTime now = SpringTimetable::dateFromString(reply->value(QStringLiteral("Data")).toString());
        const auto window = SpringTimetable::window(dataTimeDict, QStringLiteral("yj"), type);
        switch (SpringTimetable::shakeAnswer(window, now)) {
        case SpringTimetable::ShakeAnswer::NotStarted:
            timetableAlert(QStringLiteral("活动未开始"), 10020);
            break;
        case SpringTimetable::ShakeAnswer::Running:
            // These shakes cannot win: inside the running time they get the same picture as a
            // refused draw, without a label.
            showPicture(overlay, QStringLiteral("sdm"), QString(), false);
            PlayShakeResultMusicType(type, false);
            break;
        case SpringTimetable::ShakeAnswer::Ended:
            timetableAlert(QStringLiteral("活动已结束"), 10030);
            break;
        }
    };
    net->RequestData(174, Request::params(QStringLiteral("get_server_time")));
}

void SpringSharkViewController::PlayShakeResultMusicType(qint64 meetingId, bool isPrize)
{
    // Below meeting 1000 the name is empty, so the player of the last result is used again; if
    // there was none, nothing plays.
    const QString sound = SpringSharkRules::resultSound(meetingId, isPrize, Kit::Random::rand());
    if (!sound.isEmpty()) {
        delete audioResult;
        audioResult = new Kit::SoundPlayer(sound, QStringLiteral("mp3"), this);
        audioResult->prepareToPlay();
    }
    if (audioResult && !audioResult->isPlaying())
        audioResult->play();
}

void SpringSharkViewController::tapGesturedDetected()
{
    removeOverlay();
    IsCanShake = true;
    ++count;
}

void SpringSharkViewController::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    const int tag = alertView->tag();
    if (tag == Singleton::NetworkAlertTag) {
        // "重试": the user may shake again.
        IsCanShake = true;
        return;
    }
    if (buttonIndex == 0 && (tag == 10020 || tag == 10030 || tag == 10040))
        backClicked();
}

void SpringSharkViewController::getRVKPrizeData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &answer, bool, bool) {
        const auto reply = Request::acceptedReply(answer);
        if (!reply)
            return;
        const QVariant data = reply->value(QStringLiteral("Data"));
        if (ShareMethod::isEmpty(data))
            return;
        const QVariantList prizes = SpringSharkRules::prizeList(data.toMap().value(QStringLiteral("rewardlist")));
        const double W = Kit::Screen::width();
        const double H = Kit::Screen::height();
        const int n = int(prizes.size());
        double bottom = 0;
        for (int i = 0; i < n; ++i) {
            const QVariantMap prize = prizes.at(i).toMap();
            const QRectF frame = SpringSharkRules::prizeCellFrame(i, n, W, H);
            const double s = frame.width();
            auto *cell = new Kit::ImageView(frame, scrollView);
            cell->setImageNamed(QStringLiteral("prize_bg"));
            cell->setTag(1000 + i);
            // The name fills the middle half of the cell's height and the amount the quarter below
            // it.
            auto *name = new Kit::Label(QRectF(5, s / 4, s - 10, s / 2), cell);
            name->setTextAlignment(Qt::AlignCenter);
            name->setTextColor(Qt::red);
            name->setFont(Kit::systemFont(15));
            name->setNumberOfLines(0);
            name->setText(prize.value(QStringLiteral("name")).toString());
            auto *amount = new Kit::Label(QRectF(s / 4, s / 4 + s / 2, s - s / 4 - 5, s / 4), cell);
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            amount->setTextColor(Qt::red);
            amount->setFont(Kit::systemFont(12));
            amount->setText(SpringSharkRules::prizeCountText(prize.value(QStringLiteral("count"))));
            bottom = frame.bottom();
        }
        // Without this, an empty list would shrink the content height to 30.
        if (n == 0)
            return;
        scrollView->setContentSize(QSizeF(W, bottom + 30));
        // With W = 300 and H = 600, seven prizes end at 630, so content and background grow to
        // 660; four end at 480 and the background keeps its 540.
        if (bottom + 100 > H)
            bgImageView->setFrame(QRectF(0, 0, W, bottom + 30));
    };
    net->RequestData(174, Request::params(QStringLiteral("get_annualmeeting_rewardlist"), type));
}

void SpringSharkViewController::getTimerData()
{
    auto *loader = new SpringTimetableLoader(this);
    // getSeverTimerData looks up its window in dataTimeDict at each check, so a timetable that
    // arrives late still counts for later shakes.
    loader->load([this](bool loaded, std::optional<QVariantMap> timetable) {
        timetableLoaded = loaded;
        dataTimeDict = std::move(timetable);
    });
}
