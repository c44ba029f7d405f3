#pragma once

#include "Checkout/Models/MyAllShopChatModel.h"
#include "Common/Money.h"

#include <QDateTime>
#include <QJsonArray>
#include <QString>
#include <functional>
#include <optional>

// The rules of a cart line row: what the quantity field accepts, the stepper's bounds and what
// ending the typing makes of the text. No widgets, so that every rule is reachable in a test.
class MyShoppingCellRules
{
public:
    MyShoppingCellRules() = delete;

    // Vets an edit of the quantity field: `current` the text before, replacing `length`
    // characters at `location` with `inserted`.
    static bool shouldChange(const QString &current, int location, int length, const QString &inserted);
    // "+": the new quantity, or nothing when the field's quantity is negative or already at the
    // line's purchase limit.
    static std::optional<int> added(const QString &fieldText, const MyShoppingCartModel &line);
    // "-": the new quantity, or nothing below 2.
    static std::optional<int> subtracted(const QString &fieldText);

    struct EndOfTyping
    {
        QString fieldText; // what the field shows afterwards
        bool overLimit = false; // "超出限购数量" is shown
        int reported = 0; // the quantity reported to the page
    };
    // Ending the typing: blank becomes 1, above the purchase limit becomes the limit.
    static EndOfTyping endOfTyping(const QString &fieldText, const MyShoppingCartModel &line);

    // The JSON list a text holds; nothing when it is missing, not JSON or not a list.
    static std::optional<QJsonArray> jiexiFromJsonString(const QString &text);
    // The spec text of a line: every element's "value" (a number as its decimal text, a null
    // as nothing) followed by `separator`, a blank on the cart row, ";" in the confirmation's
    // goods list and "，" on its goods row. Empty when the text is not a JSON list.
    static QString specText(const QString &specArray, QStringView separator = u" ");
    // "￥12.50" of the line's unit price.
    static QString priceText(const MyShoppingCartModel &line);
};

// The rules of the cart page and its checkout over the shop groups: selection, totals, the
// mapping of the cart reply, and the checks before the order confirmation.
class MyShoppingCartRules
{
public:
    MyShoppingCartRules() = delete;

    // The shop groups of a cart reply's "Data"; nothing when it is not a list. Lines without an
    // id or a price are left out (they can neither be changed nor bought), and so are groups
    // left without lines.
    static std::optional<MyAllShopChatModelList> groupsFromReply(const QVariant &data);

    static void selectAll(const MyAllShopChatModelList &groups, bool selected);
    // Every line of every group of the shop (groups of one vendor together).
    static void selectShop(const MyAllShopChatModelList &groups, const QVariant &vendorId, bool selected);
    // Whether every line of the group is selected (true for a group without lines).
    static bool groupSelected(const MyAllShopChatModel &group);
    // Whether no line of any group is unselected; nothing without groups.
    static std::optional<bool> allSelected(const MyAllShopChatModelList &groups);

    struct Totals
    {
        int count = 0;
        Money amount;
    };
    // Over the selected lines: the pieces and the exact amount (postage not included).
    static Totals totals(const MyAllShopChatModelList &groups);

    // The ids of the selected lines, group by group.
    static QVariantList selectedIds(const MyAllShopChatModelList &groups);
    // Removes the lines of those ids, and groups left without lines.
    static void removeLines(MyAllShopChatModelList &groups, const QVariantList &ids);

    // New groups holding the selected lines of each cart group (the same line records) and that
    // group's postage record; groups without a selected line are left out.
    static MyAllShopChatModelList checkoutGroups(const MyAllShopChatModelList &cart);

    // A server date in either form (milliseconds between parentheses, or "yyyy-MM-dd HH:mm:ss"
    // in Beijing time); nothing when missing or unreadable.
    static std::optional<QDateTime> serverMoment(const QString &text);
    // The name of the first special-price or promotion line whose window has ended before now.
    static std::optional<QString> GetExpriedGood(const MyAllShopChatModelList &groups, const QDateTime &now);
    // Whether a limited line's window holds the Beijing day of now (a missing side is open).
    static bool limitWindowHolds(const MyShoppingCartModel &line, const QDateTime &now);
    // The count of pieces already bought, as the server's text, or nothing when the request failed.
    using QuotaQuery = std::function<std::optional<QString>(const MyShoppingCartModel &)>;
    // The refusal of the first limited line (inside its window) that would exceed its limit, or
    // of the first failed count (no answer, or an answer that is not a count); nothing when
    // every line passes.
    static std::optional<QString> GetXGGood(const MyAllShopChatModelList &groups, const QDateTime &now,
                                            const QuotaQuery &quota);

    // Whether the answer to the goods-page address request ("produbasecturl") is an address
    // template: a text that reads as an http or https address. A reply that is not one (a
    // failed exchange's stand-in, a text that is no address) opens nothing.
    static bool isGoodsAddressTemplate(const QVariant &value);
};
