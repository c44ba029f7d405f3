// The helpers of ShareMethod that write state or call services.
#include "Common/Community/ShareMethod.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "DataBase/MallDatabase.h"
#include "Kit/AlertView.h"
#include "Kit/Bundle.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/LocalNotifications.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TextLayout.h"
#include "Kit/UserDefaults.h"

#include <cmath>
#include <utility>

namespace {

// The logged-in seller's id as decimal text; a null text when no seller (or no id) is loaded.
QString loggedInSellerText()
{
    const auto &info = Singleton::shareInstance()->sellerInfo;
    if (!info)
        return QString();
    const QVariant &id = info->seller_id;
    if (!id.isValid() || id.isNull())
        return QString();
    switch (id.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // A number read from JSON: whole ids as whole numbers, never "1e+06".
        const double value = id.toDouble();
        if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e15)
            return QString::number(qint64(value));
        return QString::number(value, 'g', 17);
    }
    default:
        return id.toString();
    }
}

} // namespace

UserBehaviorInfo ShareMethod::pageViewRow(const QString &page)
{
    UserBehaviorInfo row;
    row.ID = stringWithUUID();
    // Before the first login no seller is loaded: the row then carries no seller id.
    row.sellerID = loggedInSellerText();
    row.mobileModel = deviceString();
    const QRectF screen = Kit::Screen::bounds();
    row.sreenSize = QStringLiteral("%1*%2")
                        .arg(QString::number(screen.width(), 'f', 0),
                             QString::number(screen.height(), 'f', 0));
    const QString myId = Kit::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("Myid"));
    row.imei = myId;
    row.appVersion = Kit::Bundle::buildVersion();
    row.osVersion = Kit::Device::systemVersion();
    row.netStats = QString::number(getNetStatus2());
    const QString carrier = Kit::Device::carrierName();
    row.currentCountry = carrier.isEmpty() ? QString() : carrier;
    row.location = QStringLiteral("");
    row.key = QStringLiteral("");
    row.value = QStringLiteral("");
    row.taskType = QStringLiteral("1");
    // The device's zone, calendar year and 24-hour clock: the server reads this time.
    row.logonTime = Kit::Clock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.page = page;
    return row;
}

namespace {

bool s_pageViewsHeld = false;
QList<UserBehaviorInfo> s_heldPageViews;

void writePageView(const UserBehaviorInfo &row)
{
    // The table is made at start-up; a page shown before that (or after the documents folder
    // changed) makes it here, once per database file.
    static QString madeIn;
    const QString path = MallDatabase::getDatabasePath();
    if (path != madeIn && UserBehaviorInfo::createTable())
        madeIn = path;
    // A file replaced while running gets its table again.
    if (!UserBehaviorInfo::saveData(row) && UserBehaviorInfo::createTable())
        UserBehaviorInfo::saveData(row);
}

} // namespace

void ShareMethod::UpdateIphoneInfo(const QString &page)
{
    const UserBehaviorInfo row = pageViewRow(page);
    if (s_pageViewsHeld)
        s_heldPageViews.append(row);
    else
        writePageView(row);
}

void ShareMethod::holdPageViews()
{
    s_pageViewsHeld = true;
}

void ShareMethod::releasePageViews()
{
    s_pageViewsHeld = false;
    for (const UserBehaviorInfo &row : std::exchange(s_heldPageViews, {}))
        writePageView(row);
}

void ShareMethod::addBadge(int)
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("showPushNoticebtn"));
}

namespace {

// Today at the given hour in the device's zone, or tomorrow when that moment has passed
// (to the second; at exactly that second it stays today).
QDateTime nextDaily(const QDateTime &now, int hour)
{
    const QDateTime local = now.toLocalTime();
    QDateTime fire(local.date(), QTime(hour, 0, 0), Qt::LocalTime);
    const QDateTime nowToSecond = local.addMSecs(-local.time().msec());
    if (nowToSecond > fire)
        fire = fire.addSecs(86400);
    return fire;
}

} // namespace

void ShareMethod::addLocalNotify()
{
    Kit::LocalNotifications &center = Kit::LocalNotifications::instance();
    center.cancelAllLocalNotifications();
    const QDateTime now = Kit::Clock::now();
    if (Kit::UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("QDStats"))) {
        Kit::LocalNotification signIn;
        signIn.fireDate = nextDaily(now, 10);
        signIn.alertAction = QStringLiteral("查看");
        signIn.alertBody = QStringLiteral("亲，记得签到哦～");
        signIn.repeatInterval = Kit::LocalNotification::Repeat::Day;
        signIn.userInfo = { { QStringLiteral("Typeid"), 8 } };
        center.scheduleLocalNotification(signIn);
    }
    Kit::LocalNotification shake;
    shake.fireDate = nextDaily(now, 12);
    shake.alertAction = QStringLiteral("查看");
    shake.alertBody = QStringLiteral("亲，您今天摇了吗~");
    shake.repeatInterval = Kit::LocalNotification::Repeat::Day;
    shake.userInfo = { { QStringLiteral("Typeid"), 7 } };
    center.scheduleLocalNotification(shake);
}

bool ShareMethod::textFieldCheck(const QString &text, int type)
{
    const QString message = textFieldCheckMessage(text, type);
    if (message.isEmpty())
        return true;
    auto *alert = new Kit::AlertView(message, QString(), nullptr, QStringLiteral("确定"), {});
    alert->show();
    return false;
}

QSizeF ShareMethod::sizeWithString(const QString &text, const QFont &font, double width,
                                   double height)
{
    Kit::TextLayout layout(Kit::AttributedText(text), font, Qt::black, Qt::AlignLeft, 0,
                           Kit::LineBreakMode::TruncateTail);
    layout.layout(width, height);
    return layout.size();
}

Kit::AttributedText ShareMethod::SetStrColorWithKeyWord(const QString &keyWord,
                                                        const QString &allStr,
                                                        const QColor &color, const QFont &font)
{
    const qsizetype at = keyWord.isEmpty() ? -1 : allStr.indexOf(keyWord);
    if (at < 0)
        return Kit::AttributedText(allStr);
    Kit::AttributedText text;
    if (at > 0)
        text.append(allStr.left(at));
    text.append(keyWord, font, color);
    if (at + keyWord.size() < allStr.size())
        text.append(allStr.mid(at + keyWord.size()));
    return text;
}

Kit::Label *ShareMethod::GetSpecialPricelabel(const QString &text)
{
    auto *label = new Kit::Label(QRectF(0, 0, 25, 15));
    label->setText(text);
    label->setTextAlignment(Qt::AlignCenter);
    label->setTextColor(Qt::black);
    label->setBorderColor(Qt::black);
    label->setBorderWidth(1);
    label->setFont(Kit::systemFont(10));
    return label;
}
