#pragma once

#include <QString>
#include <optional>

// What a link inside a topic page is, without any widget.
namespace TopicLinkRules {

enum class Kind { Goods, Pay, Load };

struct Link
{
    Kind kind = Kind::Load;
    // Goods: the id right after that parameter's "pid=" (none: no digits there, or more than 64 bits hold).
    std::optional<qint64> goodsId;
    // Pay: the digits right after the first "payId=" (0 when there are none).
    qint64 payId = 0;
};

// A pay link: it holds "payId=" and no "success". Its pay id is the number of the digits right
// after the first "payId=": 0 when there are none, none when there are too many for a number.
struct PayLink
{
    std::optional<qint64> payId;
};
std::optional<PayLink> payLink(const QString &link);

// A link with a "pid" query parameter ("?pid=" or "&pid=") is a goods link; one holding "payId=" without "success" a pay link;
// anything else loads.
Link classify(const QString &link);
// The page that shows a pay result: the mobile web host, then the pay path and query.
QString payResultAddress(const QString &mobileWebHost, qint64 payId, const QString &success);

} // namespace TopicLinkRules
