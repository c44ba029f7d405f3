// The older cart's rules: the reply read into lines, the vendor sections and their totals, the
// quantity field, the validation of a quantity and the checks before checkout.
#include "TestMain.h"

#include "Cart/ShoppingCartRules.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

namespace {

using Lines = ShoppingCartRules::Lines;

// Builds a line a test can change afterwards through the shared pointer. The goods id is left
// unset and the limit and activity fields keep the struct's own defaults, so a test that needs
// them sets them itself. The stock of 999 is text, like the number and the price.
ShoppingCartRules::Line oldCartLine(int vendor, const QString &number = QStringLiteral("1"),
                                    const QString &price = QStringLiteral("10.00"))
{
    auto line = std::make_shared<ShoppingCartInfo>();
    // The counter runs on for the whole process, so a line's id depends on how many lines were
    // built before it. Compare with the line's own gouWuCheId, not with a fixed number.
    static int next = 1;
    line->gouWuCheId = QString::number(next++);
    line->productsId = line->gouWuCheId;
    line->vendor_id = vendor;
    line->number = number;
    line->sellPrice = price;
    line->storeNums = QStringLiteral("999");
    line->name = QStringLiteral("goods %1").arg(line->gouWuCheId);
    return line;
}

// Makes one line per vendor in the given order, so a position in the vendor list is also the
// position of its line. The expected indexes in sections_data() rest on that.
Lines oldCartVendors(const QList<int> &vendors)
{
    Lines lines;
    for (int v : vendors)
        lines.append(oldCartLine(v));
    return lines;
}

// Text that does not parse gives an invalid variant and no error, so a slip in a literal shows up
// as a reply without a list.
QVariant oldCartJson(const char *json)
{
    return QJsonDocument::fromJson(json).toVariant();
}

QDateTime oldCartBeijingAt(const QString &text)
{
    // The text names no zone, so it is parsed as the machine's local time and only its date and
    // clock reading are used. Converting this value to Beijing time instead would shift the hour
    // by the machine's own offset, and the tests would depend on where they run.
    const QDateTime local = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QDateTime(local.date(), local.time(), QTimeZone(8 * 3600));
}

} // namespace

// The class holds no state: each test builds its own lines. QtTest pairs a slot with the one of
// the same name ending in _data and runs it once per row, so a rename has to change both.
class tst_OldCartRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheReply();
    void badRepliesKeepWhatCanBeRead_data();
    void badRepliesKeepWhatCanBeRead();
    void sections_data();
    void sections();
    void sectionTotalsAreExact();
    void typing_data();
    void typing();
    void validation_data();
    void validation();
    void typedHistoryRestoresTheLastGoodEntry();
    void activityEnd_data();
    void activityEnd();
    void purchaseLimit_data();
    void purchaseLimit();
    void limitMessageKeepsTheGoodsName();
    void limitCheckStopsAtTheFirstFailure();
    void orderLinesCarryTheCartLine();
    void replyOutcome_data();
    void replyOutcome();
};

void tst_OldCartRules::readsTheReply()
{
    int asked = 0;
    // The two lines mix JSON numbers and texts for the same keys (Id 7 and "8", vendor_id 1 and
    // "2"), and both forms have to be read. The second argument is the question for how many were
    // already bought.
    const auto lines = ShoppingCartRules::linesFromData(
        oldCartJson(R"([[{"Id": 7, "goods_id": 100, "products_id": 101, "number": 2, "userid": 1001,
                          "name": "A", "img": "http://i/a.png", "cost_price": 12.5, "store_nums": 9,
                          "vendor_id": 1, "zis_special_price": 2, "zend_date": "2026-12-31 10:00:00",
                          "is_xg": 1, "xg_begindate": "/Date(1797523200000)/", "xg_enddate": "2026-12-31 23:00:00",
                          "xgnum": 5, "spec_array": "[{\"name\":\"色\",\"value\":\"红\"},{\"name\":\"码\",\"value\":42}]"}],
                        [{"Id": "8", "vendor_id": "2", "zis_special_price": 1, "is_xg": 0, "cost_price": "3.10",
                          "number": "1", "spec_array": "not json"}]])"),
        [&asked](const ShoppingCartInfo &line) -> std::optional<QString> {
            ++asked;
            // The count is handed over as text, "3", and is expected in buyCount as the number 3.
            return line.gouWuCheId == u"7" ? std::optional<QString>(QStringLiteral("3")) : std::nullopt;
        });
    QVERIFY(lines);
    // Two groups of one line each become one flat list, in the order of the reply.
    QCOMPARE(lines->size(), 2);
    QCOMPARE(asked, 1); // only the limited line asks for its count
    const ShoppingCartInfo &a = *lines->at(0);
    QCOMPARE(a.gouWuCheId, QStringLiteral("7"));
    QCOMPARE(a.goodsId, QStringLiteral("100"));
    QCOMPARE(a.productsId, QStringLiteral("101"));
    QCOMPARE(a.number, QStringLiteral("2"));
    QCOMPARE(a.imgUrl, QStringLiteral("http://i/a.png"));
    // cost_price is the field that ends up as the selling price, and the number 12.5 becomes the
    // text "12.5".
    QCOMPARE(a.sellPrice, QStringLiteral("12.5"));
    QCOMPARE(a.storeNums, QStringLiteral("9"));
    QCOMPARE(a.vendor_id, 1);
    // One reply field feeds two flags: zis_special_price 2 sets isCX and leaves the special price
    // flag off, while 1, as in the second line, does the opposite.
    QVERIFY(a.isCX);
    QVERIFY(!a.zis_special_price);
    QVERIFY(a.is_xg);
    QCOMPARE(a.xgnum, 5);
    QCOMPARE(a.buyCount, 3);
    // 1797523200000 ms is 2026-12-18 00:00 Beijing time.
    QCOMPARE(a.xg_begindate, QStringLiteral("2026/12/18"));
    // The time of day is dropped and the dashes become slashes, so both forms of date end up
    // written alike.
    QCOMPARE(a.xg_enddate, QStringLiteral("2026/12/31"));
    // spec_array is JSON held inside a text. Only its values are kept, each followed by a
    // semicolon, and the number 42 is taken like a text.
    QCOMPARE(a.content, QStringLiteral("红;42;"));
    const ShoppingCartInfo &b = *lines->at(1);
    QCOMPARE(b.vendor_id, 2);
    QVERIFY(b.zis_special_price);
    QVERIFY(!b.isCX);
    // A spec that cannot be parsed leaves the content empty; the line itself stays in the cart.
    QCOMPARE(b.content, QString());
    QCOMPARE(b.buyCount, 0);
}

void tst_OldCartRules::badRepliesKeepWhatCanBeRead_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("lines"); // -1: no list at all
    QTest::newRow("data not a list") << R"({"a": 1})" << -1;
    QTest::newRow("data a text") << R"("x")" << -1;
    // Only the last element is a list and so a group. The object, the text and the number beside
    // it are passed over without failing the whole reply.
    QTest::newRow("groups not lists") << R"([{"Id": 1}, "x", 3, [{"Id": 2}]])" << 1;
    // A missing, an empty and a null id each drop their line, which leaves only the one with Id 4.
    QTest::newRow("lines without ids") << R"([[{"name": "a"}, {"Id": ""}, {"Id": null}, {"Id": 4}]])" << 1;
    QTest::newRow("lines not objects") << R"([[1, "a", [], {"Id": 5}]])" << 1;
    // An empty list is still a list: it gives 0 lines, not -1, so an empty cart can be told from
    // an unreadable reply.
    QTest::newRow("empty") << R"([])" << 0;
}

void tst_OldCartRules::badRepliesKeepWhatCanBeRead()
{
    QFETCH(QString, data);
    QFETCH(int, lines);
    const auto read = ShoppingCartRules::linesFromData(QJsonDocument::fromJson(data.toUtf8()).toVariant(),
                                                       [](const ShoppingCartInfo &) { return std::nullopt; });
    // QJsonDocument takes only an object or a list at the top level, so a bare text would arrive
    // here as an invalid variant and not as a text. This row therefore passes a text variant in
    // directly, and its -1 is not read.
    if (data.startsWith(u'"')) {
        QVERIFY(!ShoppingCartRules::linesFromData(QStringLiteral("x"), {}));
        return;
    }
    QCOMPARE(read ? int(read->size()) : -1, lines);
}

void tst_OldCartRules::sections_data()
{
    QTest::addColumn<QList<int>>("vendors");
    QTest::addColumn<int>("sections");
    QTest::addColumn<QList<int>>("first"); // indexes of section 0
    QTest::addColumn<QList<int>>("second");
    QTest::newRow("empty") << QList<int> {} << 0 << QList<int> {} << QList<int> {};
    // Vendor 1 is section 0 even though a vendor 2 line comes first in the cart. Its lines stand
    // at 1 and 3, those of vendor 2 at 0 and 2, and each section keeps the cart's order.
    QTest::newRow("1 and 2") << QList<int> { 2, 1, 2, 1 } << 2 << QList<int> { 1, 3 } << QList<int> { 0, 2 };
    QTest::newRow("1 only") << QList<int> { 1, 1 } << 1 << QList<int> { 0, 1 } << QList<int> {};
    // Section numbers are not vendor numbers: with vendor 2 alone, its line is in section 0.
    QTest::newRow("2 only") << QList<int> { 2 } << 1 << QList<int> { 0 } << QList<int> {};
    // Group 3 beside both is not shown; beside one group it is part of the one section.
    QTest::newRow("1, 2 and 3") << QList<int> { 1, 3, 2 } << 2 << QList<int> { 0 } << QList<int> { 2 };
    QTest::newRow("1 and 3") << QList<int> { 1, 3 } << 1 << QList<int> { 0, 1 } << QList<int> {};
}

void tst_OldCartRules::sections()
{
    QFETCH(QList<int>, vendors);
    QFETCH(int, sections);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    const Lines lines = oldCartVendors(vendors);
    QCOMPARE(ShoppingCartRules::GetSection(lines), sections);
    // Finds each line's place by comparing shared pointers, so the sections must hold the cart's
    // own lines. A copied line would give -1 even with equal fields.
    const auto indexes = [&lines](const Lines &part) {
        QList<int> out;
        for (const auto &line : part)
            out.append(int(lines.indexOf(line)));
        return out;
    };
    // Without sections there is no valid section number to ask for, so the row's empty lists are
    // not compared.
    if (sections == 0)
        return;
    QCOMPARE(indexes(ShoppingCartRules::GetGoodsArray(lines, 0)), first);
    if (sections == 2)
        QCOMPARE(indexes(ShoppingCartRules::GetGoodsArray(lines, 1)), second);
}

void tst_OldCartRules::sectionTotalsAreExact()
{
    // 3 × 0.10 + 7 × 19.99 is 140.23 exactly, where floating point gives 140.22999...
    const Lines lines { oldCartLine(1, QStringLiteral("3"), QStringLiteral("0.10")),
                        oldCartLine(1, QStringLiteral("7"), QStringLiteral("19.99")),
                        oldCartLine(1, QStringLiteral("2"), QStringLiteral("not a price")) };
    // The line whose price cannot be read adds nothing to the sum, 0.30 + 139.93, but its 2 pieces
    // still count below: 3 + 7 + 2 = 12.
    QCOMPARE(ShoppingCartRules::total(lines).toString(), QStringLiteral("140.23"));
    QCOMPARE(ShoppingCartRules::pieces(lines), 12);
}

// Location and length give the range of the current text that the insertion replaces, so the
// length that matters is the one after the edit: current size - length + inserted size, at most 3.
void tst_OldCartRules::typing_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("verdict");
    const int ok = int(ShoppingCartRules::Typing::Accept);
    const int no = int(ShoppingCartRules::Typing::Refuse);
    const int nan = int(ShoppingCartRules::Typing::NotANumber);
    QTest::newRow("a digit") << "1" << 1 << 0 << "2" << ok;
    QTest::newRow("a third digit") << "12" << 2 << 0 << "3" << ok;
    QTest::newRow("a fourth digit") << "123" << 3 << 0 << "4" << no;
    // A 0 is refused at position 0 whether or not digits follow, since the number would then begin
    // with it. At position 1 it makes 10 and is accepted.
    QTest::newRow("0 first") << "" << 0 << 0 << "0" << no;
    QTest::newRow("0 before digits") << "12" << 0 << 0 << "0" << no;
    QTest::newRow("0 after a digit") << "1" << 1 << 0 << "0" << ok;
    // What is not a digit gets its own verdict, apart from a digit that is refused for its place
    // or for the length.
    QTest::newRow("a letter") << "1" << 1 << 0 << "a" << nan;
    QTest::newRow("a minus") << "" << 0 << 0 << "-" << nan;
    // An empty insertion is a deletion and must not be judged as "not a number"; otherwise the
    // field could not be cleared.
    QTest::newRow("deleting") << "123" << 2 << 1 << "" << ok;
    // Three digits go and two come in, which leaves "45". Counting only what is added would make
    // five and refuse it.
    QTest::newRow("replacing within three") << "123" << 0 << 3 << "45" << ok;
}

void tst_OldCartRules::typing()
{
    QFETCH(QString, current);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, inserted);
    QFETCH(int, verdict);
    QCOMPARE(int(ShoppingCartRules::shouldChange(current, location, length, inserted)), verdict);
}

void tst_OldCartRules::validation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("limit"); // 0: not limited
    QTest::addColumn<int>("bought");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("toasts");
    const QString tooMany = QStringLiteral("单品购买不能超过999台");
    const QString outOfStock = QStringLiteral("购买数量超出范围");
    const QString overLimit = QStringLiteral("超过限购数量");
    // An empty field and a 0 both turn into 1 without a message.
    QTest::newRow("empty") << "" << QStringList() << 10 << 0 << 0 << "1" << QStringList();
    QTest::newRow("zero") << "0" << QStringList() << 10 << 0 << 0 << "1" << QStringList();
    QTest::newRow("within") << "4" << QStringList() << 10 << 0 << 0 << "4" << QStringList();
    QTest::newRow("1000") << "1000" << QStringList() << 5000 << 0 << 0 << "999" << QStringList { tooMany };
    // The history holds the refused 6 as its newest entry. That entry is dropped and the 4 before
    // it comes back; with no history, as in the next row, the fallback is 1.
    QTest::newRow("6 on 5 after 4") << "6" << QStringList { "4", "6" } << 5 << 0 << 0 << "4" << QStringList { outOfStock };
    QTest::newRow("6 on 5 without history") << "6" << QStringList() << 5 << 0 << 0 << "1" << QStringList { outOfStock };
    // Both checks speak, in this order: 1000 is above 999, and it is also above the stock of 5.
    // With no history to return to, the result is 1.
    QTest::newRow("1000 on 5") << "1000" << QStringList() << 5 << 0 << 0 << "1" << QStringList { tooMany, outOfStock };
    // What may still be bought is 5 - 2 = 3, so 4 is brought down to 3. The next row types exactly
    // 3 and passes without a message.
    QTest::newRow("limit 5, 2 bought, 4") << "4" << QStringList() << 10 << 5 << 2 << "3" << QStringList { overLimit };
    QTest::newRow("limit 5, 2 bought, 3") << "3" << QStringList() << 10 << 5 << 2 << "3" << QStringList();
    // A limit already bought out leaves 1, never 0 or less.
    QTest::newRow("limit bought out") << "2" << QStringList() << 10 << 3 << 3 << "1" << QStringList { overLimit };
    // 3 - 5 would be -2, so the result is held at 1. The message appears although the shown number
    // equals the typed one.
    QTest::newRow("limit over-bought") << "1" << QStringList() << 10 << 3 << 5 << "1" << QStringList { overLimit };
}

void tst_OldCartRules::validation()
{
    QFETCH(QString, text);
    QFETCH(QStringList, history);
    QFETCH(int, stock);
    QFETCH(int, limit);
    QFETCH(int, bought);
    QFETCH(QString, shown);
    QFETCH(QStringList, toasts);
    ShoppingCartInfo line;
    line.storeNums = QString::number(stock);
    // A limit of 0 in the table switches the limit off altogether; it does not mean that none may
    // be bought.
    line.is_xg = limit > 0;
    line.xgnum = limit;
    line.buyCount = bought;
    // validate() may shorten the history it is given. QFETCH made a local copy, so the row's own
    // data stays as it was.
    const auto v = ShoppingCartRules::validate(text, history, line);
    QCOMPARE(v.text, shown);
    QCOMPARE(v.toasts, toasts);
}

void tst_OldCartRules::typedHistoryRestoresTheLastGoodEntry()
{
    ShoppingCartInfo line;
    line.storeNums = QStringLiteral("5");
    // The newest entry is last. The history already contains the 7 that is about to be validated.
    QStringList history { QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("7") };
    // 7 is above the stock of 5, so the 7 is taken off the list and the entry before it is shown.
    // The list is changed in place, which is why the second call starts from 2 and 4.
    QCOMPARE(ShoppingCartRules::validate(QStringLiteral("7"), history, line).text, QStringLiteral("4"));
    QCOMPARE(history, (QStringList { QStringLiteral("2"), QStringLiteral("4") }));
    // "+" at 5 after that: the typed 4 is dropped as well, 2 is left.
    QCOMPARE(ShoppingCartRules::validate(QStringLiteral("6"), history, line).text, QStringLiteral("2"));
}

void tst_OldCartRules::activityEnd_data()
{
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("promotion");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("ended");
    // The same moment is written again in activityEnd(), as the time handed to the check. Change
    // both together, or the rows one second away from it lose their meaning.
    const QString now = QStringLiteral("2026-12-18 10:00:00");
    QTest::newRow("special ended a second ago") << true << false << "2026-12-18 09:59:59" << true;
    QTest::newRow("promotion ended a second ago") << false << true << "2026-12-18 09:59:59" << true;
    // The end has to lie before now: an activity whose end equals the current second is still
    // running.
    QTest::newRow("special ends now") << true << false << now << false;
    // The end date counts only for a special price or a promotion, so a plain line with a past
    // date is not reported.
    QTest::newRow("plain line ended") << false << false << "2026-12-18 09:59:59" << false;
    // 1797559199000 ms is 2026-12-18 09:59:59 Beijing time, one second before now.
    QTest::newRow("milliseconds form ended") << true << false << "/Date(1797559199000)/" << true;
    QTest::newRow("missing end is open") << true << false << "" << false;
    QTest::newRow("unreadable end is open") << true << false << "soon" << false;
}

void tst_OldCartRules::activityEnd()
{
    QFETCH(bool, special);
    QFETCH(bool, promotion);
    QFETCH(QString, end);
    QFETCH(bool, ended);
    // The line under test stands second, behind one without an activity, so the search has to go
    // past the first line to find it.
    Lines lines { oldCartLine(2), oldCartLine(1) };
    lines[1]->zis_special_price = special;
    lines[1]->isCX = promotion;
    lines[1]->zend_date = end;
    const auto name = ShoppingCartRules::GetExpriedGood(lines, oldCartBeijingAt(QStringLiteral("2026-12-18 10:00:00")));
    QCOMPARE(name.has_value(), ended);
    if (ended)
        QCOMPARE(*name, lines[1]->name);
}

void tst_OldCartRules::purchaseLimit_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("answer"); // "-": no answer
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("refusal");
    // This one text is expected both when no answer came and when the answer is not a count.
    const QString net = QStringLiteral("请求异常，请检查网络是否正常");
    // 2 bought and 3 in the cart make exactly 5, which is allowed. The next row makes 6 and is
    // refused.
    QTest::newRow("3 with 2 bought of 5") << "2026/12/01" << "2026/12/31" << 3 << "2" << true << "";
    QTest::newRow("4 with 2 bought of 5") << "2026/12/01" << "2026/12/31" << 4 << "2" << true
                                          << "L限购,已购数量2,购买数量超过了最大限购数量5!";
    // With nothing bought before, the message leaves out the part about the bought quantity.
    QTest::newRow("6 with none bought") << "2026/12/01" << "2026/12/31" << 6 << "0" << true
                                        << "L限购,购买数量超过了最大限购数量5!";
    // 9 is above the limit of 5, yet outside the window the line is neither refused nor asked
    // about.
    QTest::newRow("window ended yesterday") << "2026/12/01" << "2026/12/17" << 9 << "0" << false << "";
    QTest::newRow("window starts tomorrow") << "2026/12/19" << "2026/12/31" << 9 << "0" << false << "";
    // The window is given in days and both ends belong to it: with begin and end on the 18th,
    // 08:00 on that day is inside.
    QTest::newRow("window of today only") << "2026/12/18" << "2026/12/18" << 6 << "0" << true
                                          << "L限购,购买数量超过了最大限购数量5!";
    QTest::newRow("missing dates are open") << "" << "" << 6 << "0" << true << "L限购,购买数量超过了最大限购数量5!";
    // A single piece is far below the limit, so the refusal can only come from the missing answer:
    // a count that could not be fetched stops the checkout.
    QTest::newRow("no answer") << "2026/12/01" << "2026/12/31" << 1 << "-" << true << net;
    QTest::newRow("a refusal for an answer") << "2026/12/01" << "2026/12/31" << 1
                                             << R"({"Code":"9999","Message":"x"})" << true << net;
}

void tst_OldCartRules::purchaseLimit()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, number);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(QString, refusal);
    auto line = oldCartLine(1, QString::number(number));
    line->name = QStringLiteral("L");
    line->is_xg = true;
    line->xgnum = 5;
    line->xg_begindate = begin;
    line->xg_enddate = end;
    int calls = 0;
    // The first line has no limit and must not be asked about. The call count below would be 2 if
    // it were.
    const auto result = ShoppingCartRules::GetXGGood(
        { oldCartLine(2), line }, oldCartBeijingAt(QStringLiteral("2026-12-18 08:00:00")),
        [&](const ShoppingCartInfo &) -> std::optional<QString> {
            ++calls;
            return answer == u"-" ? std::nullopt : std::optional<QString>(answer);
        });
    QCOMPARE(calls, asked ? 1 : 0);
    // No refusal is an empty optional. It is turned into an empty text here so that it can be
    // compared with the table's column.
    QCOMPARE(result.value_or(QString()), refusal);
}

void tst_OldCartRules::limitMessageKeepsTheGoodsName()
{
    // A goods name that looks like a place holder stays as the server sent it.
    auto line = oldCartLine(1, QStringLiteral("4"));
    // Putting the name in first and the numbers with a later arg() would fill the %1 and %2 inside
    // the name. The limit is passed because 1 bought and 4 in the cart make 5, above 3. No dates
    // are set, so the window is open.
    line->name = QStringLiteral("茶%2礼盒%1");
    line->is_xg = true;
    line->xgnum = 3;
    const auto result = ShoppingCartRules::GetXGGood({ line }, oldCartBeijingAt(QStringLiteral("2026-12-18 08:00:00")),
                                                     [](const ShoppingCartInfo &) { return std::optional<QString>(QStringLiteral("1")); });
    QCOMPARE(result.value_or(QString()), QStringLiteral("茶%2礼盒%1限购,已购数量1,购买数量超过了最大限购数量3!"));
}

void tst_OldCartRules::limitCheckStopsAtTheFirstFailure()
{
    // Both lines are limited and have no window dates, so each of them would be asked about if the
    // first did not already end the check.
    Lines lines { oldCartLine(1), oldCartLine(1) };
    for (const auto &line : lines) {
        line->is_xg = true;
        line->xgnum = 5;
    }
    QStringList asked;
    const auto result = ShoppingCartRules::GetXGGood(lines, oldCartBeijingAt(QStringLiteral("2026-12-18 08:00:00")),
                                                     [&](const ShoppingCartInfo &l) -> std::optional<QString> {
                                                         asked << l.gouWuCheId;
                                                         return std::nullopt;
                                                     });
    QVERIFY(result);
    // The first question gets no answer and is itself the failure, so the second line's id must
    // not appear.
    QCOMPARE(asked, QStringList { lines[0]->gouWuCheId });
}

void tst_OldCartRules::orderLinesCarryTheCartLine()
{
    auto line = oldCartLine(2, QStringLiteral("3"), QStringLiteral("19.99"));
    // The ids are texts in the cart and numbers in the order, so these have to be digits, and
    // different ones, to show that goods and product are not swapped.
    line->goodsId = QStringLiteral("120001");
    line->productsId = QStringLiteral("130001");
    line->imgUrl = QStringLiteral("http://i/x.png");
    line->content = QStringLiteral("红;");
    line->zis_special_price = true;
    // A plain line goes first, so the checked one is expected at index 1: the order keeps the
    // cart's sequence.
    const auto order = ShoppingCartRules::orderLines({ oldCartLine(1), line });
    QCOMPARE(order.size(), 2);
    const SubProductInfo &p = order.at(1);
    QCOMPARE(p.product_id, 130001);
    QCOMPARE(p.goods_id, 120001);
    // 19.99 becomes 1999 fen, and goods_price and real_price both start from the cart's price.
    // Three pieces give the line amount 3 × 1999 = 5997 fen.
    QCOMPARE(p.goods_price, Money::fromFen(1999));
    QCOMPARE(p.real_price, Money::fromFen(1999));
    QCOMPARE(p.goods_nums, 3);
    QCOMPARE(p.imgURL, line->imgUrl);
    QCOMPARE(p.productName, line->name);
    QCOMPARE(p.spec, line->content);
    QVERIFY(p.IsSpecialPrice);
    QCOMPARE(p.gouWuCheId, line->gouWuCheId);
    QCOMPARE(p.lineAmount(), Money::fromFen(5997));
    // Vendors 1 and 2 in one cart give mode 2.
    QCOMPARE(ShoppingCartRules::distributionMode({ oldCartLine(1), line }), 2);
}

void tst_OldCartRules::replyOutcome_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("shown");
    // A success needs the code and the word in the message together. Its shown text is not
    // compared, because failureText() is asked only about failures.
    QTest::newRow("success") << R"({"Code":"0000","Message":"成功"})" << true << "成功";
    QTest::newRow("refusal") << R"({"Code":"4002","Message":"库存不足"})" << false << "库存不足";
    // A "0000" code alone is not taken for a success.
    QTest::newRow("code without the word") << R"({"Code":"0000","Message":"ok"})" << false << "ok";
    QTest::newRow("no message") << R"({"Code":"9999"})" << false << "网络异常";
    // An empty text parses to an invalid variant, which stands for a reply that never came. It
    // gets the same general text as a reply without a message or one that is a list.
    QTest::newRow("no reply") << "" << false << "网络异常";
    QTest::newRow("a list") << R"([1, 2])" << false << "网络异常";
}

void tst_OldCartRules::replyOutcome()
{
    QFETCH(QString, reply);
    QFETCH(bool, succeeded);
    QFETCH(QString, shown);
    const QVariant data = QJsonDocument::fromJson(reply.toUtf8()).toVariant();
    QCOMPARE(ShoppingCartRules::succeeded(data), succeeded);
    if (!succeeded)
        QCOMPARE(ShoppingCartRules::failureText(data), shown);
}

// The test class is declared in this .cpp, so the moc output has to be included after it, under
// the file's own name, or its meta object is missing at link time.
MALL_TEST_MAIN(tst_OldCartRules)
#include "tst_OldCartRules.moc"
