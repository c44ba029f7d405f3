/*
 * Builds the rows of the personal page for a seller type and answers table-style questions about
 * them. Type 0 stores its sections as they are shown, while types 1, 3 and 4 store one flat list
 * that the accessors cut into three sections. The row accessors share the same range check, so
 * sectioning must change in the counting methods and rowAt together. Row titles double as keys for
 * the handler lookup.
 */
#include "Account/MineRowModel.h"

#include "Account/CertificationStatus.h"
#include "Account/MineAmountText.h"

#include <QHash>

namespace {

std::shared_ptr<ZJInfo> row(const QString &name, const QString &image,
                            const QString &des = QString())
{
    auto info = std::make_shared<ZJInfo>();
    info->name = name;
    info->imageName = image;
    info->des = des;
    return info;
}

} // namespace

MineRowModel MineRowModel::build(int sellerType, const QVariant &canTotalAmount,
                                 const std::shared_ptr<ShopInfoModel> &certification)
{
    MineRowModel m;
    m.sellerType = sellerType;
    const QString deposit = MineAmountText::yuan(canTotalAmount) + QStringLiteral("可提现");
    // A lambda makes a fresh row per use, because the rows are shared pointers and the detail text
    // depends on the amount passed in. An amount of 12.5 yields "￥12.50可提现".
    auto withdraw
        = [&] { return row(QStringLiteral("提现"), QStringLiteral("ico-monet out"), deposit); };
    auto settings = [] { return row(QStringLiteral("系统设置"), QStringLiteral("ico-system")); };
    switch (sellerType) {
    case 0:
        m.sections = {
            { row(QStringLiteral("我的小店"), QStringLiteral("ico_mystore")),
              row(QStringLiteral("订单管理"), QStringLiteral("ico_order")),
              row(QStringLiteral("购物车"), QStringLiteral("ico_cart")),
              row(QStringLiteral("消息通知"), QStringLiteral("ico_massage")),
              row(QStringLiteral("联系客服"), QStringLiteral("message_icon_callcenter2")) },
            { row(QStringLiteral("推荐好友 拿私房钱"), QStringLiteral("ico-share"),
                  QStringLiteral("根本停不下来")),
              row(QStringLiteral("我的伙伴"), QStringLiteral("ico-friend"),
                  QStringLiteral("一起赚")) },
            { withdraw(), row(QStringLiteral("我的奖品"), QStringLiteral("ico_my-prize")) },
            { settings() },
        };
        break;
    // From here on the order inside the flat list matters: the first entry becomes section 0, the
    // last becomes section 2, and everything between them lands in section 1.
    case 1:
        m.sections = { {
            row(QStringLiteral("商户认证"), QStringLiteral("ico-shanghuRZ"),
                CertificationStatus::text(certification).value_or(QString())),
            row(QStringLiteral("联系推广"), QStringLiteral("ico_contact")),
            row(QStringLiteral("联系客服"), QStringLiteral("ico_Customer-Service")),
            withdraw(),
            settings(),
        } };
        break;
    case 3:
        m.sections = { {
            row(QStringLiteral("我的提成"), QStringLiteral("ico-cut")),
            row(QStringLiteral("我的商户"), QStringLiteral("ico-shop")),
            row(QStringLiteral("邀请商户"), QStringLiteral("ico-invite")),
            withdraw(),
            settings(),
        } };
        break;
    case 4:
        m.sections = { {
            row(QStringLiteral("推荐好友 拿私房钱"), QStringLiteral("ico-share"),
                QStringLiteral("根本停不下来")),
            row(QStringLiteral("摇一摇"), QStringLiteral("ico-shake"),
                QStringLiteral("你敢摇!我敢送!")),
            row(QStringLiteral("我的伙伴"), QStringLiteral("ico-friend"), QStringLiteral("一起赚")),
            withdraw(),
            row(QStringLiteral("我的奖品"), QStringLiteral("ico_my-prize")),
            settings(),
        } };
        break;
    // Other types, such as 2, keep an empty section list, which isEmpty reports and which makes
    // the counting methods return 0.
    default:
        break;
    }
    return m;
}

bool MineRowModel::isEmpty() const
{
    return sections.isEmpty();
}

int MineRowModel::numberOfSections() const
{
    if (isEmpty())
        return 0;
    return sellerType == 0 ? int(sections.size()) : 3;
}

int MineRowModel::numberOfRowsInSection(int section) const
{
    // This check comes before the reads below, so an empty model never reaches sections.first().
    if (section < 0 || section >= numberOfSections())
        return 0;
    if (sellerType == 0)
        return int(sections.at(section).size());
    const int all = int(sections.first().size());
    // The middle section leaves out the first and last rows. Type 4 has six rows, so its sections
    // hold 1, 4 and 1; types 1 and 3 have five rows and give 1, 3 and 1.
    return section == 1 ? qMax(0, all - 2) : 1;
}

std::shared_ptr<ZJInfo> MineRowModel::rowAt(int section, int row) const
{
    if (row < 0 || row >= numberOfRowsInSection(section))
        return nullptr;
    if (sellerType == 0)
        return sections.at(section).at(row);
    const ZJInfoList &all = sections.first();
    switch (section) {
    case 0:
        return all.first();
    case 1:
        // Skips the row that section 0 already shows: row 0 of the middle section is entry 1 of
        // the flat list.
        return all.at(row + 1);
    default:
        return all.last();
    }
}

QString MineRowModel::reuseIdentifier(int section) const
{
    if (sellerType == 0 || section == 0)
        return QStringLiteral("MineView");
    return section == 1 ? QStringLiteral("MineView2") : QStringLiteral("MineView1");
}

QString MineRowModel::handlerFor(const QString &title)
{
    // Built once, on the first call. The keys must match the titles in build character for
    // character, including the space in "推荐好友 拿私房钱"; a changed title would otherwise look up an
    // empty handler name.
    static const QHash<QString, QString> handlers = {
        { QStringLiteral("我的小店"), QStringLiteral("MyShop") },
        { QStringLiteral("订单管理"), QStringLiteral("Order") },
        { QStringLiteral("购物车"), QStringLiteral("GoGouWuChe") },
        { QStringLiteral("消息通知"), QStringLiteral("GoMessage") },
        { QStringLiteral("联系客服"), QStringLiteral("ContactServices") },
        { QStringLiteral("推荐好友 拿私房钱"), QStringLiteral("TalkToFriends") },
        { QStringLiteral("我的伙伴"), QStringLiteral("MyPriends") },
        { QStringLiteral("提现"), QStringLiteral("Deposit") },
        { QStringLiteral("我的奖品"), QStringLiteral("MyPrize") },
        { QStringLiteral("系统设置"), QStringLiteral("Setting") },
        { QStringLiteral("商户认证"), QStringLiteral("ShopRenZhen") },
        { QStringLiteral("联系推广"), QStringLiteral("ContactPromotion") },
        { QStringLiteral("我的提成"), QStringLiteral("MyEarnFormShop") },
        { QStringLiteral("我的商户"), QStringLiteral("MyShops") },
        { QStringLiteral("邀请商户"), QStringLiteral("VisitShops") },
        { QStringLiteral("摇一摇"), QStringLiteral("ShakeView") },
    };
    return handlers.value(title);
}
