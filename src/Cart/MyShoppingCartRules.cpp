/*
 * Decides what the cart may do, working on line and group records without touching a widget. A
 * reply becomes shop groups first; the selection functions then write the flag in those shared
 * line records, and totals, the selected ids and the checkout groups are read from the same flag.
 * The last part checks promotion windows and purchase limits against a moment the caller passes
 * in, with server dates read as Beijing time. Numbers and prices arrive as loosely typed values,
 * so they are converted at each use.
 */
#include "Cart/MyShoppingCartRules.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"
#include "Kit/WebAddress.h"
#include "Network/ReplyValue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

namespace {

int cartRulesInt(const QVariant &value)
{
    return ReplyValue::intValue(value);
}

bool cartRulesLimited(const MyShoppingCartModel &line)
{
    return cartRulesInt(line.is_xg) != 0;
}

// A fixed offset of 8 * 3600 = 28800 seconds, so the result depends neither on the device's zone
// nor on daylight saving.
const QTimeZone &cartRulesBeijing()
{
    static const QTimeZone zone(8 * 3600);
    return zone;
}

} // namespace

// ---- Cells ----

bool MyShoppingCellRules::shouldChange(const QString &current, int location, int length, const QString &inserted)
{
    // The pattern lets a minus sign through; the next test refuses it, so an accepted insertion
    // consists of digits or is empty, which is a deletion.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    if (!inserted.isEmpty() && !whole.match(inserted).hasMatch())
        return false;
    if (inserted.startsWith(u'-'))
        return false;
    // A quantity cannot begin with zero, so "0" or "00" typed into an empty field is refused.
    if (current.isEmpty() && cartRulesInt(inserted) == 0)
        return false;
    // Clamped so that a range past the end counts just the characters that exist: location 1 with
    // length 5 in "12" replaces one character.
    const int start = std::clamp(location, 0, int(current.size()));
    const int count = std::clamp(length, 0, int(current.size()) - start);
    // At most three characters may remain after the edit. Replacing the last character of "12" by
    // "34" gives 2 - 1 + 2 = 3 and passes; appending "34" gives 4 and is refused.
    if (current.size() - count + inserted.size() > 3)
        return false;
    if (start == 0 && inserted.startsWith(u'0'))
        return false;
    return true;
}

std::optional<int> MyShoppingCellRules::added(const QString &fieldText, const MyShoppingCartModel &line)
{
    const int c = cartRulesInt(fieldText);
    // The limit counts only for a line whose is_xg is not zero. With a limit of 5, "4" becomes 5
    // and "5" gives nothing.
    if (c < 0 || (cartRulesLimited(line) && c >= cartRulesInt(line.xgnum)))
        return std::nullopt;
    return c + 1;
}

std::optional<int> MyShoppingCellRules::subtracted(const QString &fieldText)
{
    const int c = cartRulesInt(fieldText);
    // "2" becomes 1 and "1" gives nothing, so the minus button cannot bring a line down to zero;
    // removing a line is a separate action.
    if (c < 2)
        return std::nullopt;
    return c - 1;
}

MyShoppingCellRules::EndOfTyping MyShoppingCellRules::endOfTyping(const QString &fieldText,
                                                                  const MyShoppingCartModel &line)
{
    EndOfTyping out;
    out.fieldText = fieldText;
    if (fieldText.trimmed().isEmpty()) {
        out.fieldText = QStringLiteral("1");
    } else if (cartRulesLimited(line) && cartRulesInt(fieldText) > cartRulesInt(line.xgnum)) {
        out.overLimit = true;
        out.fieldText = QString::number(cartRulesInt(line.xgnum));
    }
    // Taken from the corrected text, so that the field and the reported quantity agree: "8" under
    // a limit of 5 shows and reports 5, and a blank field shows and reports 1.
    out.reported = cartRulesInt(out.fieldText);
    return out;
}

std::optional<QJsonArray> MyShoppingCellRules::jiexiFromJsonString(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // An object is valid JSON too, so the list check is needed besides the parse error.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    return doc.array();
}

QString MyShoppingCellRules::specText(const QString &specArray, QStringView separator)
{
    QString out;
    const auto list = jiexiFromJsonString(specArray);
    if (!list)
        return out;
    for (const QJsonValue &element : *list) {
        const QJsonValue value = element.toObject().value(QStringLiteral("value"));
        out += ReplyValue::text(ReplyValue::scalar(value));
        // Added after the last element as well: the values "红" and "L" with a blank give "红 L "
        // including the blank at the end.
        out += separator;
    }
    return out;
}

QString MyShoppingCellRules::priceText(const MyShoppingCartModel &line)
{
    // A price that cannot be read is shown as the default amount; groupsFromReply has already left
    // such lines out of the cart.
    return QStringLiteral("￥") + Money::fromVariant(line.cost_price).value_or(Money()).toString();
}

// ---- Page ----

std::optional<MyAllShopChatModelList> MyShoppingCartRules::groupsFromReply(const QVariant &data)
{
    const auto items = Kit::RecordMapping::elements(data);
    if (!items)
        return std::nullopt;
    MyAllShopChatModelList groups;
    for (const QVariant &item : *items) {
        const QVariantMap object = item.toMap();
        auto group = std::make_shared<MyAllShopChatModel>();
        group->PostageInfo = Kit::mapRecord<PostageModel>(object.value(QStringLiteral("PostageInfo")));
        // Every mapped group gets a postage record, an empty one if need be, so its shop fields
        // can be read without a null test.
        if (!group->PostageInfo)
            group->PostageInfo = std::make_shared<PostageModel>();
        // A missing or malformed line list counts as an empty one, which drops the group below
        // without failing the whole reply.
        const auto lines = Kit::RecordMapping::elements(object.value(QStringLiteral("ProductCartInfo")));
        for (const QVariant &lineJson : lines.value_or(QVariantList())) {
            auto line = Kit::mapRecord<MyShoppingCartModel>(lineJson);
            if (!line || ShareMethod::isEmpty(line->Id) || !Money::fromVariant(line->cost_price))
                continue;
            group->ProductCartInfo.append(line);
        }
        if (!group->ProductCartInfo.isEmpty())
            groups.append(group);
    }
    // An empty list is a real answer, a cart with nothing in it, and differs from the missing
    // value returned for an unusable reply.
    return groups;
}

void MyShoppingCartRules::selectAll(const MyAllShopChatModelList &groups, bool selected)
{
    for (const auto &group : groups) {
        for (const auto &line : group->ProductCartInfo)
            line->Selected = selected;
    }
}

void MyShoppingCartRules::selectShop(const MyAllShopChatModelList &groups, const QVariant &vendorId, bool selected)
{
    // Both ids go through the same conversion to a 64-bit integer, so shops are matched by number
    // and not by the type the variant happens to hold.
    const qint64 vendor = ReplyValue::longValue(vendorId);
    for (const auto &group : groups) {
        if (!group->PostageInfo || ReplyValue::longValue(group->PostageInfo->vendor_id) != vendor)
            continue;
        for (const auto &line : group->ProductCartInfo)
            line->Selected = selected;
    }
}

bool MyShoppingCartRules::groupSelected(const MyAllShopChatModel &group)
{
    for (const auto &line : group.ProductCartInfo) {
        if (!line->isSelected())
            return false;
    }
    return true;
}

std::optional<bool> MyShoppingCartRules::allSelected(const MyAllShopChatModelList &groups)
{
    // With no groups there is nothing to judge; the missing value lets the caller leave its
    // select-all mark as it is.
    if (groups.isEmpty())
        return std::nullopt;
    for (const auto &group : groups) {
        if (!groupSelected(*group))
            return false;
    }
    return true;
}

MyShoppingCartRules::Totals MyShoppingCartRules::totals(const MyAllShopChatModelList &groups)
{
    Totals out;
    for (const auto &group : groups) {
        for (const auto &line : group->ProductCartInfo) {
            if (!line->isSelected())
                continue;
            // Pieces are counted, not lines: 2 pieces at 12.50 and 1 at 3.00 give a count of 3 and
            // an amount of 28.00.
            const int pieces = cartRulesInt(line->number);
            out.count += pieces;
            out.amount += Money::fromVariant(line->cost_price).value_or(Money()) * pieces;
        }
    }
    return out;
}

QVariantList MyShoppingCartRules::selectedIds(const MyAllShopChatModelList &groups)
{
    QVariantList ids;
    for (const auto &group : groups) {
        for (const auto &line : group->ProductCartInfo) {
            if (line->isSelected())
                ids.append(line->Id);
        }
    }
    return ids;
}

void MyShoppingCartRules::removeLines(MyAllShopChatModelList &groups, const QVariantList &ids)
{
    QSet<qint64> gone;
    for (const QVariant &id : ids)
        gone.insert(ReplyValue::longValue(id));
    for (const auto &group : groups) {
        // Lines go first, so that the pass below can find the groups this has emptied. The group
        // records are changed in place, so another list sharing them loses the lines too, while
        // only the passed list loses its empty groups.
        group->ProductCartInfo.removeIf(
            [&gone](const std::shared_ptr<MyShoppingCartModel> &line) { return gone.contains(ReplyValue::longValue(line->Id)); });
    }
    groups.removeIf([](const std::shared_ptr<MyAllShopChatModel> &group) { return group->ProductCartInfo.isEmpty(); });
}

MyAllShopChatModelList MyShoppingCartRules::checkoutGroups(const MyAllShopChatModelList &cart)
{
    MyAllShopChatModelList out;
    for (const auto &group : cart) {
        // A new group keeps the cart's own line list untouched, and a later removeLines on the
        // cart does not shorten the checkout. The lines themselves are shared, so a changed
        // quantity shows in both.
        auto chosen = std::make_shared<MyAllShopChatModel>();
        chosen->PostageInfo = group->PostageInfo;
        for (const auto &line : group->ProductCartInfo) {
            if (line->isSelected())
                chosen->ProductCartInfo.append(line);
        }
        if (!chosen->ProductCartInfo.isEmpty())
            out.append(chosen);
    }
    return out;
}

std::optional<QDateTime> MyShoppingCartRules::serverMoment(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (const auto ms = ShareMethod::millisecondsFromServerDate(text))
        return QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc());
    const QDateTime local = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!local.isValid())
        return std::nullopt;
    // The parsed value carries the device's zone; only its date and clock time are kept and placed
    // in Beijing time, so 08:00:00 means 00:00 UTC of that day on any device.
    return QDateTime(local.date(), local.time(), cartRulesBeijing());
}

std::optional<QString> MyShoppingCartRules::GetExpriedGood(const MyAllShopChatModelList &groups, const QDateTime &now)
{
    const qint64 nowSecs = now.toSecsSinceEpoch();
    for (const auto &group : groups) {
        for (const auto &line : group->ProductCartInfo) {
            if (!line->Is_special_price() && !line->isCX())
                continue;
            const auto end = serverMoment(line->zend_date);
            // Compared in whole seconds, so a window ending in the current second has not yet
            // expired. A line whose end date is missing or unreadable is passed over.
            if (end && end->toSecsSinceEpoch() < nowSecs)
                return line->name;
        }
    }
    return std::nullopt;
}

bool MyShoppingCartRules::limitWindowHolds(const MyShoppingCartModel &line, const QDateTime &now)
{
    // Whole days are compared, not moments: a window ending at 00:00 still holds for all of that
    // Beijing day, and one beginning at 18:00 already holds that morning.
    const QDate today = now.toTimeZone(cartRulesBeijing()).date();
    if (const auto begin = serverMoment(line.xg_begindate); begin && begin->toTimeZone(cartRulesBeijing()).date() > today)
        return false;
    if (const auto end = serverMoment(line.xg_enddate); end && end->toTimeZone(cartRulesBeijing()).date() < today)
        return false;
    return true;
}

std::optional<QString> MyShoppingCartRules::GetXGGood(const MyAllShopChatModelList &groups, const QDateTime &now,
                                                      const QuotaQuery &quota)
{
    for (const auto &group : groups) {
        for (const auto &line : group->ProductCartInfo) {
            // Tested before the query, so a line without a limit or outside its window costs no
            // request.
            if (!line->isXG() || !limitWindowHolds(*line, now))
                continue;
            // Only a count is an answer: a refusal or an error page is a failed request.
            static const QRegularExpression count(QStringLiteral("^\\s*[0-9]+\\s*$"));
            const auto answer = quota(*line);
            if (!answer || !count.match(*answer).hasMatch())
                return QStringLiteral("请求异常，请检查网络是否正常");
            const int bought = cartRulesInt(answer->trimmed());
            const int limit = cartRulesInt(line->xgnum);
            // Earlier purchases count towards the limit. With a limit of 5 and 3 already bought, 2
            // in the cart pass (5 < 5 is false) and 3 are refused (5 < 6).
            if (limit < cartRulesInt(line->number) + bought) {
                const QString limitText = QString::number(limit);
                // Both messages fill their places in a single arg call, so a "%2" inside a product
                // name is not taken for a placeholder.
                if (bought < 1)
                    return QStringLiteral("%1限购,购买数量超过了最大限购数量%2!").arg(line->name, limitText);
                return QStringLiteral("%1限购,已购数量%2,购买数量超过了最大限购数量%3!")
                    .arg(line->name, QString::number(bought), limitText);
            }
        }
    }
    return std::nullopt;
}

bool MyShoppingCartRules::isGoodsAddressTemplate(const QVariant &value)
{
    // The type is tested first because toString would also turn a number or another variant into
    // text.
    return value.typeId() == QMetaType::QString && Kit::WebAddress::isWebAddress(value.toString());
}
