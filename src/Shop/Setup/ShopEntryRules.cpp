/*
 * Turns two stored account values into the dashboard's tool list. Account::stored takes a snapshot
 * of the user defaults, entries chooses the tools from it, and rows dresses them with name, icon
 * and figure. A row carries its name and not its Entry, so entryNamed is the way back from a row
 * to its tool.
 */
#include "Shop/Setup/ShopEntryRules.h"

#include "Kit/UserDefaults.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"

namespace {

// Text that is no whole number gets a second try as a decimal: "4.0" fails the integer conversion
// and still yields 4, while "4.5" or a word yields nothing.
std::optional<qint64> storedNumber(const QString &key)
{
    const QVariant value = Kit::UserDefaults::standardUserDefaults().objectForKey(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (ok)
        return number;
    // A stored decimal still compares as the number it is.
    const double decimal = value.toDouble(&ok);
    if (ok && decimal == double(qint64(decimal)))
        return qint64(decimal);
    return std::nullopt;
}

bool isFullShop(const ShopEntryRules::Account &account)
{
    // An empty optional does not equal 0, so an account with no stored kind is not taken for kind
    // 0 and ends with goods and customer service.
    return account.sellerType == 0 || account.sellerType == 4;
}

} // namespace

ShopEntryRules::Account ShopEntryRules::Account::stored()
{
    return { storedNumber(QStringLiteral("seller_type")), storedNumber(QStringLiteral("is_pass")) };
}

bool ShopEntryRules::isUncertifiedMerchant(const Account &account)
{
    // Both values must be present: kind 1 without a stored "is_pass" does not match here.
    return account.sellerType == 1 && account.isPass == 0;
}

QList<ShopEntryRules::Entry> ShopEntryRules::entries(const Account &account)
{
    if (isFullShop(account))
        return { Entry::Goods, Entry::Orders, Entry::Customers, Entry::WeArms, Entry::Service,
                 Entry::Academy };
    if (isUncertifiedMerchant(account))
        return { Entry::Service };
    return { Entry::Goods, Entry::Service };
}

QString ShopEntryRules::name(Entry entry)
{
    switch (entry) {
    case Entry::Goods:
        return QStringLiteral("商品管理");
    case Entry::Orders:
        return QStringLiteral("订单管理");
    case Entry::Customers:
        return QStringLiteral("客户管理");
    case Entry::WeArms:
        return QStringLiteral("微武器");
    case Entry::Service:
        return QStringLiteral("联系客服");
    case Entry::Academy:
        return QStringLiteral("营销学院");
    }
    // The switch has no default and covers the whole enum; this is reached just for a value
    // outside it.
    return {};
}

std::optional<ShopEntryRules::Entry> ShopEntryRules::entryNamed(const QString &name)
{
    // A new Entry has to be added to this list too, or its row name finds nothing.
    for (Entry entry : { Entry::Goods, Entry::Orders, Entry::Customers, Entry::WeArms,
                         Entry::Service, Entry::Academy }) {
        // The qualified call is needed because the parameter hides the method of the same name.
        if (ShopEntryRules::name(entry) == name)
            return entry;
    }
    return std::nullopt;
}

ZJInfoList ShopEntryRules::rows(const QList<Entry> &entries, const ShopPreviewInfo &overview)
{
    ZJInfoList rows;
    for (Entry entry : entries) {
        auto row = std::make_shared<ZJInfo>();
        row->name = name(entry);
        // The last three tools have no figure, so their `des` stays as ZJInfo made it.
        switch (entry) {
        case Entry::Goods:
            row->imageName = QStringLiteral("xx_shop_sp");
            row->des = QStringLiteral("上架数量：%1").arg(overview.goodsnum);
            break;
        case Entry::Orders:
            row->imageName = QStringLiteral("xx_shop_dd");
            row->des = QStringLiteral("待发货：%1").arg(overview.SendgoodsOrder);
            break;
        case Entry::Customers:
            row->imageName = QStringLiteral("xx_mine_hb");
            row->des = QStringLiteral("客户总数：%1").arg(overview.clientnum);
            break;
        case Entry::WeArms:
            row->imageName = QStringLiteral("wwq_icon-1");
            break;
        case Entry::Service:
            row->imageName = QStringLiteral("message_icon_callcenter2");
            break;
        case Entry::Academy:
            row->imageName = QStringLiteral("message_icon_tvmschool");
            break;
        }
        rows.append(std::move(row));
    }
    return rows;
}
