// The root controller's steps after a login and its reactions to push events: the splash ad and
// its actions, the version check, the push jumps and the logged-in-elsewhere notice.
#include "App/ViewController.h"

#include "Account/LoginView.h"
#include "Activities/Lottery/ShakeActivity.h"
#include "Activities/Lottery/SpringPartyWebView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "App/JumpTable.h"
#include "App/ActivityFloatButton.h"
#include "App/LoginKind.h"
#include "App/PushPayload.h"
#include "App/SplashAdAction.h"
#include "App/SpringButtonRule.h"
#include "App/TabBarLayout.h"
#include "App/TabBarShadow.h"
#include "App/VersionPrompt.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/AdsModel.h"
#include "Common/Models/MineInfo.h"
#include "Home/Models/NoticeModel.h"
#include "Common/Singleton.h"
#include "Common/UseTipWebView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Overlay.h"
#include "Kit/RecordMapper.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/SingleSocketInstance.h"
#include "Network/X_Net.h"
#include "Platform/PushClient.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/Models/WealthTaskDetail.h"
#include "Promotion/NoviceTaskView.h"
#include "Promotion/QDDView.h"

#include <QUrl>

namespace {

// The "Data" entry can arrive as a ready list or map, or as a string that getArrayOrDic must parse
// first. A reply that is not a map, or has no such entry, yields an invalid QVariant rather than
// an error.
QVariant dataOf(const QVariant &reply)
{
    QVariant data = reply.toMap().value(QStringLiteral("Data"));
    if (data.typeId() == QMetaType::QString)
        data = ShareMethod::getArrayOrDic(data);
    return data;
}

// A reply without usable records becomes an empty list, so callers need only isEmpty() to catch
// failure. Single entries are still tested for null before they are read.
template<class T> QList<std::shared_ptr<T>> recordsOf(const QVariant &reply)
{
    return T::listFromData(dataOf(reply)).value_or(QList<std::shared_ptr<T>>());
}

// Gives an empty string when the reply carries no message; callers take that as "show no toast".
QString messageOf(const QVariant &reply)
{
    return reply.toMap().value(QStringLiteral("Message")).toString();
}

// The parameters shared by requests 109 and 110. Callers of request 110 add "wealthTask_id" to the
// returned map.
QVariantMap activity(const QString &action, const QString &seller)
{
    return { { QStringLiteral("ActivityAction"), action },
             { QStringLiteral("seller_id"), seller } };
}

} // namespace

// ---- Splash ad ----

void ViewController::GetDataFromNet()
{
    // A seasonal-activity log left from an earlier run goes up first.
    ShareMethod::UpdateSpringInfo();
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        const AdsModelList ads = data.value<AdsModelList>();
        // No ad, a null first ad and a failed request all continue the start at once; otherwise
        // LoginOK waits until the ad is tapped, skipped or fails to load.
        if (!succ || ads.isEmpty() || !ads.first()) {
            LoginOK();
            return;
        }
        // Kept in the member because GoAds reads it when the ad is tapped, long after this reply
        // has gone.
        info = ads.first();
        const QRectF screen = Kit::Screen::bounds();
        auto *image = new Kit::ImageView(screen);
        image->setTag(AdTag);
        image->setBackgroundColor(Qt::white);
        image->setUserInteractionEnabled(true);
        adsimg = image;
        // Covers the whole ad and is added before the close button, so the close button lies above
        // it and takes the taps in its own corner.
        auto *tap = new Kit::Button(QRectF(QPointF(0, 0), screen.size()));
        tap->addTarget(this, [this] { GoAds(); });
        image->addSubview(tap);
        // The 40-point square keeps 10 points to the right edge: on a screen 375 wide it spans x
        // 325 to 365.
        auto *close = new Kit::Button(QRectF(screen.width() - 50, 30, 40, 40));
        close->setImage(QStringLiteral("cycle_v2"));
        close->addTarget(this, [this] { Hide(); });
        // Placed in the close button's own coordinates: 10 points down and 20 high in a square of
        // 40, so it is centred vertically. It has its own target, and both buttons end in Hide.
        auto *skip = new Kit::Button(QRectF(0, 10, 40, 20));
        skip->setTitle(QStringLiteral("跳过"));
        skip->setTitleColor(QColor(255, 61, 0));
        skip->titleLabel()->setFont(Kit::boldSystemFont(12));
        skip->setClipsToBounds(true);
        skip->setCornerRadius(25);
        skip->addTarget(this, [this] { Hide(); });
        close->addSubview(skip);
        image->addSubview(close);
        m_view->addSubview(image);
        // An image that does not load would leave a blank screen: the start goes on without it.
        const QPointer<Kit::ImageView> guard(image);
        image->setImageWithURL(QUrl(info->content), QString(), [this, guard](bool ok) {
            // Loading may end after the ad was closed or after another one took its place. Only
            // the image that is still the current ad may end the start on failure.
            if (!ok && guard && guard == adsimg)
                Hide();
        });
    };
    net->RequestData(100,
                     { { QStringLiteral("addressAction"), QStringLiteral("get_advertising") },
                       { QStringLiteral("seller_id"), sellerIdText() },
                       { QStringLiteral("is_home"), 1 } });
    Kit::prepareFont(Kit::boldSystemFont(15));
}

// Ends the ad without following it. The test on adsimg makes a second call harmless: a load
// failure reported after a tap on skip does not run LoginOK again. LoginOK comes first, so the tab
// bar is built while the ad still covers the screen.
void ViewController::Hide()
{
    if (!adsimg)
        return;
    LoginOK();
    ClickHide();
}

void ViewController::GoAds()
{
    // Stored before the test on adsimg, so the flag is set even when no ad is showing.
    Kit::defaults().setObject(1, QStringLiteral("SpringBtnIsShow"));
    if (!adsimg)
        return;
    // The order matters: ad actions may select a tab, which needs the tab bar that LoginOK builds,
    // and the pending jump made there closes open pages, so a page opened earlier could be closed
    // again.
    LoginOK();
    performAdAction(info);
    ClickHide();
}

// Can be called repeatedly: it removes the button once the rule no longer holds, leaves an
// existing one alone and otherwise builds it.
void ViewController::createButton()
{
    const auto notice = Singleton::shareInstance()->noticeShowInfo;
    // The notice is read further down with no test of its own, so this check also has to turn away
    // a missing notice.
    if (!SpringButtonRule::shows(notice, Kit::defaults().objectForKey(QStringLiteral("SpringBtnIsShow")))) {
        if (activityButton)
            activityButton->removeFromSuperview();
        return;
    }
    if (activityButton)
        return;
    const QRectF screen = Kit::Screen::bounds();
    // Leaves 20 points on the right and 80 below: on a 375 by 667 screen the button spans x 295 to
    // 355 and y 527 to 587.
    activityButton = new ActivityFloatButton(QRectF(screen.width() - 80, screen.height() - 140, 60, 60));
    activityButton->setImage(QStringLiteral("ico_spring_party"));
    activityButton->setBackgroundColor(QColor(255, 61, 0));
    // Copied now, so the tap opens the address this button was made for even if the shared notice
    // is replaced meanwhile.
    const QString link = notice->linkUrl;
    activityButton->addTarget(this, [this, link] {
        if (activityButton)
            activityButton->removeFromSuperview();
        Kit::defaults().setObject(1, QStringLiteral("SpringBtnIsShow"));
        // The link is wrapped in an ad record so that the tap takes the same path as a splash ad,
        // through performAdAction.
        auto ad = std::make_shared<AdsModel>();
        ad->type = 10;
        ad->link = link;
        performAdAction(ad);
    });
    Kit::Overlay::present(activityButton, activityButton->frame());
}

// Takes the ad away without continuing the start; Hide and GoAds call LoginOK themselves
// beforehand. Clearing the pointer is what turns later calls of those two into no-ops for the ad.
void ViewController::ClickHide()
{
    if (adsimg)
        adsimg->removeFromSuperview();
    adsimg = nullptr;
}

void ViewController::performAdAction(const std::shared_ptr<AdsModel> &ad)
{
    if (!ad)
        return;
    const QRectF screen = Kit::Screen::bounds();
    switch (SplashAdAction::forType(ad->type)) {
    case SplashAdAction::GoodsPage: {
        auto *net = new X_Net(this);
        // The goods page waits for this request to finish, but neither its result nor its data
        // decides anything here: the page opens whenever the ad carries goods. The captured ad
        // keeps that record alive until then.
        net->completion = [this, ad](const QVariant &, bool, bool) {
            if (ad->model)
                openGoodsPage(ad->model);
        };
        net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
        break;
    }
    case SplashAdAction::WebPage:
        openWebPage(ad->link, ad->name);
        break;
    case SplashAdAction::PartnerPage:
        (new QDDView(screen, 1))->present(m_view);
        break;
    case SplashAdAction::NoviceTask:
        wealthTaskForAd();
        break;
    case SplashAdAction::LevelChallenge:
        levelChallengeForAd();
        break;
    case SplashAdAction::BigRotary:
        // Home is selected before the notification goes out, because tab pages are built lazily
        // and a page that does not exist yet cannot receive it.
        selectTab(TabBarLayout::Home);
        Kit::NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("ShowBigRotary"));
        break;
    case SplashAdAction::SpringParty:
        if (isGuest()) {
            // After a login with result 1 the whole action runs again and tests isGuest afresh.
            // Any other result leaves the user where they were.
            showLoginPage([this, ad](int result) {
                if (result == 1)
                    performAdAction(ad);
            });
        } else {
            (new SpringPartyWebView(screen, 1, ad->link, nullptr))->present(m_view);
        }
        break;
    case SplashAdAction::None:
        break;
    }
}

// Two requests in a row: 109 fetches the task list, then 110 asks whether the task is active.
// Success flags are ignored, since a failed reply simply yields an empty list.
void ViewController::wealthTaskForAd()
{
    const QString seller = sellerIdText();
    auto *tasks = new X_Net(this);
    tasks->completion = [this, seller](const QVariant &reply, bool, bool) {
        const auto list = recordsOf<WealthTask>(reply);
        auto *details = new X_Net(this);
        details->completion = [this, list](const QVariant &detailReply, bool, bool) {
            const auto detailList = recordsOf<WealthTaskDetail>(detailReply);
            // Left to right: the list must have a first entry, and that entry must be non-null,
            // before is_activity is read.
            if (detailList.isEmpty() || !detailList.first()
                || detailList.first()->is_activity == 0) {
                const QString message = messageOf(detailReply);
                if (!message.isEmpty())
                    Kit::Toast::show(message);
                return;
            }
            for (const auto &task : list) {
                // The first match wins: with type_id values 1, 2, 2 the second entry opens.
                // Without a match nothing is shown.
                if (task && task->type_id == 2) {
                    (new NoviceTaskView(Kit::Screen::bounds(), task))->present(m_view);
                    selectTab(TabBarLayout::PlayAndEarn);
                    return;
                }
            }
        };
        QVariantMap params = activity(QStringLiteral("get_wealth_detail_task"), seller);
        params.insert(QStringLiteral("wealthTask_id"), 2);
        details->RequestData(110, params);
    };
    tasks->RequestData(109, activity(QStringLiteral("get_wealth_task"), seller));
}

void ViewController::levelChallengeForAd()
{
    QVariantMap params = activity(QStringLiteral("get_wealth_detail_task"), sellerIdText());
    params.insert(QStringLiteral("wealthTask_id"), 6);
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        // Compared as text, so a numeric 0, which converts to "0", does not count as success.
        if (reply.toMap().value(QStringLiteral("Code")).toString() == u"0000") {
            auto *page = new BigPassList(Kit::Screen::bounds(), 1);
            selectTab(TabBarLayout::PlayAndEarn);
            page->present(m_view);
        } else {
            const QString message = messageOf(reply);
            if (!message.isEmpty())
                Kit::Toast::show(message);
        }
    };
    net->RequestData(110, params);
}

void ViewController::openGoodsPage(const std::shared_ptr<PMInfo> &goods)
{
    (new GoodsDetailView(Kit::Screen::bounds(), goods))->present(m_view);
}

void ViewController::openWebPage(const QString &link, const QString &title)
{
    (new UseTipWebView(Kit::Screen::bounds(), link, title))->present(m_view);
}

// ---- Version check ----

void ViewController::CheckVersion()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        // The success flag is not consulted; an empty prompt means there is nothing to show.
        const std::optional<VersionPrompt> prompt = VersionPrompt::fromReply(reply);
        if (!prompt)
            return;
        // Stored in the member because the prompt ends with this callback, while the alert is
        // answered later.
        VersionUrl = prompt->url();
        const QStringList buttons = prompt->buttons();
        auto *alert
            = new Kit::AlertView(prompt->title(), prompt->describe(), this, QString(), buttons);
        // Several alerts share this controller as delegate; the tag tells clickedButtonAtIndex
        // which one was answered.
        alert->setTag(prompt->tag());
        alert->show();
    };
    net->RequestData(120,
                     { { QStringLiteral("addressAction"), QStringLiteral("get_version") },
                       { QStringLiteral("key"), 162 },
                       { QStringLiteral("user_id"), sellerIdText() },
                       { QStringLiteral("brand"), QStringLiteral("iphone") },
                       { QStringLiteral("model"), ShareMethod::deviceString() },
                       { QStringLiteral("is_show_price"), 1 } });
}

// ---- Push jumps ----

void ViewController::notifyJump(const QVariant &object)
{
    if (!object.isValid() || object.isNull())
        return;
    const std::optional<int> value = PushPayload::typeidFromValue(object);
    // A value that cannot be read as a Typeid leaves the earlier typeID untouched and makes no
    // jump.
    if (!value)
        return;
    typeID = *value;
    jumpTo();
}

void ViewController::jumpTo()
{
    // Close the open pages: everything but the tab pages and the bar.
    for (QWidget *child : m_view->subviews()) {
        // Null for a child that is a plain widget; such a child has no removeFromSuperview and is
        // deleted later instead.
        auto *view = qobject_cast<Kit::View *>(child);
        if (view
            && (TabBarLayout::isPageTag(view->tag()) || homeBtnArray.contains(view)
                || qobject_cast<TabBarShadow *>(view)))
            continue;
        if (view)
            view->removeFromSuperview();
        else
            child->deleteLater();
    }
    // A local copy, so both decisions below use the same value even if selecting a tab changes
    // typeID.
    const int jump = typeID;
    const int tab = JumpTable::tabIndexFor(jump);
    // A negative index means the jump has no tab, and the current one stays. The shake check runs
    // either way, so one Typeid can do both.
    if (tab >= 0)
        selectTab(tab);
    if (JumpTable::opensShakeActivity(jump))
        shakeJump();
}

// Finds the first task with type_id 5, then asks for its details by the Id the server gave it. A
// missing task or empty detail list ends the jump without a message.
void ViewController::shakeJump()
{
    const QString seller = sellerIdText();
    auto *tasks = new X_Net(this);
    // The seller is captured so that both requests go out for the same account, even if the login
    // changes between them.
    tasks->completion = [this, seller](const QVariant &reply, bool, bool) {
        std::shared_ptr<WealthTask> shake;
        for (const auto &task : recordsOf<WealthTask>(reply)) {
            if (task && task->type_id == 5) {
                shake = task;
                break;
            }
        }
        if (!shake)
            return;
        QVariantMap params = activity(QStringLiteral("get_wealth_detail_task"), seller);
        params.insert(QStringLiteral("wealthTask_id"), shake->Id);
        auto *details = new X_Net(this);
        details->completion = [this](const QVariant &detailReply, bool, bool) {
            const auto list = recordsOf<WealthTaskDetail>(detailReply);
            if (list.isEmpty() || !list.first())
                return;
            auto *activityPage
                = new ShakeActivity(list.first()->linkurl, 5555, list.first()->imgurl);
            activityPage->present(m_view, true);
        };
        details->RequestData(110, params);
    };
    tasks->RequestData(109, activity(QStringLiteral("get_wealth_task"), seller));
}

// ---- Logged in elsewhere ----

void ViewController::downLine(const QString &platform)
{
    // The account state is reset before the alert is shown, so it has already changed whichever
    // button is tapped.
    Platform::PushClient::instance().setAlias(QStringLiteral(""));
    Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
    defaults.setObject(10, QStringLiteral("Sellerid"));
    // The stored id and the one in memory are separate copies, so both are changed; sellerInfo may
    // be null.
    if (auto &seller = Singleton::shareInstance()->sellerInfo)
        seller->seller_id = QVariant();
    defaults.setObject(0, QStringLiteral("AutoLoginType"));
    SingleSocketInstance::sharedInstance().cutOffSocket();
    // Matches exactly "IOS", which reads as "iPhone" in the notice; "ios" or "Android" would
    // appear unchanged.
    const QString shown = platform == u"IOS" ? QStringLiteral("iPhone") : platform;
    auto *alert = new Kit::AlertView(
        QStringLiteral("下线通知"),
        QStringLiteral(
            "您的账户在另外一台%1手机登录。如非本人操作，则密码可能已经泄露，建议尽快修改密码。")
            .arg(shown),
        this, QString(), { QStringLiteral("退出"), QStringLiteral("重新登录") });
    alert->setTag(DownLineTag);
    alert->show();
}
