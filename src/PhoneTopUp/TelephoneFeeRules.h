#pragma once

#include "Common/Community/ItemRouter.h"
#include "Common/Money.h"
#include "Plaza/PlayGroundRules.h"
#include "PhoneTopUp/Models/TelephoneFeeChargingModel.h"

#include <QString>
#include <QStringList>
#include <optional>

// The rules of the top-up page without its widgets: the face values of the grid, how typed and
// picked numbers are spaced, the number check, and which offer a face value stands for.
namespace TelephoneFeeRules {

// The eight face values of the grid, in grid order.
QStringList faceValues();

// One change of the number field before it is applied.
struct Typing
{
    QString text; // the field's text after the change
    bool completes = false; // editing ends and the number check runs
    bool clearsChoice = false; // the page returns to its no-number state
};
// `current` is the field's text, `from`/`length` the replaced range, `replacement` the typed or
// pasted text. Spaces follow the third and the eighth character of typed digits; a keystroke
// into a 12-character text completes the number, the page inserting it.
Typing type(const QString &current, int from, int length, const QString &replacement);

// The number without its display spaces.
QString digitsOf(const QString &fieldText);
// A mainland mobile number (second digit 3, 4, 5, 7 or 8); display spaces are ignored.
bool isMobilephone(const QString &fieldText);
// A contact's number as the field shows it: "+86" cut, "-" removed, and from 9 characters on a
// space after the third and the seventh character.
QString contactNumber(const QString &raw);

// The face value of a grid button's text ("100元" → 100.00): from its first digit on.
std::optional<Money> faceValueOf(const QString &label);
// The last offer whose face value equals `face`; none when no offer has it.
std::shared_ptr<TelephoneFeeChargingModel> offerFor(const TelephoneFeeChargingModelList &offers,
                                                    Money face);
// The offers of a reply's "Data": nothing when it is no list; elements that are no object are
// passed over.
TelephoneFeeChargingModelList offersFrom(const QVariant &data);
// "¥%.2f" of an amount the server sent; "¥0.00" for one that is no amount.
QString yuanText(const QVariant &amount);
// A reply is for the number still in the field only when the digits it was asked for are the
// field's digits.
bool replyStillCurrent(const QString &askedDigits, const QString &fieldText);

// The number check's answer opens the confirmation only for what was checked: the field still
// holds the checked digits and an offer of the checked face value is still chosen. An edit while
// the check was out would otherwise top up a number at another number's carrier and price.
bool checkStillCurrent(const QString &checkedDigits, const QString &fieldText,
                       const TelephoneFeeChargingModel *chosen, const TelephoneFeeChargingModel &checked);

// No reply, an empty one, or one that is no object (an unreadable result): the top-up pages
// leave such a reply alone.
bool unreadReply(const QVariant &reply);

// The confirmation page's dictionary once the number and face value passed the check: the
// number as shown (display spaces kept), the carrier and the chosen offer's amounts as exact
// two-decimal numbers. Nothing for a check without "productId" or a missing carrier: the
// confirmation needs every key.
std::optional<QVariantMap> confirmationDict(const QVariantMap &checkData, const QString &fieldText,
                                            const QString &carrier, const TelephoneFeeChargingModel &offer);

// Where a tapped top-up banner leads by its type: activities (7 to 11, request 112 for the
// banner id), share tasks (13), the cross-border shelf list (16) and brand goods lists (17 to
// 19, the banner id as brand); every other type, the plaza's 12, 14 and 15 included, nowhere.
PlayGroundRules::Route bannerRoute(int type);
// How an activity reached through a banner opens: goods after the goods-page address and the
// merchant gate, the one-yuan draw for activity 17.
ItemRouter::ActivityOptions bannerActivityOptions();

} // namespace TelephoneFeeRules
