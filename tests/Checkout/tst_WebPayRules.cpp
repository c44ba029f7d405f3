// The web payment pages' rules over the addresses their web view loads, and the payment message
// record.
#include "TestMain.h"

#include "Checkout/Models/PayMessageModel.h"
#include "Checkout/WebPayRules.h"
#include "Kit/RecordMapper.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The three markers share a prefix and differ in their last segment, so none contains another. An
// address matches two of them only where a row joins them on purpose.
const QString webPayRulesBack = QStringLiteral("http://gw.example/pay/web/back");
const QString webPayRulesSucc = QStringLiteral("http://gw.example/pay/web/success");
const QString webPayRulesFail = QStringLiteral("http://gw.example/pay/web/error");

} // namespace

// Qt Test runs the slot ending in _data first and then calls the slot of the same name once for
// each row. Adding a case therefore means adding a row, with its values in the order of the
// addColumn calls.
class tst_WebPayRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outcomeOfOneAddress_data();
    void outcomeOfOneAddress();
    void outcomeOfAPageSequence_data();
    void outcomeOfAPageSequence();
    void partnerLinkAction_data();
    void partnerLinkAction();
    void partnerAddressOpenable_data();
    void partnerAddressOpenable();
    void installmentResult_data();
    void installmentResult();
    void installmentPageAddress_data();
    void installmentPageAddress();
    void cardPayErrorAddress_data();
    void cardPayErrorAddress();
    void payMessageDecodes_data();
    void payMessageDecodes();
};

void tst_WebPayRules::outcomeOfOneAddress_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("succ");
    QTest::addColumn<QString>("fail");
    QTest::addColumn<QString>("newState");
    QTest::addColumn<bool>("closes");
    const QString b = webPayRulesBack, s = webPayRulesSucc, e = webPayRulesFail;
    // Across these rows "3" is a payment still open, "1" a success and "2" a failure. The plain
    // payment page holds none of the markers, so the state passes through unchanged.
    QTest::newRow("payment page: nothing") << "3" << "http://gw.example/pay/web?id=1" << b << s << e << "3" << false;
    // The marker is looked for inside the address, not compared with the whole of it: the query
    // after it does not prevent the match. Success alone leaves the page open.
    QTest::newRow("success page") << "3" << QString(s + "?order=1") << b << s << e << "1" << false;
    QTest::newRow("back address after success") << "1" << b << b << s << e << "1" << true;
    QTest::newRow("back address first") << "3" << b << b << s << e << "3" << true;
    // Both markers act in one call: success moves "3" to "1" and the back address closes the page,
    // so whoever closes it must use the new state and not the one passed in.
    QTest::newRow("success and back in one address") << "3" << QString(s + "?next=" + b) << b << s << e << "1" << true;
    QTest::newRow("failure page") << "3" << e << b << s << e << "2" << false;
    QTest::newRow("failure after success") << "1" << e << b << s << e << "2" << false;
    // Failure outranks the back address too. The back marker is in this address, yet closes stays
    // false.
    QTest::newRow("failure and back in one address: page stays") << "3" << QString(e + "?next=" + b) << b << s << e
                                                                 << "2" << false;
    QTest::newRow("failure marker wins over success") << "3" << QString(s + "?e=" + e) << b << s << e << "2" << false;
    // QString::contains is true for an empty string, so an empty marker needs its own check.
    // Without one this row would turn "1" into "2" and leave the page open.
    QTest::newRow("empty failure marker never matches") << "1" << b << b << s << "" << "1" << true;
    // Without the same check for the success marker, any address would count as paid; here "3" has
    // to stay "3".
    QTest::newRow("empty success marker never matches") << "3" << s << b << "" << e << "3" << false;
    // An empty back marker that matched would close the page at the first address it loads.
    QTest::newRow("empty back address never closes") << "1" << b << "" << s << e << "1" << false;
    QTest::newRow("markers are matched as given (case)") << "3" << s.toUpper() << b << s << e << "3" << false;
}

void tst_WebPayRules::outcomeOfOneAddress()
{
    QFETCH(QString, state);
    QFETCH(QString, address);
    QFETCH(QString, back);
    QFETCH(QString, succ);
    QFETCH(QString, fail);
    QFETCH(QString, newState);
    QFETCH(bool, closes);
    // All five arguments are strings, so the compiler cannot notice two of them swapped. The order
    // is state, address, back, success, failure.
    const WebPayRules::Outcome outcome = WebPayRules::outcomeForAddress(state, address, back, succ, fail);
    QCOMPARE(outcome.paystate, newState);
    QCOMPARE(outcome.closes, closes);
}

void tst_WebPayRules::outcomeOfAPageSequence_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("reported"); // the state when the page closes, or the last one
    QTest::addColumn<int>("closedAt"); // index of the page that closes it, -1 when none does
    const QString b = webPayRulesBack, s = webPayRulesSucc, e = webPayRulesFail;
    QTest::newRow("success then back") << QStringList{"http://gw.example/pay/web", s, b} << "1" << 2;
    QTest::newRow("back first") << QStringList{"http://gw.example/pay/web", b} << "3" << 1;
    QTest::newRow("failure then back") << QStringList{e, b} << "2" << 1;
    // The latest marker decides: "3" becomes "1", then "2", and the back address at index 2 closes
    // the page with "2" still in place.
    QTest::newRow("success then failure then back") << QStringList{s, e, b} << "2" << 2;
    // A failure is not final either. A later success page replaces "2" with "1" before the back
    // address closes the page.
    QTest::newRow("failure then success then back") << QStringList{e, s, b} << "1" << 2;
    // The second address fails and names the back address at once, so nothing closes and closedAt
    // is -1. The reported value is then the state after the last page.
    QTest::newRow("failure and back in one address") << QStringList{s, QString(e + "&" + b)} << "2" << -1;
}

void tst_WebPayRules::outcomeOfAPageSequence()
{
    QFETCH(QStringList, pages);
    QFETCH(QString, reported);
    QFETCH(int, closedAt);
    // The rule keeps no memory of earlier pages; the caller carries the state from one call to the
    // next. The "back first" row also fixes this starting value as "3".
    QString state = WebPayRules::unfinishedState();
    int closed = -1;
    // The loop ends at the first page that closes, so addresses after it could no longer change
    // the reported state.
    for (int i = 0; i < pages.size() && closed < 0; ++i) {
        const auto outcome = WebPayRules::outcomeForAddress(state, pages.at(i), webPayRulesBack, webPayRulesSucc,
                                                            webPayRulesFail);
        state = outcome.paystate;
        if (outcome.closes)
            closed = i;
    }
    QCOMPARE(state, reported);
    QCOMPARE(closed, closedAt);
}

void tst_WebPayRules::partnerLinkAction_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("hasAction");
    QTest::addColumn<QString>("action");
    QTest::newRow("copy") << "http://p.example/x?param_type=copy" << true << "copy";
    QTest::newRow("app") << "http://p.example/x?param_type=app" << true << "app";
    // The action is the rest of the address after "param_type=", not a parsed query value, so
    // "&x=1" stays in it. Comparing this result with "copy" for equality would fail.
    QTest::newRow("copy with further parameters") << "http://p.example/x?param_type=copy&x=1" << true << "copy&x=1";
    QTest::newRow("up to a second param_type=") << "http://p.example/?param_type=copyparam_type=app" << true << "copy";
    // A marker with nothing after it gives an empty action, which is different from no action: the
    // optional holds a value.
    QTest::newRow("no action text") << "http://p.example/?param_type=" << true << "";
    // "type=" alone is not enough; the text has to be "param_type=".
    QTest::newRow("an ordinary link loads") << "http://p.example/pay?type=copy" << false << "";
    QTest::newRow("other case is no action") << "http://p.example/?PARAM_TYPE=copy" << false << "";
}

void tst_WebPayRules::partnerLinkAction()
{
    QFETCH(QString, address);
    QFETCH(bool, hasAction);
    QFETCH(QString, action);
    const auto found = WebPayRules::linkAction(address);
    // QCOMPARE leaves the function on a mismatch, so the dereference below is reached only when a
    // value is present.
    QCOMPARE(found.has_value(), hasAction);
    if (hasAction)
        QCOMPARE(*found, action);
}

void tst_WebPayRules::partnerAddressOpenable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openable");
    QTest::newRow("https") << "https://m.mucfc.com/" << true;
    QTest::newRow("http") << "http://m.mucfc.com/app?id=1" << true;
    QTest::newRow("an application scheme") << "mucfc://open" << false;
    QTest::newRow("a script") << "javascript:alert(1)" << false;
    QTest::newRow("a local file") << "file:///etc/passwd" << false;
    // The scheme is accepted but there is no host, so checking the scheme alone would let this
    // address through.
    QTest::newRow("no host") << "https://" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_WebPayRules::partnerAddressOpenable()
{
    QFETCH(QString, address);
    QFETCH(bool, openable);
    QCOMPARE(WebPayRules::isOpenablePartnerAddress(address), openable);
}

void tst_WebPayRules::installmentResult_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("state"); // -1: no result
    QTest::newRow("0000 and further parameters: paid") << "http://m.example/r?respCode=0000&x=1" << 0;
    QTest::newRow("0000 at the end: paid") << "http://m.example/r?respCode=0000" << 0;
    // The whole run of digits has to be "0000". A test for that prefix, or for the number zero,
    // would take "00000" as paid.
    QTest::newRow("five zeros: failed") << "http://m.example/r?respCode=00000" << 1;
    // "000" is also zero as a number, which is why the code is compared as text.
    QTest::newRow("three zeros: failed") << "http://m.example/r?respCode=000&x=0" << 1;
    QTest::newRow("another code: failed") << "http://m.example/r?respCode=1001" << 1;
    // The digits must follow "respCode=" directly; the zeros in the next parameter do not count.
    QTest::newRow("respCode= without digits: failed") << "http://m.example/r?respCode=&x=0000" << 1;
    // The word respCode by itself already makes this a result, and without "=" and a code that
    // result is a failure.
    QTest::newRow("respCode without =: failed") << "http://m.example/respCode/0000" << 1;
    // The first code is 12, so the result is 1 although "respCode=0000" appears later in the
    // address.
    QTest::newRow("the first respCode= counts") << "http://m.example/r?respCode=12&b=respCode=0000" << 1;
    // This has the shape of the address installmentPageAddress builds. It must give no result, or
    // loading the page would already end the payment.
    QTest::newRow("no respCode: no result") << "http://m.example/fundshare/FundShareOrderPay.aspx?orderpayid=1" << -1;
    QTest::newRow("other case: no result") << "http://m.example/r?respcode=0000" << -1;
}

void tst_WebPayRules::installmentResult()
{
    QFETCH(QString, address);
    QFETCH(int, state);
    const auto result = WebPayRules::installmentPayState(address);
    // The real states are 0 and 1, so -1 can stand for an empty optional in the table.
    QCOMPARE(result.value_or(-1), state);
}

void tst_WebPayRules::installmentPageAddress_data()
{
    QTest::addColumn<QString>("services");
    QTest::addColumn<QString>("payOrderId");
    QTest::addColumn<QString>("address");
    QTest::newRow("base with a slash") << "http://127.0.0.1:8733/" << "P1"
                                       << "http://127.0.0.1:8733/fundshare/FundShareOrderPay.aspx?orderpayid=P1";
    QTest::newRow("base without a slash") << "http://127.0.0.1:8733" << "P1"
                                          << "http://127.0.0.1:8733/fundshare/FundShareOrderPay.aspx?orderpayid=P1";
    // The path of the base is kept here, whereas cardPayErrorAddress drops it and keeps only the
    // host.
    QTest::newRow("base with a path") << "http://h.example/svc/" << "P1"
                                      << "http://h.example/svc/fundshare/FundShareOrderPay.aspx?orderpayid=P1";
    // A pay order id is one query value: what it holds cannot add parameters or a fragment.
    QTest::newRow("id with query characters") << "http://h.example/" << "P1&respCode=0000#x"
                                              << "http://h.example/fundshare/FundShareOrderPay.aspx?orderpayid="
                                                 "P1%26respCode%3D0000%23x";
}

void tst_WebPayRules::installmentPageAddress()
{
    QFETCH(QString, services);
    QFETCH(QString, payOrderId);
    QFETCH(QString, address);
    QCOMPARE(WebPayRules::installmentPageAddress(services, payOrderId), address);
}

void tst_WebPayRules::cardPayErrorAddress_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("services");
    QTest::addColumn<QString>("address");
    // A setting that is not empty is returned as it stands, and the services address plays no
    // part.
    QTest::newRow("the setting") << "https://gw.example/err" << "http://127.0.0.1:8733/" << "https://gw.example/err";
    QTest::newRow("empty: the services host") << "" << "http://127.0.0.1:8733/"
                                              << "http://127.0.0.1:8733/pay/web/error";
    // "/svc/x.asmx" is replaced, not extended; appending to the services address would give a path
    // below x.asmx.
    QTest::newRow("empty: the host, not the services path") << "" << "http://h.example/svc/x.asmx"
                                                            << "http://h.example/pay/web/error";
    QTest::newRow("nothing to form it from") << "" << "" << "";
}

void tst_WebPayRules::cardPayErrorAddress()
{
    QFETCH(QString, setting);
    QFETCH(QString, services);
    QFETCH(QString, address);
    QCOMPARE(WebPayRules::cardPayErrorAddress(setting, services), address);
}

void tst_WebPayRules::payMessageDecodes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("prize");
    QTest::newRow("both") << QByteArray(R"({"Title":"中奖","Prize":12.5})") << true << "中奖" << 12.5;
    // Prize may arrive as text: "3.20" is converted to 3.2. A missing Title does not stop the
    // record and leaves it empty.
    QTest::newRow("no title") << QByteArray(R"({"Prize":"3.20"})") << true << "" << 3.2;
    // Prize is required. Without a usable number there is no record at all, even though Title
    // could be read.
    QTest::newRow("no prize") << QByteArray(R"({"Title":"中奖"})") << false << "" << 0.0;
    QTest::newRow("null prize") << QByteArray(R"({"Title":"中奖","Prize":null})") << false << "" << 0.0;
    QTest::newRow("prize no number") << QByteArray(R"({"Prize":"abc"})") << false << "" << 0.0;
}

void tst_WebPayRules::payMessageDecodes()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, title);
    QFETCH(double, prize);
    const auto record = Kit::mapRecord<PayMessageModel>(QJsonDocument::fromJson(json).toVariant());
    QCOMPARE(record != nullptr, ok);
    // Rows without a record end here, so their title and prize columns are only fillers and are
    // not compared.
    if (!ok)
        return;
    QCOMPARE(record->Title, title);
    QCOMPARE(record->Prize, prize);
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it;
// otherwise its meta-object is missing at link time.
MALL_TEST_GUILESS_MAIN(tst_WebPayRules)
#include "tst_WebPayRules.moc"
