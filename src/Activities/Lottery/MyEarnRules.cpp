/*
 * Turns the raw fields of a won prize into what a row shows, and tab or swipe input into the
 * values the list works with. The functions keep no state, so a result depends on the arguments
 * alone. cellLook draws on amountText, and both read the prize's loosely typed kind through the
 * same number parser, so they agree on what counts as goods.
 */
#include "Activities/Lottery/MyEarnRules.h"

#include "Activities/Lottery/Models/MyPrizeModel.h"
#include "Common/Money.h"
#include "Kit/View.h"

#include <QDateTime>
#include <QLocale>

namespace {

// Goes through text, so 3, "3" and " 3 " give the same 3. Text that is no integer is read as a
// double and cut towards zero: "2.9" gives 2. Null, blank or other text gives nullopt, which
// matches no kind or state.
std::optional<qint64> myEarnWholeNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 whole = value.toString().trimmed().toLongLong(&ok);
    if (ok)
        return whole;
    const double number = value.toString().trimmed().toDouble(&ok);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; the
    // bounds keep the cast to qint64 defined.
    if (!ok || !(number > -1e15 && number < 1e15))
        return std::nullopt;
    return qint64(number);
}

} // namespace

namespace MyEarnRules {

QString amountText(const QVariant &type, const QVariant &value)
{
    const auto kind = myEarnWholeNumber(type);
    if (kind == 1) {
        const auto quantity = myEarnWholeNumber(value);
        return quantity ? QStringLiteral("x %1").arg(*quantity) : QString();
    }
    if (kind == 2) {
        const auto money = Money::fromVariant(value);
        return money ? QStringLiteral("￥ %1").arg(money->toString()) : QString();
    }
    return {};
}

QString dateText(const QString &datetime, const QTimeZone &zone)
{
    const QString prefix = QStringLiteral("中奖日期：");
    const qsizetype open = datetime.indexOf(QLatin1Char('('));
    const qsizetype close = open < 0 ? -1 : datetime.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return prefix;
    // A zone offset such as "+0800" may follow the milliseconds inside the brackets.
    QString digits = datetime.mid(open + 1, close - open - 1).trimmed();
    // Takes the leading digits and stops at the offset: "(0+0800)" gives 0, which is 1970-01-01
    // 08:00 in a UTC+8 zone. A minus counts at the first place alone, so times before 1970 parse.
    qsizetype end = 0;
    while (end < digits.size() && (digits.at(end).isDigit() || (end == 0 && digits.at(end) == u'-')))
        ++end;
    bool ok = false;
    const qint64 ms = digits.left(end).toLongLong(&ok);
    if (!ok)
        return prefix;
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms, zone);
    return prefix + QLocale(QLocale::Chinese, QLocale::China).toString(time, QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString shareLink(const QString &url)
{
    QString link = url;
    return link.replace(QLatin1Char('#'), QLatin1Char('&'));
}

QString shareText(const QString &txt, const QString &prizeName)
{
    QString text = txt;
    return text.replace(QLatin1Char('@'), prizeName);
}

int stateForTab(int tab)
{
    return qBound(0, tab, 2);
}

int tabAfterSwipe(int tab, bool towardsLeft)
{
    if (towardsLeft)
        return tab >= 0 && tab < 2 ? tab + 1 : -1;
    return tab > 0 && tab <= 2 ? tab - 1 : -1;
}

CellLook cellLook(const MyPrizeModel &prize)
{
    const QColor orange = Kit::RGBColor(255, 61, 0);
    const QColor green = Kit::RGBColor(0, 178, 84);
    const QColor blue = Kit::RGBColor(0, 154, 233);
    CellLook look;
    look.amountText = amountText(prize.type, prize.value);
    // Kinds other than goods leave here with deliveryShown still false, whatever their state.
    if (myEarnWholeNumber(prize.type) != 1) {
        look.stateBorder = 2;
        look.stateColor = orange;
        return look;
    }
    look.deliveryShown = true;
    look.deliveryTitle = QStringLiteral("查看物流信息");
    // An unreadable state becomes -1 and so takes the default branch, where stateBorder stays 0.
    switch (myEarnWholeNumber(prize.state).value_or(-1)) {
    case 0:
        look.deliveryColor = blue;
        look.stateBorder = 2;
        look.stateColor = orange;
        break;
    case 1:
        look.deliveryTitle = QStringLiteral("选择收货地址");
        look.deliveryColor = green;
        look.stateBorder = 2;
        look.stateColor = green;
        break;
    case 2:
        look.deliveryColor = blue;
        look.stateBorder = 2;
        look.stateColor = blue;
        break;
    default:
        // The button keeps its first look.
        look.deliveryColor = QColor(0, 0, 255);
        look.stateColor = Qt::black;
        break;
    }
    return look;
}

} // namespace MyEarnRules
