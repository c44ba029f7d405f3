#pragma once

#include "Cart/ShoppingCartInfo.h"
#include "Checkout/Models/SubProductInfo.h"
#include "Common/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// The rules of the older cart page: reading its reply into lines, the vendor sections, the
// section totals, what the quantity field accepts, the validation of a quantity and the checks
// before checkout. No widgets, so that every rule is reachable in a test.
class ShoppingCartRules
{
public:
    ShoppingCartRules() = delete;

    using Line = std::shared_ptr<ShoppingCartInfo>;
    using Lines = QList<Line>;
    // The count already bought within a line's limit, as the server's text; nothing when the
    // request failed.
    using QuotaQuery = std::function<std::optional<QString>(const ShoppingCartInfo &)>;

    // A line object of the cart reply; nothing when it is not an object or has no id. The limit
    // window's dates become "yyyy/MM/dd" Beijing days (empty when missing or unreadable).
    static std::optional<ShoppingCartInfo> lineFromJson(const QVariant &value);
    // The lines of the reply's "Data" (groups that are lists, in order); nothing when "Data" is
    // not a list. Each limited line asks `quota` for its count already bought (0 without one).
    static std::optional<Lines> linesFromData(const QVariant &data, const QuotaQuery &quota);

    // 0 without lines, 2 with lines of vendor groups 1 and 2, else 1.
    static int GetSection(const Lines &lines);
    static Lines GetVADProducts(const Lines &lines);
    static Lines GetOtherProducts(const Lines &lines);
    // The lines of a section: with two sections group 1 (section 0) or group 2 (section 1),
    // otherwise every line.
    static Lines GetGoodsArray(const Lines &lines, int section);

    // Quantity × unit price over the lines, exact; a price that is no amount counts as 0.
    static Money total(const Lines &lines);
    static int pieces(const Lines &lines);

    enum class Typing { Accept, Refuse, NotANumber };
    // An edit of the quantity field: `current` before, replacing `length` characters at
    // `location` with `inserted`.
    static Typing shouldChange(const QString &current, int location, int length, const QString &inserted);

    struct Validated
    {
        QString text; // what the field shows
        QStringList toasts; // in the order shown
    };
    // A quantity text checked in order: blank or 0 → 1; 999 at most; the stock (a refused
    // quantity goes back to the last typed entry of `history`, whose last entry is dropped, or
    // to 1); the purchase limit with what was bought, never below 1.
    static Validated validate(const QString &text, QStringList &history, const ShoppingCartInfo &line);

    // The name of the first special-price or promotion line whose end lies before now; a missing
    // or unreadable end is open.
    static std::optional<QString> GetExpriedGood(const Lines &lines, const QDateTime &now);
    // Whether a limited line's window holds the Beijing day of now (a missing side is open).
    static bool limitWindowHolds(const ShoppingCartInfo &line, const QDateTime &now);
    // The refusal of the first limited line inside its window whose quantity and count bought
    // exceed its limit, or of the first count that could not be had.
    static std::optional<QString> GetXGGood(const Lines &lines, const QDateTime &now, const QuotaQuery &quota);

    // The older cart and its order confirmation read a reply as a success when its "Message" is
    // "成功"; otherwise they show that message, or the network notice when there is none.
    static bool succeeded(const QVariant &reply);
    static QString failureText(const QVariant &reply);

    // The order lines of a section's cart lines.
    static QList<SubProductInfo> orderLines(const Lines &lines);
    // The delivery mode handed to the order confirmation: the last line's vendor group.
    static int distributionMode(const Lines &lines);
};
