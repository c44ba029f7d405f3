/*
 * Checks how a list of received pushes is stored, announced and shown. The table-driven tests pin
 * the mapping between a kind number, its store key and the text of a message type. Saving then
 * goes through the one shared keeper into the user defaults, where flags and counts lie under keys
 * of their own, and out again as two notifications. The last test saves a list of kind 3 and reads
 * it back from the rows of the page. Keeper and defaults are shared between tests, so init() has
 * to come before each of them.
 */
#include "Account/LogOutRules.h"
#include "Kit/Animation.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/UserDefaults.h"
#include "Messages/ManagePushData.h"
#include "Messages/RemotePushTableViewCell.h"
#include "Messages/ShowAcceptRemotePushView.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QtTest>

// The keeper of received push payloads (one list per kind, the flag and count lists) and the
// page that shows the kept order pushes.
class tst_ManagePushData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void keysOfTheKinds_data();
    void keysOfTheKinds();
    void kindOfAMessageType_data();
    void kindOfAMessageType();
    void savingAKind_data();
    void savingAKind();
    void theReceivedPushPage();
};

namespace {

// The alert is plain text at aps.alert here; theReceivedPushPage() also builds the form where the
// alert is a map with a body. The Typeid is 4 whatever kind the payload is saved under.
QVariantMap payload(const QString &alert)
{
    return { { "aps", QVariantMap { { "alert", alert } } }, { "extras", QVariantMap { { "Typeid", 4 } } } };
}

} // namespace

void tst_ManagePushData::init()
{
    // QtTest calls init() before each data row, not just before each function. Without it the
    // flags stored by one row of savingAKind would still be there in a later row that needs them
    // absent.
    TestSupport::freshStores();
}

void tst_ManagePushData::keysOfTheKinds_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("back");
    // The expected keys come from the list in LogOutRules, not from literals, so keeper and list
    // are held to the same order: the key at index k belongs to kind k.
    const QStringList keys = LogOutRules::pushListKeys();
    for (uint k = 0; k < 5; ++k)
        QTest::addRow("kind %u", k) << k << keys.at(k) << k;
    // A kind above 4 falls back to the last key, so the way back is not symmetric: 7 gives
    // PUSH_ACCOUNTINFORN, and that key reads back as 4.
    QTest::newRow("kind 7") << 7u << "PUSH_ACCOUNTINFORN" << 4u;
}

void tst_ManagePushData::keysOfTheKinds()
{
    QFETCH(uint, kind);
    QFETCH(QString, key);
    QFETCH(uint, back);
    ManagePushData &keeper = ManagePushData::SharePushDataManage();
    QCOMPARE(keeper.getStringFromType(kind), key);
    QCOMPARE(keeper.getIntegerValueFromSstring(key), back);
    // An unknown key also reads as 4, so the number alone does not tell whether the key was known.
    QCOMPARE(keeper.getIntegerValueFromSstring(QStringLiteral("PUSH_OTHER")), 4u);
}

void tst_ManagePushData::kindOfAMessageType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("kind");
    // The text counts from 1 and the kind from 0, so "1" is kind 0 and "4" is kind 3.
    QTest::newRow("1") << "1" << 0u;
    QTest::newRow("4") << "4" << 3u;
    QTest::newRow("5") << "5" << 4u;
    // The kind is unsigned, so a plain 0 − 1 would wrap to a huge number; the last kind, 4, is
    // expected, as for text that is no number.
    QTest::newRow("0") << "0" << 4u;
    QTest::newRow("not a number") << "订单" << 4u;
}

void tst_ManagePushData::kindOfAMessageType()
{
    QFETCH(QString, text);
    QFETCH(uint, kind);
    QCOMPARE(ManagePushData::SharePushDataManage().getTypeFromString(text), kind);
}

void tst_ManagePushData::savingAKind_data()
{
    QTest::addColumn<QVariant>("storedFlags");
    QTest::addColumn<QVariant>("storedCounts");
    QTest::addColumn<QVariantList>("flags");
    QTest::addColumn<QVariantList>("counts");
    QTest::newRow("first launch: five zeros, no counts")
        << QVariant(QVariantList { 0, 0, 0, 0, 0 }) << QVariant() << QVariantList { 0, 0, 1, 0, 0 } << QVariantList { 3 };
    // Only the flag at index 2, the saved kind, changes. The count goes to index 0 instead: { 9, 8
    // } becomes { 3, 8 }.
    QTest::newRow("other flags kept, counts kept after the first")
        << QVariant(QVariantList { 1, 0, 0, 1, 0 }) << QVariant(QVariantList { 9, 8 })
        << QVariantList { 1, 0, 1, 1, 0 } << QVariantList { 3, 8 };
    // Absent flags become five zeros before index 2 is set, and an empty count list gains its
    // first entry.
    QTest::newRow("nothing stored, an empty count list")
        << QVariant() << QVariant(QVariantList {}) << QVariantList { 0, 0, 1, 0, 0 } << QVariantList { 3 };
}

void tst_ManagePushData::savingAKind()
{
    QFETCH(QVariant, storedFlags);
    QFETCH(QVariant, storedCounts);
    QFETCH(QVariantList, flags);
    QFETCH(QVariantList, counts);
    // An invalid QVariant leaves the key unwritten, which is a different case from a stored empty
    // list.
    if (storedFlags.isValid())
        Kit::defaults().setObject(storedFlags, "flagarr");
    if (storedCounts.isValid())
        Kit::defaults().setObject(storedCounts, "noticnumearr");
    QObject observer;
    QVariantMap tag;
    int dots = 0;
    // Both observers must be in place before the save, since they see only what is posted after
    // they are added.
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, "forshowPushNotice",
                                                         [&](const Kit::Notification &n) { tag = n.userInfo; });
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, "showPushNoticebtn",
                                                         [&](const Kit::Notification &) { ++dots; });
    ManagePushData &keeper = ManagePushData::SharePushDataManage();
    // Three payloads, so that the expected count 3 cannot be confused with the flag 1 or the kind
    // 2.
    keeper.SavaPushData({ payload("a"), payload("b"), payload("c") }, 2);
    QCOMPARE(keeper.GetpushDataWith(2).size(), 3);
    QCOMPARE(Kit::defaults().arrayForKey("PUSH_NEWPRODUCT").size(), 3);
    QCOMPARE(Kit::defaults().arrayForKey("flagarr"), flags);
    QCOMPARE(Kit::defaults().arrayForKey("noticnumearr"), counts);
    // A missing tag would read as 0, which is why the saved kind is not 0.
    QCOMPARE(tag.value("tag").toUInt(), 2u);
    QCOMPARE(dots, 1);
    QVERIFY(keeper.GetpushDataWith(0).isEmpty());
}

void tst_ManagePushData::theReceivedPushPage()
{
    TestSupport::RootWindow window;
    Kit::setAnimationsFinishAtOnce(true);
    // The three shapes of payload: the alert as text, the alert as a map with a body, and no aps
    // at all.
    ManagePushData::SharePushDataManage().SavaPushData(
        { payload("您的订单 201603020001 已发货"), QVariantMap { { "aps", QVariantMap { { "alert", QVariantMap { { "body", "订单已完成" } } } } } },
          QVariantMap { { "title", "no aps" } } },
        3);
    auto *page = ShareView::open<ShowAcceptRemotePushView>(Kit::Screen::bounds(), qint64(1));
    // The list is taken once: a later save does not change the page.
    ManagePushData::SharePushDataManage().SavaPushData({}, 3);
    QCOMPARE(page->remotePushArr.size(), 3);
    Kit::TableView *table = page->remotePushListTabView;
    QCOMPARE(table->numberOfRowsInSection(0), 3);
    QCOMPARE(page->heightForRowAtIndexPath(table, { 0, 1 }), 275.0);
    auto *first = qobject_cast<RemotePushTableViewCell *>(table->cellForRowAtIndexPath({ 0, 0 }));
    QVERIFY(first);
    QCOMPARE(first->PushDescription->text(), QStringLiteral("您的订单 201603020001 已发货"));
    // The second and third alerts are read straight from the kept maps, without making their
    // cells.
    QCOMPARE(RemotePushTableViewCell::alertOf(page->remotePushArr.at(1).toMap()), QStringLiteral("订单已完成"));
    QCOMPARE(RemotePushTableViewCell::alertOf(page->remotePushArr.at(2).toMap()), QString());
    QCOMPARE(first->PushBgView->cornerRadius(), 10.0);
    // A tap takes the selection away and opens nothing.
    QPointer<ShowAcceptRemotePushView> guard(page);
    TestSupport::click(first);
    // The tap may leave work in the event queue, so the queue is run before the selection is read.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!table->indexPathForSelectedRow().isValid());
    // A QPointer turns null when its object is destroyed, so this fails if the tap closed the
    // page.
    QVERIFY(guard);
    // Counting direct children alone shows that no second page was laid over the first.
    QCOMPARE(window.root()->findChildren<ShareView *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    TestSupport::screenshot(window.window(), "received-pushes");
}

MALL_TEST_MAIN(tst_ManagePushData)
#include "tst_ManagePushData.moc"
