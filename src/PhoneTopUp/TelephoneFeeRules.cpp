/*
 * Stateless helpers behind a phone top-up page: the caller passes in the field's text, the offers
 * and the replies on each call. Numbers carry display spaces in the field and are stripped by
 * digitsOf before they are matched or compared. Amounts are compared as Money; one that can't be
 * read matches no offer, yet shows and is handed on as zero. Once a number check is answered,
 * checkStillCurrent tells whether the answer still fits the field and the choice, and
 * confirmationDict packs the values for the confirmation.
 */
#include "PhoneTopUp/TelephoneFeeRules.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"

#include <QRegularExpression>

namespace TelephoneFeeRules {

QStringList faceValues()
{
    return { QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50"),
             QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("500") };
}

Typing type(const QString &current, int from, int length, const QString &replacement)
{
    Typing result;
    QString text = current;
    if (!replacement.isEmpty()) {
        // Typing "1" after "138" first makes the text "138 " and moves the insertion point to 4,
        // which gives "138 1"; "138 1234" gets its second space the same way. Deletions have an
        // empty replacement and skip this, or they would add a space while shortening the text.
        if (text.size() == 3)
            text += QLatin1Char(' ');
        if (text.size() == 8)
            text += QLatin1Char(' ');
        // Setting the text moves the caret to its end: the keystroke lands after the space.
        if (text.size() != current.size())
            from = int(text.size()), length = 0;
        // Twelve characters are a spaced number lacking its last digit, such as "138 1234 567".
        // The replaced range plays no part here, and clearsChoice stays false.
        if (text.size() == 12) {
            // The completing keystroke: the page appends it and checks the number.
            result.text = text + replacement;
            result.completes = true;
            return result;
        }
    }
    // Set for deletions as well as insertions, up to the 13 characters of a full number such as
    // "138 1234 5678".
    result.clearsChoice = current.size() <= 13;
    // The start is clamped first because the longest allowed length is counted from it; a range
    // beyond the text then shrinks to what exists.
    from = std::clamp(from, 0, int(text.size()));
    length = std::clamp(length, 0, int(text.size()) - from);
    result.text = text.replace(from, length, replacement);
    return result;
}

QString digitsOf(const QString &fieldText)
{
    QString digits = fieldText;
    return digits.remove(QLatin1Char(' '));
}

bool isMobilephone(const QString &fieldText)
{
    // The bracket class also lets "|" through, as the server's own check does.
    static const QRegularExpression mobile(QStringLiteral("^1[3|4|5|7|8][0-9]\\d{8}$"));
    return mobile.match(digitsOf(fieldText)).hasMatch();
}

QString contactNumber(const QString &raw)
{
    QString number = raw;
    if (number.contains(QLatin1String("+86")))
        // The address book writes "+86 138…": the space after the country code goes with it.
        number = number.mid(3).trimmed();
    // Dashes go before the spaces are inserted, since the positions count digits: "138-1234-5678"
    // becomes "13812345678", then "138 12345678", then "138 1234 5678". A short number such as
    // "10086" stays unspaced.
    number.remove(QLatin1Char('-'));
    if (number.size() >= 9) {
        number.insert(3, QLatin1Char(' '));
        number.insert(8, QLatin1Char(' '));
    }
    return number;
}

std::optional<Money> faceValueOf(const QString &label)
{
    static const QRegularExpression number(QStringLiteral("\\d+(\\.\\d+)?"));
    const auto match = number.match(label);
    if (!match.hasMatch())
        return std::nullopt;
    return Money::fromText(match.captured());
}

std::shared_ptr<TelephoneFeeChargingModel> offerFor(const TelephoneFeeChargingModelList &offers, Money face)
{
    // Searching from the back makes the later of two offers with the same face value win. Null
    // entries are skipped, and an unreadable amount equals no face value.
    for (auto it = offers.crbegin(); it != offers.crend(); ++it) {
        if (*it && Money::fromVariant((*it)->total_amount) == face)
            return *it;
    }
    return nullptr;
}

TelephoneFeeChargingModelList offersFrom(const QVariant &data)
{
    TelephoneFeeChargingModelList offers;
    const auto elements = Kit::RecordMapping::elements(data);
    if (!elements)
        return offers;
    // The server's order is kept, because offerFor depends on it when face values repeat.
    for (const QVariant &element : *elements) {
        if (auto offer = Kit::mapRecord<TelephoneFeeChargingModel>(element))
            offers.append(offer);
    }
    return offers;
}

QString yuanText(const QVariant &amount)
{
    return QStringLiteral("¥") + Money::fromVariant(amount).value_or(Money()).toString();
}

bool unreadReply(const QVariant &reply)
{
    // An invalid variant is not a map either, so a missing reply already counts as unread at the
    // type test.
    return reply.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(reply);
}

bool replyStillCurrent(const QString &askedDigits, const QString &fieldText)
{
    return askedDigits == digitsOf(fieldText);
}

bool checkStillCurrent(const QString &checkedDigits, const QString &fieldText,
                       const TelephoneFeeChargingModel *chosen, const TelephoneFeeChargingModel &checked)
{
    // The null test comes first because the chosen offer is dereferenced below.
    if (!chosen || !replyStillCurrent(checkedDigits, fieldText))
        return false;
    const std::optional<Money> face = Money::fromVariant(chosen->total_amount);
    // The face must hold a value before the comparison: two empty optionals compare equal, so two
    // unreadable amounts would otherwise pass as the same offer. Comparing values rather than
    // pointers lets a reloaded offer of the same face value still match.
    return face && face == Money::fromVariant(checked.total_amount);
}

std::optional<QVariantMap> confirmationDict(const QVariantMap &checkData, const QString &fieldText,
                                            const QString &carrier, const TelephoneFeeChargingModel &offer)
{
    const QVariant productId = checkData.value(QStringLiteral("productId"));
    // The text test also turns away an id that has no text form, such as a list or a map. A
    // numeric id passes and goes into the dictionary in its original type.
    if (!productId.isValid() || productId.isNull() || productId.toString().isEmpty() || carrier.isEmpty())
        return std::nullopt;
    const auto amount = [](const QVariant &value) {
        return Money::fromVariant(value).value_or(Money()).toDouble();
    };
    return QVariantMap { { QStringLiteral("product_Id"), productId },
                         { QStringLiteral("phoneNum"), fieldText },
                         { QStringLiteral("affiliation"), carrier },
                         { QStringLiteral("phoneFeeMoney"), amount(offer.total_amount) },
                         { QStringLiteral("phonePayMoney"), amount(offer.real_amount) },
                         { QStringLiteral("maxCaseDoughMoney"), amount(offer.max_virtual_amount) },
                         { QStringLiteral("maxGoldTicketMoney"), amount(offer.max_goldstamp_amount) } };
}

PlayGroundRules::Route bannerRoute(int type)
{
    using Route = PlayGroundRules::Route;
    const Route route = PlayGroundRules::route(type);
    // Only the listed routes pass through; any further route the plaza rules return ends as
    // Nothing until it is added here.
    switch (route) {
    case Route::Activity:
    case Route::ShareTasks:
    case Route::CrossBorder:
    case Route::GoodsList:
        return route;
    default:
        return Route::Nothing;
    }
}

ItemRouter::ActivityOptions bannerActivityOptions()
{
    ItemRouter::ActivityOptions options;
    options.goodsAfterAddress = true;
    options.oneIndianaPid = 17;
    return options;
}

} // namespace TelephoneFeeRules
