// The wealth-task records: every required whole number and the required `share_url` fail a
// whole list when missing, the optional texts do not; and the sandbox's replies to requests
// 109 and 110 decode into full records through the service client.
#include "TestMain.h"

#include "Network/X_Net.h"
#include "Promotion/Models/WealthTask.h"
#include "Promotion/Models/WealthTaskDetail.h"
#include "MineFixture.h"
#include "TestSupport.h"
#include "sandbox/SeedAccounts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Checks how the two listFromData functions turn reply data into lists of records. The data-driven
// tests start from a full record, let wealthListWith change or drop one field in a copy, and
// compare whether a list comes back at all. The last test goes through X_Net to the sandbox
// instead, asking for the tasks first and then for the details of each task by its Id.
const QJsonObject fullWealthTask{{"Id", 2},          {"task_name", "新手任务"}, {"imgurl", "http://h/n.png"},
                                 {"create_time", "/Date(1767229200000)/"},       {"state", 1},
                                 {"is_visible", 1},  {"expire_time", ""},        {"type_id", 2},
                                 {"describe", "新手"}, {"EntityState", 2},         {"EntityKey", "k"},
                                 {"notice", ""}};
// Unlike in fullWealthTask, type_id is a text here, so detailListDecoding_data lists it among the
// optional texts. The empty texts are valid values and must not stop the record from decoding.
const QJsonObject fullWealthDetail{{"Id", 21},          {"name", "上架"},        {"imgurl", ""},
                                   {"is_finished", 1},  {"finished_count", 1},   {"total_count", 1},
                                   {"descrip", ""},     {"is_closed", 0},        {"is_total_task", 0},
                                   {"linkurl", "http://h/r"}, {"reward_desc", "奖励100积分"}, {"type_id", "novice"},
                                   {"is_activity", 1},  {"is_need_apply", 0},    {"is_visible", 1},
                                   {"share_url", "http://h/s"}};

// Two elements: the full one, then the full one changed by `edit` (a key removed or replaced).
QVariant wealthListWith(const QJsonObject &full, const QString &key, const QJsonValue &value, bool remove)
{
    // The unchanged record goes first, so a refusal can only come from the second one, which shows
    // that a single bad element fails the whole list.
    QJsonObject changed = full;
    if (remove)
        changed.remove(key);
    else
        changed.insert(key, value);
    return QJsonArray{full, changed}.toVariantList();
}

} // namespace

class tst_WealthTaskRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taskListDecoding_data();
    void taskListDecoding();
    void detailListDecoding_data();
    void detailListDecoding();
    void notAListGivesNone();
    void sandboxRepliesDecodeInFull();
};

void tst_WealthTaskRecords::taskListDecoding_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("decodes");
    for (const char *whole : {"Id", "state", "is_visible", "type_id", "EntityState"}) {
        // QJsonValue() is itself a JSON null, so the missing and the null rows carry the same
        // value. Only the remove flag makes wealthListWith take the key out instead of storing
        // null under it.
        QTest::addRow("%s missing", whole) << QString::fromLatin1(whole) << QJsonValue() << true << false;
        QTest::addRow("%s null", whole) << QString::fromLatin1(whole) << QJsonValue(QJsonValue::Null) << false << false;
        QTest::addRow("%s a word", whole) << QString::fromLatin1(whole) << QJsonValue("x") << false << false;
    }
    // A required number may arrive as text when it reads as a whole number: "7" decodes, while "x"
    // above does not.
    QTest::newRow("Id as text") << "Id" << QJsonValue("7") << false << true;
    for (const char *text : {"task_name", "imgurl", "create_time", "expire_time", "describe", "EntityKey", "notice"})
        QTest::addRow("%s missing", text) << QString::fromLatin1(text) << QJsonValue() << true << true;
}

void tst_WealthTaskRecords::taskListDecoding()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, remove);
    QFETCH(bool, decodes);
    const auto list = WealthTask::listFromData(wealthListWith(fullWealthTask, key, value, remove));
    QCOMPARE(list.has_value(), decodes);
    // The optional may only be dereferenced when it holds a list. The values are read from the
    // first element, the unchanged one, so they are the same for every row.
    if (decodes) {
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->first()->task_name, QStringLiteral("新手任务"));
        QCOMPARE(list->first()->EntityState, 2);
    }
}

void tst_WealthTaskRecords::detailListDecoding_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("decodes");
    for (const char *whole : {"Id", "is_finished", "finished_count", "total_count", "is_closed", "is_total_task",
                              "is_activity", "is_need_apply", "is_visible"}) {
        QTest::addRow("%s missing", whole) << QString::fromLatin1(whole) << QJsonValue() << true << false;
    }
    QTest::newRow("share_url missing") << "share_url" << QJsonValue() << true << false;
    QTest::newRow("share_url null") << "share_url" << QJsonValue(QJsonValue::Null) << false << false;
    QTest::newRow("share_url a list") << "share_url" << QJsonValue(QJsonArray{1}) << false << false;
    // share_url has to be there and be a text, but an empty text is enough.
    QTest::newRow("share_url empty") << "share_url" << QJsonValue("") << false << true;
    for (const char *text : {"name", "imgurl", "descrip", "linkurl", "reward_desc", "type_id"})
        QTest::addRow("%s missing", text) << QString::fromLatin1(text) << QJsonValue() << true << true;
}

void tst_WealthTaskRecords::detailListDecoding()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, remove);
    QFETCH(bool, decodes);
    const auto list = WealthTaskDetail::listFromData(wealthListWith(fullWealthDetail, key, value, remove));
    QCOMPARE(list.has_value(), decodes);
    if (decodes) {
        QCOMPARE(list->size(), 2);
        QCOMPARE(list->first()->share_url, QStringLiteral("http://h/s"));
        QCOMPARE(list->first()->reward_desc, QStringLiteral("奖励100积分"));
    }
}

// The data must already be a list: a single record is not taken as a list of one, and JSON text
// that spells a list is not parsed.
void tst_WealthTaskRecords::notAListGivesNone()
{
    QVERIFY(!WealthTask::listFromData(QVariant()).has_value());
    QVERIFY(!WealthTask::listFromData(fullWealthTask.toVariantMap()).has_value());
    QVERIFY(!WealthTaskDetail::listFromData(QStringLiteral("[]")).has_value());
    // An empty list is valid and differs from no list. The fallback holds one element, so a
    // refusal would give size 1 and fail the comparison with 0.
    QCOMPARE(WealthTaskDetail::listFromData(QVariantList()).value_or(WealthTaskDetailList{{}}).size(), 0);
}

void tst_WealthTaskRecords::sandboxRepliesDecodeInFull()
{
    MineFixture f;
    f.storeLogin(Sandbox::Seed::seller, 0);
    // Turns the callback into a plain return value. The callback writes to reply and done by
    // reference; context is declared after them and so destroyed before them, taking net along as
    // its child. If no reply was stored, the result is an invalid QVariant, which listFromData
    // refuses.
    auto request = [](qint64 type, const QVariantMap &params) {
        QVariant reply;
        bool done = false;
        QObject context;
        auto *net = new X_Net(&context);
        net->completion = [&](const QVariant &data, bool, bool) {
            reply = data;
            done = true;
        };
        net->RequestData(type, params);
        TestSupport::waitFor([&] { return done; });
        return reply.toMap().value(QStringLiteral("Data"));
    };
    const auto tasks = WealthTask::listFromData(
        request(109, {{"ActivityAction", "get_wealth_task"}, {"seller_id", Sandbox::Seed::seller.sellerId}}));
    QVERIFY(tasks.has_value());
    QVERIFY(!tasks->isEmpty());
    // Each listed task must have details of its own; the task name in the failure message tells
    // which one did not decode.
    for (const auto &task : *tasks) {
        const auto details = WealthTaskDetail::listFromData(request(
            110, {{"ActivityAction", "get_wealth_detail_task"}, {"seller_id", 1001}, {"wealthTask_id", task->Id}}));
        QVERIFY2(details.has_value(), qPrintable(task->task_name));
        QVERIFY(!details->isEmpty());
        if (task->type_id == 2) {
            QCOMPARE(details->first()->reward_desc, QStringLiteral("奖励100积分"));
            QCOMPARE(details->first()->is_finished, 1);
        }
    }
}

// Q_OBJECT stands in a .cpp file here, so the generated .moc has to be included after the class
// for the test to link.
MALL_TEST_MAIN(tst_WealthTaskRecords)
#include "tst_WealthTaskRecords.moc"
