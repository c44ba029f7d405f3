#pragma once

#include <QString>
#include <optional>

// What the payment web pages read from the addresses their web view loads. The pages hold no
// rule of their own: they hand each address to these functions.
namespace WebPayRules {

// Pay state of the card and partner pages: "3" left unfinished (the state at opening), "1" paid,
// "2" failed.
inline QString unfinishedState() { return QStringLiteral("3"); }
inline QString paidState() { return QStringLiteral("1"); }
inline QString failedState() { return QStringLiteral("2"); }

struct Outcome
{
    QString paystate;
    bool closes = false;
};

// A card or partner page finished loading `address`: the failure marker makes the state "2" and
// nothing else happens (the page stays, even on the back address); otherwise the success marker
// makes it "1" and the back address closes the page. An empty marker or back address never
// matches.
Outcome outcomeForAddress(const QString &paystate, const QString &address, const QString &urlBack,
                          const QString &urlSucc, const QString &urlFail);

// The partner page's action of a link: the text after the first "param_type=" (up to a second
// one); no value for a link without it, which loads as any other. A link with an action never
// loads.
std::optional<QString> linkAction(const QString &address);
inline QString copyAction() { return QStringLiteral("copy"); }
inline QString appAction() { return QStringLiteral("app"); }

// Whether the partner's application address may be handed to the system: web addresses only,
// as the address comes from the server.
bool isOpenablePartnerAddress(const QString &address);

// The installment page's result of a navigation: no value when the address holds no "respCode";
// otherwise 0 (paid) when the digits right after the first "respCode=" are exactly "0000", and 1
// (failed) for any other code, no digits or no "respCode=".
std::optional<int> installmentPayState(const QString &address);

// The installment payment page under the services base address, joined with one "/".
QString installmentPageAddress(const QString &servicesUrl, const QString &payOrderId);

// The card gateway's payment-error page: the setting's value, or the services host's
// "/pay/web/error" when the setting is empty.
QString cardPayErrorAddress(const QString &setting, const QString &servicesUrl);

} // namespace WebPayRules
