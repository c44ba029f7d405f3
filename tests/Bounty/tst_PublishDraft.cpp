// The task being published as the publisher's list and the publishing pages share it: the copy
// from a listed task, publishing it again, the cancel question and the encodings.
#include "TestMain.h"

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Publish/PublishDraft.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QTest>

namespace {

// Checks the draft's conversions on plain values, with no page or server involved. A listed task
// is built from JSON text or from a map, as the list would receive it, and PublishDraft::copyFrom
// turns it into a draft whose fields are then compared. Further tests reset such a draft for
// publishing again, choose the cancel question from the pay state, and encode a picture as icon
// data and decode it again.
std::shared_ptr<TaskAnnouncementModel> listed(const char *json)
{
    return TaskAnnouncementModel::fromJson(QJsonDocument::fromJson(json).toVariant());
}

// A rejected, paid task as the publisher's list receives it.
QVariantMap rejectedTask()
{
    // Wraps an address the way the list sends one image; an empty address gives an entry that is
    // present but has nothing to show.
    const auto image = [](const QString &address) { return QVariantMap{ { QStringLiteral("img_url"), address } }; };
    // Numbers and texts are mixed on purpose of the test: id and task_number are numbers while
    // img_count is text, and the copy must hold all three as text. Of the four images two have an
    // address; one has an empty address and one has no img_url at all.
    return QVariantMap{
        { QStringLiteral("id"), 860003 }, { QStringLiteral("title"), QStringLiteral("拍摄门店宣传照片") },
        { QStringLiteral("icon"), QStringLiteral("http://host/pictures/icon.png") }, { QStringLiteral("task_number"), 3 },
        { QStringLiteral("surplus_number"), 3 }, { QStringLiteral("amount"), 19.99 }, { QStringLiteral("t_type"), 1 },
        { QStringLiteral("end_time"), QStringLiteral("2099-12-31") }, { QStringLiteral("content"), QStringLiteral("拍照") },
        { QStringLiteral("task_state"), 3 }, { QStringLiteral("reward_type"), 0 }, { QStringLiteral("reward_name"), QStringLiteral("红包") },
        { QStringLiteral("min_num_img"), 1 }, { QStringLiteral("img_count"), QStringLiteral("3") },
        { QStringLiteral("review_content"), QStringLiteral("请删除联系方式") }, { QStringLiteral("is_auto"), 0 },
        { QStringLiteral("client_type"), 10 }, { QStringLiteral("mobile"), QStringLiteral("13800000002") },
        { QStringLiteral("pay_status"), 1 }, { QStringLiteral("hots"), 4 }, { QStringLiteral("join_count"), 2 },
        { QStringLiteral("task_amount"), 59.97 }, { QStringLiteral("reward_str"), QStringLiteral("<19.99>元") },
        { QStringLiteral("img_str"), QVariantList{ image(QStringLiteral("http://host/a/one.png")), image(QString()),
                                                   QVariantMap{ { QStringLiteral("other"), QStringLiteral("x") } },
                                                   image(QStringLiteral("http://host/b/two.jpg")) } } };
}

} // namespace

// Each test builds its own draft and shares nothing with the next, so the order of the slots does
// not matter. A slot ending in _data fills the rows for the slot of the same name.
class tst_PublishDraft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyTakesTheListedTask();
    void copyOfATaskWithoutImages_data();
    void copyOfATaskWithoutImages();
    void republishKeepsAllButIdAndState();
    void cancelQuestionByPayState_data();
    void cancelQuestionByPayState();
    void iconDataIsOnePrettyEntry();
    void lastPathComponent_data();
    void lastPathComponent();
};

void tst_PublishDraft::copyTakesTheListedTask()
{
    const auto task = TaskAnnouncementModel::fromJson(rejectedTask());
    QVERIFY(task);
    const auto draft = PublishDraft::copyFrom(*task);
    // The id arrives as the number 860003 and is kept as text, as are the count, the amount and
    // the image limits. The states and types are compared through toInt(), so their stored form is
    // left open.
    QCOMPARE(draft->t_id, QStringLiteral("860003"));
    QCOMPARE(draft->title, QStringLiteral("拍摄门店宣传照片"));
    QCOMPARE(draft->icon, QStringLiteral("http://host/pictures/icon.png"));
    QCOMPARE(draft->task_number, QStringLiteral("3"));
    QCOMPARE(draft->amount, QStringLiteral("19.99"));
    QCOMPARE(draft->task_type.toInt(), 1);
    QCOMPARE(draft->min_num_img, QStringLiteral("1"));
    QCOMPARE(draft->img_count, QStringLiteral("3"));
    QCOMPARE(draft->task_state.toInt(), 3);
    QCOMPARE(draft->pay_status.toInt(), 1);
    QCOMPARE(draft->is_auto.toInt(), 0);
    QCOMPARE(draft->client_type.toInt(), 10);
    QCOMPARE(draft->review_content, QStringLiteral("请删除联系方式"));
    // The copy leaves this mark unset, which is different from 0; prepareRepublish is what sets it
    // to 0.
    QVERIFY(!draft->IsFromList.isValid());
    // The image list as pretty-printed JSON text, and one record per image with an address.
    QVERIFY(draft->img_str.contains(u'\n'));
    // The text is parsed before comparing, so spacing and key order do not count. All four entries
    // stay in this text, even those that give no record.
    QCOMPARE(QJsonDocument::fromJson(draft->img_str.toUtf8()).toVariant(), task->img_str);
    QCOMPARE(draft->IMGArr.size(), 2);
    QCOMPARE(draft->IMGArr.at(0)->imgname, QStringLiteral("one.png"));
    QCOMPARE(draft->IMGArr.at(0)->imgstr, QStringLiteral("http://host/a/one.png"));
    QCOMPARE(draft->IMGArr.at(1)->imgname, QStringLiteral("two.jpg"));
}

void tst_PublishDraft::copyOfATaskWithoutImages_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no list") << QByteArray(R"({"id": 1})");
    QTest::newRow("null") << QByteArray(R"({"id": 1, "img_str": null})");
    QTest::newRow("empty list") << QByteArray(R"({"id": 1, "img_str": []})");
    // A text where a list is expected counts as no images; it must not be carried over into
    // img_str.
    QTest::newRow("a text") << QByteArray(R"({"id": 1, "img_str": "not json"})");
}

void tst_PublishDraft::copyOfATaskWithoutImages()
{
    QFETCH(QByteArray, json);
    const auto task = listed(json.constData());
    QVERIFY(task);
    const auto draft = PublishDraft::copyFrom(*task);
    QVERIFY(draft->IMGArr.isEmpty());
    // The text must be empty, not "[]" or "null", so that an empty img_str is enough to tell that
    // there are no images.
    QVERIFY(draft->img_str.isEmpty());
    // The other fields are absent from the JSON, which must not stop the copy of the id.
    QCOMPARE(draft->t_id, QStringLiteral("1"));
}

void tst_PublishDraft::republishKeepsAllButIdAndState()
{
    const auto draft = PublishDraft::copyFrom(*TaskAnnouncementModel::fromJson(rejectedTask()));
    // Set to 1 first so that the reset to 0 can be seen; a fresh copy has no value here.
    draft->IsFromList = 1;
    PublishDraft::prepareRepublish(*draft);
    QVERIFY(draft->t_id.isEmpty());
    // The state becomes unset and not 0, and the id becomes empty, so the draft no longer points
    // at the listed task. The texts, the images and even pay_status 1 stay as copied.
    QVERIFY(!draft->task_state.isValid());
    QCOMPARE(draft->IsFromList.toInt(), 0);
    QCOMPARE(draft->title, QStringLiteral("拍摄门店宣传照片"));
    QCOMPARE(draft->IMGArr.size(), 2);
    QCOMPARE(draft->pay_status.toInt(), 1);
}

void tst_PublishDraft::cancelQuestionByPayState_data()
{
    QTest::addColumn<QVariant>("payStatus");
    QTest::addColumn<QString>("question");
    const QString refund = QStringLiteral("确定取消当前任务？\n取消后赏金将于3个工作日内退回支付账户！");
    QTest::newRow("paid") << QVariant(1) << refund;
    // The pay state may arrive as a number or as text, and both forms must give the same question.
    QTest::newRow("paid, as text") << QVariant(QStringLiteral("1")) << refund;
    QTest::newRow("unpaid") << QVariant(0) << QStringLiteral("确定取消当前任务？");
    QTest::newRow("other") << QVariant(2) << QString();
    // An unset QVariant also reads as 0 through toInt(), so the rule has to tell it from a real 0;
    // otherwise it would ask the question for unpaid tasks here.
    QTest::newRow("unset") << QVariant() << QString();
}

void tst_PublishDraft::cancelQuestionByPayState()
{
    QFETCH(QVariant, payStatus);
    QFETCH(QString, question);
    QCOMPARE(PublishDraft::cancelQuestion(payStatus), question);
}

void tst_PublishDraft::iconDataIsOnePrettyEntry()
{
    QImage picture(128, 128, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString icon = PublishDraft::iconJson(picture);
    QVERIFY(PublishDraft::iconIsData(icon));
    // The line breaks come from the indented JSON around the picture. The base64 text inside must
    // have none, which is checked separately below.
    QVERIFY(icon.contains(u'\n'));
    const QVariantList entries = QJsonDocument::fromJson(icon.toUtf8()).toVariant().toList();
    QCOMPARE(entries.size(), 1);
    const QVariantMap entry = entries.first().toMap();
    QCOMPARE(entry.value(QStringLiteral("imgname")).toString(), QStringLiteral("TaskIcon.png"));
    const QString base64 = entry.value(QStringLiteral("imgstr")).toString();
    QVERIFY(!base64.contains(u'\n'));
    QImage decoded;
    // The data is read explicitly as JPEG although the entry is named TaskIcon.png. Only the size
    // is compared afterwards, because JPEG does not keep exact colours.
    QVERIFY(decoded.loadFromData(QByteArray::fromBase64(base64.toLatin1()), "JPG"));
    QCOMPARE(decoded.size(), QSize(128, 128));
    QVERIFY(!PublishDraft::iconIsData(QStringLiteral("http://host/icon.png")));
    // A null image has nothing to encode and gives an empty text.
    QVERIFY(PublishDraft::jpegBase64(QImage(), 1.0).isEmpty());
}

void tst_PublishDraft::lastPathComponent_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("address") << QStringLiteral("http://h/p/q/photo.png") << QStringLiteral("photo.png");
    QTest::newRow("no slash") << QStringLiteral("photo.png") << QStringLiteral("photo.png");
    // Nothing follows the last slash, so the name is empty; the folder "p" is not used in its
    // place.
    QTest::newRow("ends in a slash") << QStringLiteral("http://h/p/") << QString();
}

void tst_PublishDraft::lastPathComponent()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(PublishDraft::lastPathComponent(address), name);
}

MALL_TEST_MAIN(tst_PublishDraft)
#include "tst_PublishDraft.moc"
