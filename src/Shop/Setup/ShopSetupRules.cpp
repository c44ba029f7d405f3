/*
 * Holds the decisions, request values and layout sums of the shop settings pages as plain
 * functions without state of their own. Price, strategy and notice saves share one base map and
 * are judged by isSavedReply, while logo and sign uploads build their own maps and are judged by
 * isUploaded. The notice functions all measure in UTF-16 units against noticeLimit, so the edit
 * check, the cut and the counter agree.
 */
#include "Shop/Setup/ShopSetupRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"

namespace ShopSetupRules {

namespace {

// Base of the price, strategy and notice requests; each adds its own keys to it.
QVariantMap setSellerParams(const QVariant &sellerId)
{
    return { { QStringLiteral("goodAction"), QStringLiteral("set_seller") },
             { QStringLiteral("seller_id"), sellerId } };
}

// How many leading units of `text` fit in `room` without cutting a surrogate pair in two.
int fittingUnits(const QString &text, int room)
{
    // Room is negative when the text outside the replaced range is already over the limit.
    if (room <= 0)
        return 0;
    // Also keeps the index `room - 1` below within the text.
    if (room >= text.size())
        return int(text.size());
    // The unit before the cut opens a pair whose second half would be lost: leave both out.
    return text.at(room - 1).isHighSurrogate() ? room - 1 : room;
}

} // namespace

bool hasPricingSection(const QVariant &sellerType, const QVariant &isPass)
{
    // An unset value converts to 0, so kind 1 without a certification marker has no pricing
    // section. ShopEntryRules treats that case differently: there a missing marker is not 0.
    return !(sellerType.toInt() == 1 && isPass.toInt() == 0);
}

ProfitKind drawnKind(int profitType)
{
    // Every value but 1 draws as a percentage, 0 included.
    return profitType == 1 ? ProfitKind::Amount : ProfitKind::Percent;
}

QString profitText(double profitValue)
{
    // Through fen, so that a stored 12.345 shows as the two decimals the server keeps.
    const auto money = Money::fromDouble(profitValue);
    return money ? money->toString(2) : QString();
}

double priceRowHeight(int isDefault)
{
    return isDefault == 1 ? 130 : 50;
}

// The first failed check sets `refusal` and returns with `params` still empty. The checks on kind
// and value run even when the switch is off, so switching off also needs a complete choice.
SaveCheck checkPriceSave(const PriceChoice &choice, const QVariant &sellerId)
{
    SaveCheck check;
    if (choice.checked == ProfitKind::None) {
        check.refusal = QStringLiteral("请选择售价默认建议价类型");
        return check;
    }
    if (choice.checked == ProfitKind::Amount && ShareMethod::isEmpty(choice.amountText)) {
        check.refusal = QStringLiteral("请填写利润固定值");
        return check;
    }
    if (choice.checked == ProfitKind::Percent) {
        if (ShareMethod::isEmpty(choice.percentText)) {
            check.refusal = QStringLiteral("请填写利润固定百分比");
            return check;
        }
        // Compared in hundredths, as the field allows two decimals.
        const auto percent = Money::fromText(choice.percentText.trimmed());
        // The limit is 10000 hundredths: "100" gives 10000 and passes, "100.01" gives 10001 and is
        // refused. Text that Money cannot read gets the same refusal.
        if (!percent || percent->fen() > 100 * 100) {
            check.refusal = QStringLiteral("利润百分比不得超过100%");
            return check;
        }
    }
    check.params = setSellerParams(sellerId);
    // Switched off, the request carries no profit type or value.
    if (!choice.switchOn) {
        check.params.insert(QStringLiteral("is_default"), 0);
        return check;
    }
    const bool amount = choice.checked == ProfitKind::Amount;
    check.params.insert(QStringLiteral("is_default"), 1);
    check.params.insert(QStringLiteral("profit_type"), amount ? 1 : 2);
    // Goes out as typed; trimming served just the comparison above.
    check.params.insert(QStringLiteral("profit_value"), amount ? choice.amountText : choice.percentText);
    return check;
}

QVariantMap strategyParams(int strategy, const QVariant &sellerId)
{
    QVariantMap params = setSellerParams(sellerId);
    params.insert(QStringLiteral("pricing_strategy"), QString::number(strategy));
    return params;
}

QVariantMap noticeParams(const QString &notice, const QVariant &sellerId)
{
    QVariantMap params = setSellerParams(sellerId);
    params.insert(QStringLiteral("announcement"), notice);
    return params;
}

bool isSavedReply(const QVariant &reply)
{
    // Compared as text, so a numeric 0 does not count as "0000". A reply that is no map gives an
    // empty code and counts as not saved.
    return reply.toMap().value(QStringLiteral("Code")).toString() == u"0000";
}

std::optional<QString> saveReplyText(const QVariant &reply, bool networkError)
{
    if (isSavedReply(reply))
        return QStringLiteral("修改成功");
    const QVariantMap map = reply.toMap();
    // A reply with content is judged before `networkError`, so the server's own message wins when
    // both are present.
    if (!map.isEmpty()) {
        const QString message = map.value(QStringLiteral("Message")).toString().trimmed();
        return message.isEmpty() ? QStringLiteral("修改失败") : message;
    }
    // The service client has said "网络异常" itself when it could not connect.
    if (networkError)
        return std::nullopt;
    return QStringLiteral("修改失败");
}

NoticeEdit noticeEdit(const QString &text, int location, int length, const QString &replacement)
{
    NoticeEdit edit;
    // Just a lone line break ends editing; a longer paste containing one goes on to the length
    // check.
    if (replacement == u"\n") {
        edit.endEditing = true;
        return edit;
    }
    // What remains once the selection is gone: with 50 units and 3 of them selected, 47 stay, so 3
    // new ones are still accepted.
    const int outside = int(text.size()) - length;
    if (outside + replacement.size() <= noticeLimit) {
        edit.accept = true;
        return edit;
    }
    // The position does not affect the count. With 49 units outside, an emoji of two units has
    // room for one; fittingUnits returns 0 rather than split it, and the insertion stays empty.
    Q_UNUSED(location)
    edit.insertion = replacement.left(fittingUnits(replacement, noticeLimit - outside));
    return edit;
}

QString cutNotice(const QString &text)
{
    return text.left(fittingUnits(text, noticeLimit));
}

QString noticeCounter(const QString &text)
{
    // Counts UTF-16 units like the limit, so an emoji outside the basic plane adds two.
    return QStringLiteral("%1/%2").arg(text.size()).arg(noticeLimit);
}

QStringList strategyTexts()
{
    return { QStringLiteral("售价默认系统建议价"), QStringLiteral("上架商品利润保持不变"),
             QStringLiteral("上架商品售价保持不变") };
}

bool isStrategy(int value)
{
    // The range follows the list, now 0 to 2; a text added there is accepted here as well.
    return value >= 0 && value < strategyTexts().size();
}

QString paperName(const QString &address)
{
    // Keeps the marker and what follows it: "a/shop_topback3.png" gives "shop_topback3.png". An
    // address without the marker gives an empty name.
    const qsizetype at = address.indexOf(QLatin1String("shop_topback"));
    return at < 0 ? QString() : address.mid(at);
}

int markedTile(const QVariant &storedIndex, int tileCount)
{
    bool ok = false;
    const int index = storedIndex.toInt(&ok);
    // An unset, unreadable or out-of-range index marks no tile: with 4 tiles, 3 is the last that
    // counts.
    return ok && storedIndex.isValid() && index >= 0 && index < tileCount ? index : -1;
}

int tileToApply(int chosen, int tileCount)
{
    // Without a valid choice the first tile is applied; -1 is left for an empty list.
    if (chosen >= 0 && chosen < tileCount)
        return chosen;
    return tileCount > 0 ? 0 : -1;
}

QStringList presetAddresses(const QVariant &data)
{
    QStringList addresses;
    // Any other type, such as a failure object or null, gives no tiles.
    if (data.typeId() != QMetaType::QVariantList && data.typeId() != QMetaType::QStringList)
        return addresses;
    for (const QVariant &item : data.toList()) {
        // A broken entry still takes its place, so that the stored index keeps its tile.
        addresses.append(item.typeId() == QMetaType::QString ? item.toString() : QString());
    }
    return addresses;
}

QRectF tileFrame(int index, double width)
{
    // Two tiles and the 5 points between them, centred.
    const double tileWidth = width / 2 - 5;
    // At width 320 the tiles are 155 wide and start at 2.5 and 162.5, leaving 2.5 on the right.
    // Index 3 is in the second row, at y 45 + 85 = 130.
    const double left = (width - 2 * tileWidth - 5) / 2;
    const double x = index % 2 == 0 ? left : left + tileWidth + 5;
    const double y = 40 + 5 + (index / 2) * 85;
    return QRectF(x, y, tileWidth, 80);
}

double buttonsTop(int tileCount)
{
    // Rounded up, so an odd last tile gets a row: 3 tiles make 2 rows and the buttons start at 45
    // + 170 + 10 = 225.
    const int rows = (tileCount + 1) / 2;
    return 40 + 5 + rows * 85 + 10;
}

double contentHeight(int tileCount)
{
    // Built on buttonsTop so that both move together: 3 tiles give 225 + 80 = 305.
    return buttonsTop(tileCount) + 40 + 40;
}

QString brandLabel(const QString &editionName)
{
    return editionName.isEmpty() ? QString() : QStringLiteral("分享时显示") + editionName;
}

// The logo data is filled and both paper fields are sent empty; signUploadParams fills the paper
// side instead.
QVariantMap logoUploadParams(const QString &base64, const QVariant &sellerId)
{
    return { { QStringLiteral("logoname"), QStringLiteral("logo.png") },
             { QStringLiteral("seller_id"), sellerId },
             { QStringLiteral("logodata"), base64 },
             { QStringLiteral("papername"), QString() },
             { QStringLiteral("paperdata"), QString() } };
}

QVariantMap signUploadParams(const QString &base64, const QVariant &sellerId)
{
    return { { QStringLiteral("papername"), QStringLiteral("paper.png") },
             { QStringLiteral("seller_id"), sellerId },
             { QStringLiteral("paperdata"), base64 },
             { QStringLiteral("logodata"), QString() } };
}

bool isUploaded(const QVariant &reply)
{
    // Judged by the exact Message text, unlike the saves above, which go by Code.
    return !ShareMethod::isEmpty(reply)
        && reply.toMap().value(QStringLiteral("Message")).toString() == u"成功";
}

} // namespace ShopSetupRules
