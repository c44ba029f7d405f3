/*
 * Turns the cart reply's nested lists into shared line objects, then works out from a list of them
 * the sections, totals, quantity checks, checkout refusals and order lines. No cart state is kept
 * between calls: the caller holds the list and passes it in, with the current time and a callback
 * that fetches bought counts. The filtering functions hand on the same shared pointers, so a
 * quantity changed through one list shows in the others. Server values may come as numbers or as
 * texts, so the helpers at the top bring them to one form before a rule reads them.
 */
#include "Cart/ShoppingCartRules.h"

#include "Cart/MyShoppingCartRules.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

// A fixed offset of eight hours, so the day found does not depend on the device's own time zone.
QTimeZone oldCartBeijing()
{
    return QTimeZone(8 * 3600);
}

// The integer value of a server value: a number or a text holding one; 0 otherwise.
int oldCartInt(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return int(value.toDouble());
    bool ok = false;
    const int whole = value.toString().trimmed().toInt(&ok);
    if (ok)
        return whole;
    // A text with decimals fails toInt and is read again as a double, then cut toward zero: "3.00"
    // gives 3 and "2.7" gives 2. A text such as "abc" fails both ways and gives 0.
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? int(number) : 0;
}

// A server value as text: whole numbers without decimals.
QString oldCartText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // Printing through qint64 keeps a large round id out of exponent form. 5.0 gives "5",
        // while 5.5 falls through and keeps its decimals.
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return value.toString();
}

// A limit window's day: "yyyy/MM/dd" as stored on the line, or either server form.
std::optional<QDate> oldCartDay(const QString &text)
{
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (day.isValid())
        return day;
    // The moment is moved to Beijing before its date is taken, since the day can differ: 17:00 UTC
    // is already 01:00 of the next day there.
    if (const auto moment = MyShoppingCartRules::serverMoment(text))
        return moment->toTimeZone(oldCartBeijing()).date();
    return std::nullopt;
}

QString oldCartDayText(const QVariant &value)
{
    const auto moment = MyShoppingCartRules::serverMoment(oldCartText(value));
    return moment ? moment->toTimeZone(oldCartBeijing()).toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

} // namespace

// Maps the server's keys to the line's fields. buyCount is not read here; linesFromData fills it
// for limited lines.
std::optional<ShoppingCartInfo> ShoppingCartRules::lineFromJson(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap o = value.toMap();
    ShoppingCartInfo line;
    line.gouWuCheId = oldCartText(o.value(QStringLiteral("Id"))).trimmed();
    // The cart page addresses its update and delete requests by this id, so an entry without one
    // could be neither changed nor removed.
    if (line.gouWuCheId.isEmpty())
        return std::nullopt;
    line.goodsId = oldCartText(o.value(QStringLiteral("goods_id")));
    line.productsId = oldCartText(o.value(QStringLiteral("products_id")));
    line.number = oldCartText(o.value(QStringLiteral("number")));
    line.userid = oldCartText(o.value(QStringLiteral("userid")));
    line.name = oldCartText(o.value(QStringLiteral("name")));
    line.imgUrl = oldCartText(o.value(QStringLiteral("img")));
    line.sellPrice = oldCartText(o.value(QStringLiteral("cost_price")));
    line.storeNums = oldCartText(o.value(QStringLiteral("store_nums")));
    line.vendor_id = oldCartInt(o.value(QStringLiteral("vendor_id")));
    // One server number feeds two flags: 1 sets the special price, 2 the promotion, and other
    // values neither, so a line read here never has both.
    const int special = oldCartInt(o.value(QStringLiteral("zis_special_price")));
    line.zis_special_price = special == 1;
    line.isCX = special == 2;
    line.zbegin_date = oldCartText(o.value(QStringLiteral("zbegin_date")));
    line.zend_date = oldCartText(o.value(QStringLiteral("zend_date")));
    line.is_xg = oldCartInt(o.value(QStringLiteral("is_xg"))) != 0;
    if (line.is_xg) {
        line.xg_begindate = oldCartDayText(o.value(QStringLiteral("xg_begindate")));
        line.xg_enddate = oldCartDayText(o.value(QStringLiteral("xg_enddate")));
    }
    line.xgnum = oldCartInt(o.value(QStringLiteral("xgnum")));
    line.content = MyShoppingCellRules::specText(oldCartText(o.value(QStringLiteral("spec_array"))), u";");
    return line;
}

std::optional<ShoppingCartRules::Lines> ShoppingCartRules::linesFromData(const QVariant &data, const QuotaQuery &quota)
{
    if (data.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    Lines lines;
    for (const QVariant &group : data.toList()) {
        // A malformed group is skipped without failing the reply, so an empty result differs from
        // no result.
        if (group.typeId() != QMetaType::QVariantList)
            continue;
        for (const QVariant &entry : group.toList()) {
            auto line = lineFromJson(entry);
            if (!line)
                continue;
            // A failed request does not stop the loading; the count just stays 0. GetXGGood asks
            // again before checkout and does not accept a failure there.
            if (line->is_xg && quota) {
                const auto answer = quota(*line);
                line->buyCount = answer ? oldCartInt(answer->trimmed()) : 0;
            }
            lines.append(std::make_shared<ShoppingCartInfo>(*line));
        }
    }
    return lines;
}

int ShoppingCartRules::GetSection(const Lines &lines)
{
    if (lines.isEmpty())
        return 0;
    return !GetVADProducts(lines).isEmpty() && !GetOtherProducts(lines).isEmpty() ? 2 : 1;
}

ShoppingCartRules::Lines ShoppingCartRules::GetVADProducts(const Lines &lines)
{
    Lines out;
    for (const Line &line : lines) {
        if (line->vendor_id == 1)
            out.append(line);
    }
    return out;
}

ShoppingCartRules::Lines ShoppingCartRules::GetOtherProducts(const Lines &lines)
{
    Lines out;
    for (const Line &line : lines) {
        if (line->vendor_id == 2)
            out.append(line);
    }
    return out;
}

// Rows, totals and checkout should all take their lines from here, so that a row number means the
// same line everywhere. With vendors 1, 2, 1 section 0 holds the first and third lines.
ShoppingCartRules::Lines ShoppingCartRules::GetGoodsArray(const Lines &lines, int section)
{
    if (GetSection(lines) != 2)
        return lines;
    return section == 0 ? GetVADProducts(lines) : GetOtherProducts(lines);
}

Money ShoppingCartRules::total(const Lines &lines)
{
    Money sum;
    for (const Line &line : lines)
        sum += Money::fromText(line->sellPrice).value_or(Money()) * oldCartInt(line->number);
    return sum;
}

// Counts units, not lines: quantities "2" and "3" give 5, and an unreadable quantity adds 0.
int ShoppingCartRules::pieces(const Lines &lines)
{
    int sum = 0;
    for (const Line &line : lines)
        sum += oldCartInt(line->number);
    return sum;
}

ShoppingCartRules::Typing ShoppingCartRules::shouldChange(const QString &current, int location, int length,
                                                          const QString &inserted)
{
    // A deletion passes even when it empties the field, because validate later turns a blank text
    // into 1.
    if (inserted.isEmpty())
        return Typing::Accept;
    const int at = qBound(0, location, int(current.size()));
    const QString result = QString(current).replace(at, qMax(0, length), inserted);
    // The length of the result counts, not that of the insertion: "345" appended to "12" is
    // refused, but replacing "12" with it passes. Being tested first, an overlong paste of letters
    // is Refuse, not NotANumber.
    if (result.size() > 3)
        return Typing::Refuse;
    if (at == 0 && inserted.startsWith(QLatin1Char('0')))
        return Typing::Refuse;
    for (const QChar c : inserted) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Typing::NotANumber;
    }
    return Typing::Accept;
}

// Each check works on the quantity the one before it left, so several toasts can gather. "1200"
// with a stock of 50 and the history "5", "1200" is first cut to 999, then fails the stock check
// and goes back to 5.
ShoppingCartRules::Validated ShoppingCartRules::validate(const QString &text, QStringList &history,
                                                         const ShoppingCartInfo &line)
{
    Validated v;
    int quantity = oldCartInt(text);
    if (text.trimmed().isEmpty() || quantity == 0)
        quantity = 1;
    if (quantity >= 1000) {
        v.toasts << QStringLiteral("单品购买不能超过999台");
        quantity = 999;
    }
    if (quantity > oldCartInt(line.storeNums)) {
        v.toasts << QStringLiteral("购买数量超出范围");
        if (!history.isEmpty())
            history.removeLast();
        quantity = history.isEmpty() ? 1 : qMax(1, oldCartInt(history.last()));
    }
    // With a limit of 5 and 3 already bought, a quantity of 4 makes 7 and is cut to 2.
    if (line.is_xg && quantity + line.buyCount > line.xgnum) {
        v.toasts << QStringLiteral("超过限购数量");
        // A limit already bought out leaves 1: the checkout's limit check then refuses.
        quantity = qMax(1, line.xgnum - line.buyCount);
    }
    v.text = QString::number(quantity);
    return v;
}

std::optional<QString> ShoppingCartRules::GetExpriedGood(const Lines &lines, const QDateTime &now)
{
    const qint64 nowSecs = now.toSecsSinceEpoch();
    for (const Line &line : lines) {
        if (!line->zis_special_price && !line->isCX)
            continue;
        const auto end = MyShoppingCartRules::serverMoment(line->zend_date);
        // Compared in whole seconds, so a line still counts as running during the second in which
        // it ends.
        if (end && end->toSecsSinceEpoch() < nowSecs)
            return line->name;
    }
    return std::nullopt;
}

// Whole days are compared and both ends belong to the window: one that ends today holds until
// midnight in Beijing.
bool ShoppingCartRules::limitWindowHolds(const ShoppingCartInfo &line, const QDateTime &now)
{
    const QDate today = now.toTimeZone(oldCartBeijing()).date();
    if (const auto begin = oldCartDay(line.xg_begindate); begin && *begin > today)
        return false;
    if (const auto end = oldCartDay(line.xg_enddate); end && *end < today)
        return false;
    return true;
}

// Asks for fresh counts instead of using buyCount, as purchases may have been made since the cart
// was loaded. The callback is called untested and must not be empty when a limited line is inside
// its window.
std::optional<QString> ShoppingCartRules::GetXGGood(const Lines &lines, const QDateTime &now, const QuotaQuery &quota)
{
    static const QRegularExpression count(QStringLiteral("^\\s*[0-9]+\\s*$"));
    for (const Line &line : lines) {
        if (!line->is_xg || !limitWindowHolds(*line, now))
            continue;
        // Only a count is an answer: a refusal or an error page is a failed request.
        const auto answer = quota(*line);
        if (!answer || !count.match(*answer).hasMatch())
            return QStringLiteral("请求异常，请检查网络是否正常");
        const int bought = answer->trimmed().toInt();
        // Reaching the limit exactly is allowed: with a limit of 5 and 3 bought, a quantity of 2
        // passes and 3 is refused.
        if (line->xgnum >= oldCartInt(line->number) + bought)
            continue;
        if (bought < 1)
            return QStringLiteral("%1限购,购买数量超过了最大限购数量%2!").arg(line->name, QString::number(line->xgnum));
        return QStringLiteral("%1限购,已购数量%2,购买数量超过了最大限购数量%3!")
            .arg(line->name, QString::number(bought), QString::number(line->xgnum));
    }
    return std::nullopt;
}

// A reply that is no map reads as an empty one, so it fails here and failureText gives the network
// notice.
bool ShoppingCartRules::succeeded(const QVariant &reply)
{
    return reply.toMap().value(QStringLiteral("Message")).toString() == u"成功";
}

QString ShoppingCartRules::failureText(const QVariant &reply)
{
    const QString message = reply.toMap().value(QStringLiteral("Message")).toString();
    return message.isEmpty() ? QStringLiteral("网络异常") : message;
}

// Copies the values out, so later changes to the cart lines do not reach the order. An id or
// quantity that is no number becomes 0, as does an unreadable price.
QList<SubProductInfo> ShoppingCartRules::orderLines(const Lines &lines)
{
    QList<SubProductInfo> out;
    for (const Line &line : lines) {
        SubProductInfo p;
        p.product_id = oldCartInt(line->productsId);
        p.goods_id = oldCartInt(line->goodsId);
        p.goods_price = Money::fromText(line->sellPrice).value_or(Money());
        p.real_price = p.goods_price;
        p.goods_nums = oldCartInt(line->number);
        p.imgURL = line->imgUrl;
        p.productName = line->name;
        p.spec = line->content;
        p.IsSpecialPrice = line->zis_special_price;
        p.isCX = line->isCX;
        p.gouWuCheId = line->gouWuCheId;
        out.append(p);
    }
    return out;
}

// Meant for the lines of one section. With two sections they share a vendor group; in a single
// mixed section the last line decides.
int ShoppingCartRules::distributionMode(const Lines &lines)
{
    return lines.isEmpty() ? 0 : lines.last()->vendor_id;
}
