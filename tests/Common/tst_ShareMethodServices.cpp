/*
 * Calls ShareMethod's writing helpers and checks the state they leave: pending local
 * notifications, rows read back through UserBehaviorInfo, posted notifications, visible alerts and
 * styled text. Each test starts on fresh stores and an empty Singleton, which is why absolute row
 * counts can be compared. Tests that depend on time fix the clock themselves with an instant built
 * in local time and converted to UTC, and cleanup gives the system clock back. The process is
 * moved to another time zone by the function handed to the main macro at the end.
 */
#include "Common/Community/ShareMethod.h"
#include "Clocks.h"
#include "TestMain.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "DataBase/UserBehaviorInfo.h"
#include "Kit/AlertView.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/LocalNotifications.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Paths.h"
#include "Kit/Settings.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "SandboxFixture.h"
#include "SeededLogin.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>
#include <ctime>

// The helpers of ShareMethod that write state: the page-view log, the daily reminders, the red
// dots, the input alert, and the text helpers. The machine runs in New York (see main): the
// reminders follow the device's zone, the usage log's time too.
class tst_ShareMethodServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dailyReminders_data();
    void dailyReminders();
    void pageViewRows();
    void heldPageViewsAreWrittenInTheirOrder();
    void pageViewRowAfterLogin();
    void pageViewRowSellerId_data();
    void pageViewRowSellerId();
    void pageViewLogOnFileThatIsNotSqlite();
    void badgeAsksEveryDotToRecount();
    void inputCheckShowsAlert_data();
    void inputCheckShowsAlert();
    void keywordColouring_data();
    void keywordColouring();
    void specialPriceTag();
};

void tst_ShareMethodServices::init()
{
    TestSupport::freshStores();
    Singleton::shareInstance()->reset();
}

void tst_ShareMethodServices::cleanup()
{
    Singleton::shareInstance()->reset();
    // The fixed clock and the pending notifications belong to the whole process and would
    // otherwise reach the next test.
    Kit::Clock::useSystemClock();
    Kit::LocalNotifications::instance().cancelAllLocalNotifications();
}

void tst_ShareMethodServices::dailyReminders_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<bool>("signIn");
    // Days from today of the sign-in (when on) and of the shake reminder.
    QTest::addColumn<int>("signInDay");
    QTest::addColumn<int>("shakeDay");
    QTest::newRow("09:59:59, sign-in on") << QTime(9, 59, 59) << true << 0 << 0;
    // The limit is inclusive: at exactly 10:00:00 the sign-in reminder still falls on today, and
    // one second later it moves to tomorrow. The shake reminder does the same around 12:00:00.
    QTest::newRow("10:00:00 keeps today") << QTime(10, 0, 0) << true << 0 << 0;
    QTest::newRow("10:00:01") << QTime(10, 0, 1) << true << 1 << 0;
    QTest::newRow("11:00") << QTime(11, 0) << true << 1 << 0;
    // With the sign-in off its day column is only a filler; the test reads it just when that
    // reminder was found.
    QTest::newRow("11:00, sign-in off") << QTime(11, 0) << false << 0 << 0;
    QTest::newRow("12:00:00 keeps today") << QTime(12, 0, 0) << true << 1 << 0;
    QTest::newRow("12:00:01") << QTime(12, 0, 1) << true << 1 << 1;
    QTest::newRow("23:59, sign-in off") << QTime(23, 59) << false << 0 << 1;
}

void tst_ShareMethodServices::dailyReminders()
{
    QFETCH(QTime, now);
    QFETCH(bool, signIn);
    QFETCH(int, signInDay);
    QFETCH(int, shakeDay);
    const QDate today(2026, 3, 4);
    // 09:59:59 in New York on this date is 14:59:59 UTC, which is already 22:59:59 in Beijing.
    // Code that reckoned in Beijing time would therefore pick other days. Both this day and the
    // next lie at UTC-5, so adding a day crosses no clock change.
    TestSupport::setClocks(QDateTime(today, now, Qt::LocalTime).toUTC());
    Kit::UserDefaults::standardUserDefaults().setObject(signIn, QStringLiteral("QDStats"));
    // Whatever was pending before is replaced.
    Kit::LocalNotification stale;
    // A minute ahead, so it is still pending when addLocalNotify runs. If it were left in place
    // the list would hold 3 entries instead of 2.
    stale.fireDate = Kit::Clock::now().addSecs(60);
    stale.alertBody = QStringLiteral("old");
    Kit::LocalNotifications::instance().scheduleLocalNotification(stale);

    ShareMethod::addLocalNotify();

    const QList<Kit::LocalNotification> pending
        = Kit::LocalNotifications::instance().scheduledLocalNotifications();
    QCOMPARE(pending.size(), signIn ? 2 : 1);
    // Looks a reminder up by the Typeid in its userInfo, since the order of the list is not relied
    // on. An entry without a Typeid reads as 0 and matches neither 7 nor 8. The pointer refers
    // into pending, which must outlive it.
    auto find = [&](int typeId) -> const Kit::LocalNotification * {
        for (const Kit::LocalNotification &n : pending)
            if (n.userInfo.value(QStringLiteral("Typeid")).toInt() == typeId)
                return &n;
        return nullptr;
    };
    const Kit::LocalNotification *shake = find(7);
    QVERIFY(shake);
    QCOMPARE(shake->fireDate.toLocalTime(),
             QDateTime(today.addDays(shakeDay), QTime(12, 0), Qt::LocalTime));
    QCOMPARE(shake->alertBody, QStringLiteral("亲，您今天摇了吗~"));
    QCOMPARE(shake->repeatInterval, Kit::LocalNotification::Repeat::Day);
    const Kit::LocalNotification *sign = find(8);
    // Checks both directions: the reminder is there when switched on and absent when switched off.
    QCOMPARE(sign != nullptr, signIn);
    if (sign) {
        QCOMPARE(sign->fireDate.toLocalTime(),
                 QDateTime(today.addDays(signInDay), QTime(10, 0), Qt::LocalTime));
        QCOMPARE(sign->alertBody, QStringLiteral("亲，记得签到哦～"));
        QCOMPARE(sign->alertAction, QStringLiteral("查看"));
        QCOMPARE(sign->repeatInterval, Kit::LocalNotification::Repeat::Day);
    }
}

void tst_ShareMethodServices::pageViewRows()
{
    TestSupport::setClocks(QDateTime(QDate(2026, 1, 2), QTime(15, 4, 5), Qt::LocalTime).toUTC());
    Kit::UserDefaults::standardUserDefaults().setObject(QStringLiteral("ABC-123"),
                                                        QStringLiteral("Myid"));
    // A null string stands for a device without a carrier; the row must keep it null further down.
    Kit::Settings::instance().setValue(QStringLiteral("carrierName"), QString());
    // Two views in the same second, one with a quotation mark in its name: both rows stay.
    ShareMethod::UpdateIphoneInfo(QStringLiteral("GoodsDetailView"));
    ShareMethod::UpdateIphoneInfo(QStringLiteral("Page\"s; name"));
    const QList<UserBehaviorInfo> rows = UserBehaviorInfo::getAll();
    QCOMPARE(rows.size(), 2);
    // The clock stands still between the two calls, so an ID made from the time alone would be the
    // same twice.
    QVERIFY(rows.at(0).ID != rows.at(1).ID);
    QCOMPARE(rows.at(0).ID.size(), 36);
    QCOMPARE(rows.at(0).page, QStringLiteral("GoodsDetailView"));
    // The quotation mark and the semicolon come back unchanged, which a statement put together
    // from raw text would not manage.
    QCOMPARE(rows.at(1).page, QStringLiteral("Page\"s; name"));
    const UserBehaviorInfo &row = rows.at(0);
    QCOMPARE(row.logonTime, QStringLiteral("2026-01-02 15:04:05"));
    QCOMPARE(row.imei, QStringLiteral("ABC-123"));
    QCOMPARE(row.netStats, QStringLiteral("5")); // fresh stores: Wi-Fi
    QCOMPARE(row.taskType, QStringLiteral("1"));
    QVERIFY(row.currentCountry.isNull()); // no carrier: NULL, not an empty text
    QVERIFY(row.sellerID.isNull());
    // QString compares null and empty as equal, so this line alone would also accept a null key;
    // the isNull check after it tells the two apart.
    QCOMPARE(row.key, QString(""));
    QVERIFY(!row.key.isNull());
}

void tst_ShareMethodServices::heldPageViewsAreWrittenInTheirOrder()
{
    TestSupport::setClocks(QDateTime(QDate(2026, 1, 2), QTime(15, 4, 5), Qt::LocalTime).toUTC());
    ShareMethod::holdPageViews();
    ShareMethod::UpdateIphoneInfo(QStringLiteral("LoginIn"));
    // The clock moves on two seconds while views are held. If the time were taken at release, both
    // rows would read 15:04:07.
    TestSupport::setClocks(QDateTime(QDate(2026, 1, 2), QTime(15, 4, 7), Qt::LocalTime).toUTC());
    ShareMethod::UpdateIphoneInfo(QStringLiteral("FirstPage"));
    // Held views must not reach the store early, or the order and the count after the release
    // would prove nothing.
    QVERIFY(UserBehaviorInfo::getAll().isEmpty());
    ShareMethod::releasePageViews();
    const QList<UserBehaviorInfo> rows = UserBehaviorInfo::getAll();
    QCOMPARE(rows.size(), 2);
    // Each with the time it was seen, not the time it was written.
    QCOMPARE(rows.at(0).page, QStringLiteral("LoginIn"));
    QCOMPARE(rows.at(0).logonTime, QStringLiteral("2026-01-02 15:04:05"));
    QCOMPARE(rows.at(1).page, QStringLiteral("FirstPage"));
    QCOMPARE(rows.at(1).logonTime, QStringLiteral("2026-01-02 15:04:07"));
    // Released, a view is written at once again.
    ShareMethod::UpdateIphoneInfo(QStringLiteral("Mine"));
    QCOMPARE(UserBehaviorInfo::getAll().size(), 3);
}

void tst_ShareMethodServices::pageViewRowAfterLogin()
{
    TestSupport::RootWindow window;
    TestSupport::SandboxFixture sandbox;
    // A page seen before the login: no seller yet.
    ShareMethod::UpdateIphoneInfo(QStringLiteral("LoginIn"));
    // The login itself adds no row: the total below is 2, one for the explicit call before it and
    // one for the page opened after it.
    QVERIFY(logInSeededSeller());
    // A page opened after it carries the seller's id.
    auto *page = ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), std::make_shared<PMInfo>());
    QVERIFY(page);
    const QList<UserBehaviorInfo> rows = UserBehaviorInfo::getAll();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).page, QStringLiteral("LoginIn"));
    QVERIFY(rows.at(0).sellerID.isNull());
    QCOMPARE(rows.at(1).page, QStringLiteral("GoodsDetailView"));
    // The id is text in the row, whatever type it had in the seller's summary.
    QCOMPARE(rows.at(1).sellerID, QStringLiteral("1001"));
}

void tst_ShareMethodServices::pageViewRowSellerId_data()
{
    QTest::addColumn<bool>("summary");
    // A QVariant, because seller_id can arrive as an integer, a double or text, and all of them
    // must give the same digits in the row.
    QTest::addColumn<QVariant>("sellerId");
    QTest::addColumn<QString>("row"); // null: no seller id
    QTest::newRow("no summary") << false << QVariant() << QString();
    QTest::newRow("whole number") << true << QVariant(qlonglong(1001)) << "1001";
    QTest::newRow("number read as double") << true << QVariant(1001.0) << "1001";
    // Too large for 32 bits, and a double printed with the usual six significant digits would
    // become 1.23457e+10 instead of the plain number.
    QTest::newRow("large id") << true << QVariant(12345678901.0) << "12345678901";
    QTest::newRow("text") << true << QVariant(QStringLiteral("1001")) << "1001";
    QTest::newRow("guest") << true << QVariant(10) << "10";
    // A refused stored login clears the id of the summary.
    QTest::newRow("cleared") << true << QVariant() << QString();
}

void tst_ShareMethodServices::pageViewRowSellerId()
{
    QFETCH(bool, summary);
    QFETCH(QVariant, sellerId);
    QFETCH(QString, row);
    if (summary) {
        auto info = std::make_shared<MineInfo>();
        info->seller_id = sellerId;
        Singleton::shareInstance()->sellerInfo = info;
    }
    // Looks at the row as pageViewRow returns it, so the conversion of the id is tested apart from
    // reading it back from the store.
    const QString written = ShareMethod::pageViewRow(QStringLiteral("HomeView")).sellerID;
    QCOMPARE(written, row);
    // Needed beside the comparison above, which would let an empty text pass for a missing id.
    QCOMPARE(written.isNull(), row.isNull());
}

void tst_ShareMethodServices::pageViewLogOnFileThatIsNotSqlite()
{
    QFile file(Kit::Paths::documentPath(QStringLiteral("database.db")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // These are 2000 bytes with a wrong header. SQLite takes an empty file for a new database, so
    // the file needs real content to be rejected.
    file.write(QByteArray("this is no database\n").repeated(100));
    // Closing flushes the bytes before the log tries to open the file, and lets the same object be
    // opened again for reading below.
    file.close();
    // The page view goes on; the log is simply not kept, and the file is left as it was.
    ShareMethod::UpdateIphoneInfo(QStringLiteral("HomeView"));
    QVERIFY(UserBehaviorInfo::getAll().isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("this is no database"));
}

void tst_ShareMethodServices::badgeAsksEveryDotToRecount()
{
    QObject observer;
    int posts = 0;
    Kit::NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("showPushNoticebtn"), [&](const Kit::Notification &n) {
            ++posts;
            // The number given to addBadge does not travel with the notification. A failing
            // QVERIFY leaves only this lambda: the test is marked failed, but the calls below go
            // on.
            QVERIFY(n.userInfo.isEmpty());
        });
    ShareMethod::addBadge(0);
    ShareMethod::addBadge(42);
    // Compared without any waiting, so the notification has to be delivered before addBadge
    // returns.
    QCOMPARE(posts, 2);
}

void tst_ShareMethodServices::inputCheckShowsAlert_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    // A null alert text means that the input is accepted.
    QTest::addColumn<QString>("alert");
    // The line break passes along with the digits.
    QTest::newRow("digits fine") << "0123\n" << 0 << QString();
    QTest::newRow("letter in digits") << "12a" << 0 << "请输入数字";
    QTest::newRow("lower-case fine") << "abc123" << 1 << QString();
    QTest::newRow("upper-case refused") << "Abc" << 1 << "请输入数字或字母";
    // Type 2 takes the letter e and two currency signs besides digits. The next row shows that
    // this does not extend to the letter f, and that its message is the one of type 0.
    QTest::newRow("amount fine") << "12e$￥" << 2 << QString();
    QTest::newRow("amount with f") << "12f" << 2 << "请输入数字";
}

void tst_ShareMethodServices::inputCheckShowsAlert()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, alert);
    TestSupport::RootWindow window;
    // The return value and the alert must agree: true exactly when nothing is shown.
    QCOMPARE(ShareMethod::textFieldCheck(text, type), alert.isEmpty());
    const QList<Kit::AlertView *> alerts = Kit::AlertView::visibleAlerts();
    QCOMPARE(alerts.size(), alert.isEmpty() ? 0 : 1);
    if (!alert.isEmpty()) {
        QCOMPARE(alerts.first()->title(), alert);
        QCOMPARE(alerts.first()->buttonTitleAtIndex(0), QStringLiteral("确定"));
        // Removed here so that the next row counts only its own alert.
        delete alerts.first();
    }
}

void tst_ShareMethodServices::keywordColouring_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QStringList>("runs");
    // Index into runs of the part that carries the colour and font; -1 matches no index, so every
    // run must then be plain.
    QTest::addColumn<int>("colouredRun");
    QTest::newRow("middle") << "12.50" << "实付12.50元" << QStringList { "实付", "12.50", "元" } << 1;
    // Only the first match is coloured: "bab a" splits into "b", "a" and "b a", and the second "a"
    // stays inside the plain rest.
    QTest::newRow("first of two") << "a" << "bab a" << QStringList { "b", "a", "b a" } << 1;
    // A match at the start leaves no empty run before it, so there are two runs and not three.
    QTest::newRow("at start") << "共" << "共3件" << QStringList { "共", "3件" } << 0;
    QTest::newRow("missing") << "x" << "abc" << QStringList { "abc" } << -1;
    // An empty string is found at position 0 of any text, so without special care this would yield
    // an empty coloured run.
    QTest::newRow("empty keyword") << "" << "abc" << QStringList { "abc" } << -1;
}

void tst_ShareMethodServices::keywordColouring()
{
    QFETCH(QString, keyword);
    QFETCH(QString, all);
    QFETCH(QStringList, runs);
    QFETCH(int, colouredRun);
    const QFont font = Kit::boldSystemFont(15);
    const Kit::AttributedText text
        = ShareMethod::SetStrColorWithKeyWord(keyword, all, Qt::red, font);
    QCOMPARE(text.string(), all);
    QCOMPARE(text.runs().size(), runs.size());
    for (int i = 0; i < runs.size(); ++i) {
        const Kit::TextRun &run = text.runs().at(i);
        QCOMPARE(run.text, runs.at(i));
        // Plain runs carry an invalid colour and no font at all, rather than a copy of some
        // default.
        QCOMPARE(run.color.isValid(), i == colouredRun);
        QCOMPARE(run.font.has_value(), i == colouredRun);
        if (i == colouredRun) {
            QCOMPARE(run.color, QColor(Qt::red));
            QCOMPARE(*run.font, font);
        }
    }
}

void tst_ShareMethodServices::specialPriceTag()
{
    // The test takes ownership of the returned label and deletes it through the pointer.
    std::unique_ptr<Kit::Label> tag(ShareMethod::GetSpecialPricelabel(QStringLiteral("特价")));
    QCOMPARE(tag->frame(), QRectF(0, 0, 25, 15));
    QCOMPARE(tag->text(), QStringLiteral("特价"));
    QCOMPARE(tag->borderWidth(), 1.0);
    // Measured text grows with its lines and is cut at the height given.
    const QFont font = Kit::systemFont(14);
    // A height of 0 sets no limit. The three characters fit into a width of 300, so this gives the
    // height of one line as the measure for what follows.
    const QSizeF one = ShareMethod::sizeWithString(QStringLiteral("一二三"), font, 300, 0);
    const QSizeF many
        = ShareMethod::sizeWithString(QStringLiteral("一二三四五六七八九十").repeated(10), font, 100, 0);
    const QSizeF cut = ShareMethod::sizeWithString(QStringLiteral("一二三四五六七八九十").repeated(10),
                                                   font, 100, one.height() * 2.5);
    // If a glyph is about 14 wide, seven fit into 100 and the hundred characters need some 15
    // lines, well clear of the 5 asked for. The limit of 2.5 lines then has to cut that down.
    QVERIFY(many.height() > one.height() * 5);
    QVERIFY(cut.height() < many.height());
    QVERIFY(cut.width() <= 100);
}

static void shareMethodServicesInNewYork()
{
    // A machine in New York: the reminders follow the device's zone, not Beijing's.
    qputenv("TZ", "America/New_York");
    // Changing the variable alone does not move the C library's zone; tzset makes it read TZ
    // again. Local times worked out before this point would still be in the machine's own zone.
    tzset();
}

MALL_TEST_MAIN_WITH(tst_ShareMethodServices, shareMethodServicesInNewYork)

#include "tst_ShareMethodServices.moc"
