// The publishing summary's bar, its total in fen and strip, the fee payment's outcome texts and
// what "查看任务" records, and the bodies the summary sends.
#include "TestMain.h"

#include "Bounty/Publish/BountyPayResultRules.h"
#include "Bounty/Publish/Models/MoneyRewardAddModel.h"
#include "Bounty/Publish/RewardTaskRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using BountyPayResultRules::Action;

// Lets Action values travel through Qt's meta-type system, which the column of that type and its
// QTEST comparison use. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(BountyPayResultRules::Action)

class tst_BountyPayResultRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The state is a QVariant because it can be absent, a number or text: the text "3" has to work
    // like the number 3. Only states 2, 3 and 4 offer cancelling here. A state that is unknown (9)
    // or unreadable ("x") falls back to the same bar as a new task.
    void bar_data()
    {
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<bool>("totalBar");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("new task") << QVariant() << true << false << "托管赏金" << Action::Submit << true;
        QTest::newRow("under review") << QVariant(0) << false << false << "审核中……" << Action::None << false;
        QTest::newRow("waiting for payment") << QVariant(2) << false << true << "托管赏金" << Action::PayNow << true;
        QTest::newRow("rejected, as text") << QVariant("3") << false << true << "再次提交审核" << Action::Submit << true;
        QTest::newRow("passed review") << QVariant(4) << false << true << "发布任务" << Action::Publish << true;
        QTest::newRow("cancelled") << QVariant(6) << true << false << "已取消" << Action::None << false;
        QTest::newRow("unknown state") << QVariant(9) << true << false << "托管赏金" << Action::Submit << true;
        QTest::newRow("unreadable state") << QVariant("x") << true << false << "托管赏金" << Action::Submit << true;
    }
    void bar()
    {
        QFETCH(QVariant, state);
        const auto bar = BountyPayResultRules::barFor(state);
        QTEST(bar.totalBar, "totalBar");
        QTEST(bar.cancel, "cancel");
        QTEST(bar.title, "title");
        QTEST(bar.action, "action");
        QTEST(bar.enabled, "enabled");
    }

    // The sums are exact to the fen: 3 x 19.99 is 3 x 1999 = 5997 fen, shown as 59.97. Shares are
    // read by their leading digits, so "3x" counts as 3 and an empty text as 0. A reward that
    // cannot be read makes the total zero instead of failing.
    void total_data()
    {
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QString>("reward");
        QTest::addColumn<QString>("total");
        QTest::newRow("3 x 0.10") << "3" << "0.10" << "0.30";
        QTest::newRow("10 x 0.50") << "10" << "0.5" << "5.00";
        QTest::newRow("3 x 19.99 exact") << "3" << "19.99" << "59.97";
        QTest::newRow("10000 x 1000") << "10000" << "1000" << "10000000.00";
        QTest::newRow("shares by leading digits") << "3x" << "1" << "3.00";
        QTest::newRow("no shares") << "" << "1" << "0.00";
        QTest::newRow("unreadable reward") << "3" << "abc" << "0.00";
    }
    // Compared as text, so the two decimals are checked along with the value: 10 x "0.5" must read
    // "5.00", not "5".
    void total()
    {
        QFETCH(QString, shares);
        QFETCH(QString, reward);
        QTEST(BountyPayResultRules::total(shares, reward).toString(), "total");
    }

    // A cancelled task gets its own picture only when it was paid: state 6 with pay state 1. With
    // pay state 0 or none it shows the same strip as a new task. Being paid is not enough by
    // itself, as the row under review shows.
    void strip_data()
    {
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<QVariant>("paid");
        QTest::addColumn<QString>("image");
        QTest::newRow("new") << QVariant() << QVariant() << "pic_querenxuqiu";
        QTest::newRow("cancelled, paid") << QVariant(6) << QVariant(1) << "pic_faburenwubeibohui";
        QTest::newRow("cancelled, unpaid") << QVariant(6) << QVariant(0) << "pic_querenxuqiu";
        QTest::newRow("cancelled, pay state unset") << QVariant(6) << QVariant() << "pic_querenxuqiu";
        QTest::newRow("passed review") << QVariant(4) << QVariant(1) << "pic_shenhewancheng";
        QTest::newRow("under review") << QVariant(0) << QVariant(1) << "pic_querenxuqiu";
    }
    void strip()
    {
        QFETCH(QVariant, state);
        QFETCH(QVariant, paid);
        QTEST(BountyPayResultRules::stripImage(state, paid), "image");
    }

    // A code means something only together with its pay type: success is 0 for type 1, 9000 for
    // type 2 and 1 for type 3. Code 0 under type 2 is therefore not a payment. Unknown codes and
    // types count as unpaid and give an empty text, and 8000 is still in progress, so it does not
    // count as paid either.
    void outcome_data()
    {
        QTest::addColumn<int>("payType");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("text");
        const QString reviewing = QStringLiteral("支付成功!\n任务正在审核，请耐心等待！");
        QTest::newRow("wechat 0") << 1 << 0 << true << reviewing;
        QTest::newRow("wechat -1") << 1 << -1 << false << "支付失败！";
        QTest::newRow("wechat -2") << 1 << -2 << false << "用户取消支付！";
        QTest::newRow("wechat -3") << 1 << -3 << false << "发送失败";
        QTest::newRow("wechat -4") << 1 << -4 << false << "授权失败";
        QTest::newRow("wechat -5") << 1 << -5 << false << "微信不支持";
        QTest::newRow("alipay 9000") << 2 << 9000 << true << reviewing;
        QTest::newRow("alipay 8000 is not paid yet") << 2 << 8000 << false << "正在处理中，请稍等";
        QTest::newRow("alipay 4000") << 2 << 4000 << false << "支付失败！";
        QTest::newRow("alipay 6001") << 2 << 6001 << false << "用户取消支付！";
        QTest::newRow("alipay 6002") << 2 << 6002 << false << "网络连接出错";
        QTest::newRow("card 1") << 3 << 1 << true << "支付成功，等待任务上线！";
        QTest::newRow("card 2") << 3 << 2 << false << "支付失败！";
        QTest::newRow("card 3") << 3 << 3 << false << "用户取消支付！";
        QTest::newRow("wechat's success code from alipay") << 2 << 0 << false << "";
        QTest::newRow("unknown code") << 1 << 7 << false << "";
        QTest::newRow("unknown pay type") << 4 << 1 << false << "";
    }
    void outcome()
    {
        QFETCH(int, payType);
        QFETCH(int, state);
        QFETCH(bool, paid);
        QCOMPARE(BountyPayResultRules::isPay(payType, state), paid);
        QTEST(BountyPayResultRules::stateText(payType, state), "text");
        // A paid task is recorded with state 0, which the bar shows as under review. An unpaid one
        // gets state 2, which the bar shows as waiting for payment, so it can be paid again.
        const auto recorded = BountyPayResultRules::recordedAfter(paid);
        QCOMPARE(recorded.taskState, paid ? 0 : 2);
        QCOMPARE(recorded.payStatus, paid ? 1 : 0);
    }

    // What the summary offers after "查看任务": no payment of the same order again unless the
    // payment failed.
    void recordedTaskOffers_data()
    {
        QTest::addColumn<int>("outcome"); // 0 paid, 1 waiting for the mall, 2 not paid
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("pays");
        QTest::newRow("paid") << 0 << "审核中……" << false;
        QTest::newRow("waiting for the mall") << 1 << "审核中……" << false;
        QTest::newRow("not paid") << 2 << "托管赏金" << true;
    }
    // Follows the whole path from the payment's outcome to the recorded state to the bar built
    // from it. While waiting, the pay status is 0 as after a failure, but the task state is the
    // one under review, so the bar offers no second payment.
    void recordedTaskOffers()
    {
        QFETCH(int, outcome);
        const auto recorded = outcome == 1 ? BountyPayResultRules::recordedWhileWaiting()
                                           : BountyPayResultRules::recordedAfter(outcome == 0);
        QCOMPARE(recorded.payStatus, outcome == 0 ? 1 : 0);
        const auto bar = BountyPayResultRules::barFor(recorded.taskState);
        QTEST(bar.title, "title");
        // The title alone would not settle this, because a new task's Submit button bears the same
        // title as the PayNow button.
        QTEST(bar.action == BountyPayResultRules::Action::PayNow, "pays");
    }

    // 1250 fen is 12.50: the trailing zero has to stay. One function wraps the figure in the
    // sentence, the other gives the bare number.
    void amountShowsTwoDecimals()
    {
        const Money amount = Money::fromFen(1250);
        QCOMPARE(BountyPayResultRules::amountText(amount), QStringLiteral("任务赏金：12.50元"));
        QCOMPARE(BountyPayResultRules::amountFigure(amount), QStringLiteral("12.50"));
    }

    // Titles are percent-encoded as UTF-8, so the emoji becomes the four bytes F0 9F 98 80, while
    // & and + become %26 and %2B. Plain letters such as "abcd" pass unchanged.
    void addTaskBody_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentTitle");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("tid");
        QTest::newRow("new task, no pictures") << "看广告领红包" << "%E7%9C%8B%E5%B9%BF%E5%91%8A%E9%A2%86%E7%BA%A2%E5%8C%85"
                                               << QStringList() << "";
        QTest::newRow("one old, one new") << "abcd" << "abcd" << QStringList { "a.jpg", "NewImgName1" } << "77";
        QTest::newRow("title with & + and emoji") << "a&b+c😀" << "a%26b%2Bc%F0%9F%98%80" << QStringList() << "";
    }
    void addTaskBody()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, names);
        QFETCH(QString, tid);
        MoneyRewardAddModel draft;
        draft.title = title;
        draft.content = QStringLiteral("x=1");
        draft.icon = QStringLiteral("[icon]");
        draft.task_number = QStringLiteral("3");
        draft.amount = QStringLiteral("0.10");
        draft.is_auto = 1;
        draft.client_type = 10;
        draft.task_type = 2;
        draft.reward_type = 1;
        draft.t_id = tid;
        // The name decides what a record holds: one starting with "New" gets picture data, any
        // other gets an address, as a picture already stored would.
        for (const QString &name : names) {
            auto record = std::make_shared<MoneyRewardIMGModel>();
            record->imgname = name;
            record->imgstr = name.startsWith(QStringLiteral("New")) ? QStringLiteral("AAAA") : QStringLiteral("http://x/a.jpg");
            draft.IMGArr.append(record);
        }
        const QVariantMap body = RewardTaskRequest::addTask(draft);
        // The exact count makes a field added to or lost from the body show up here, even if no
        // line below looks at it.
        QCOMPARE(body.size(), 15);
        QTEST(body.value(QStringLiteral("title")).toString(), "sentTitle");
        QCOMPARE(body.value(QStringLiteral("content")).toString(), QStringLiteral("x%3D1"));
        QCOMPARE(body.value(QStringLiteral("t_id")).toString(), tid);
        // The task id has to be sent as a string even when it is empty, as it is for a new task.
        // The amount also keeps its text form, so "0.10" does not shrink to 0.1.
        QCOMPARE(body.value(QStringLiteral("t_id")).typeId(), QMetaType::QString);
        QCOMPARE(body.value(QStringLiteral("amount")).toString(), QStringLiteral("0.10"));
        QCOMPARE(body.value(QStringLiteral("client_type")).toInt(), 10);
        const QString list = body.value(QStringLiteral("img_str")).toString();
        // Without pictures the field is an empty string, not the text of an empty JSON array.
        if (names.isEmpty()) {
            QCOMPARE(list, QString());
            return;
        }
        const QJsonArray array = QJsonDocument::fromJson(list.toUtf8()).array();
        // Any row that names pictures has to name exactly these two, in this order. A stored
        // picture sends its name and an empty imgstr; a new one sends its data and an empty
        // imgname, so the placeholder name never goes out.
        QCOMPARE(array.size(), 2);
        QCOMPARE(array[0].toObject().value(QStringLiteral("imgname")).toString(), QStringLiteral("a.jpg"));
        QCOMPARE(array[0].toObject().value(QStringLiteral("imgstr")).toString(), QString());
        QCOMPARE(array[1].toObject().value(QStringLiteral("imgname")).toString(), QString());
        QCOMPARE(array[1].toObject().value(QStringLiteral("imgstr")).toString(), QStringLiteral("AAAA"));
    }

    void payInfoSendsTheExactTotal_data()
    {
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QString>("reward");
        QTest::addColumn<QString>("amount");
        QTest::newRow("10 x 0.50") << "10" << "0.50" << "5.00";
        QTest::newRow("3 x 19.99") << "3" << "19.99" << "59.97";
        QTest::newRow("3 x 0.10") << "3" << "0.10" << "0.30";
    }
    // Joins the two halves: the total computed from shares and reward goes straight into the
    // request body. 3 x "19.99" must therefore leave as "59.97", with no rounding on the way and
    // both decimals kept.
    void payInfoSendsTheExactTotal()
    {
        QFETCH(QString, shares);
        QFETCH(QString, reward);
        const QVariantMap body = RewardTaskRequest::payInfo(QStringLiteral("41"), BountyPayResultRules::total(shares, reward));
        QCOMPARE(body.value(QStringLiteral("t_id")).toString(), QStringLiteral("41"));
        QTEST(body.value(QStringLiteral("amount")).toString(), "amount");
    }
};

MALL_TEST_GUILESS_MAIN(tst_BountyPayResultRules)
#include "tst_BountyPayResultRules.moc"
