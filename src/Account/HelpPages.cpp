/*
 * Supplies the fixed texts and web paths of the help and agreement lists and the values of the
 * about page. Titles and paths are separate lists joined by index, so an entry added, removed or
 * moved in one must change in its partner too. Just the about values and the version depend on the
 * running program, through Kit::Bundle.
 */
#include "Account/HelpPages.h"

#include "Kit/Bundle.h"

QStringList HelpPages::helpTitles()
{
    return { QStringLiteral("如何向小店添加商品"), QStringLiteral("如何对商品进行批量管理"),
             QStringLiteral("如何美观我的小店"),   QStringLiteral("如何推广小店"),
             QStringLiteral("如何管理订单"),       QStringLiteral("如何提现") };
}

// The part after "#" is a route inside a single page, so the "type" query has to stay in front of
// it.
QStringList HelpPages::helpPaths()
{
    return { QStringLiteral("/user_help.html?type=b2b#/helpAddProduct"),
             QStringLiteral("/user_help.html?type=b2b#/helpMultiManage"),
             QStringLiteral("/user_help.html?type=b2b#/helpBeautifyShop"),
             QStringLiteral("/user_help.html?type=b2b#/helpPromoteShop"),
             QStringLiteral("/user_help.html?type=b2b#/helpManageOrder"),
             QStringLiteral("/user_help.html?type=b2b#/helpWithdrawDeposit") };
}

QStringList HelpPages::agreementSuffixes()
{
    return { QStringLiteral("使用协议"),           QStringLiteral("服务协议"),
             QStringLiteral("商城售后政策"),       QStringLiteral("商城承诺"),
             QStringLiteral("商城签收与发货规范"), QStringLiteral("商城交易条款") };
}

QStringList HelpPages::agreementPaths()
{
    return { QStringLiteral("/agreement.html?type=b2b#/use"),
             QStringLiteral("/agreement.html?type=b2b#/service"),
             QStringLiteral("/agreement.html?type=b2b#/after_sale"),
             QStringLiteral("/agreement.html?type=b2b#/commitmen"),
             QStringLiteral("/agreement.html?type=b2b#/delivery"),
             QStringLiteral("/agreement.html?type=b2b#/trade") };
}

// Keeps the order of agreementSuffixes, so index i also fits agreementPaths. With "ABC" the first
// title is "ABC使用协议"; an empty name leaves the bare suffixes.
QStringList HelpPages::agreementTitles(const QString &editionName)
{
    QStringList titles;
    for (const QString &suffix : agreementSuffixes())
        titles.append(editionName + suffix);
    return titles;
}

HelpPages::AboutEdition HelpPages::aboutEdition()
{
    // The cases name each edition without a default, so a compiler with switch warnings enabled
    // points out an edition added later but not handled here.
    switch (Kit::Bundle::edition()) {
    case Kit::Bundle::Edition::Tovima:
        return { QStringLiteral("关于Tovima"), QStringLiteral("Tovima"),
                 QStringLiteral("TVM_app_icon_48") };
    case Kit::Bundle::Edition::Lunebra:
        return { QStringLiteral("关于Lunebra"), QStringLiteral("Lunebra"),
                 QStringLiteral("LNB80") };
    case Kit::Bundle::Edition::Q7R2:
        return { QStringLiteral("关于Q7R2"), QStringLiteral("Q7R2"), QStringLiteral("Q7R280") };
    case Kit::Bundle::Edition::Velhar:
        return { QStringLiteral("关于Velhar"), QStringLiteral("Velhar"),
                 QStringLiteral("velhar80") };
    // Leaves the switch for the empty AboutEdition below, so callers get empty strings rather than
    // another edition's values.
    case Kit::Bundle::Edition::None:
        break;
    }
    return {};
}

QString HelpPages::versionText()
{
    return Kit::Bundle::shortVersion();
}
