// The text, value and number helpers of ShareMethod.
#include "Common/Community/ShareMethod.h"

#include <QHostAddress>
#include <QLocale>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <cmath>

// Only "&amp;" is decoded, and in a single pass: "a&amp;amp;b" becomes "a&amp;b", not "a&b".
QString ShareMethod::unescapedAddress(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

// Line and paragraph breaks are dropped with nothing put in their place, while spaces and tabs
// stay: "a b", CR, LF, "c" gives "a bc".
QString ShareMethod::ReplacingNewLineAndWhitespaceCharactersFromJson(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x0A: // line feed
        case 0x0B: // vertical tab
        case 0x0C: // form feed
        case 0x0D: // carriage return
        case 0x85: // next line
        case 0x2028: // line separator
        case 0x2029: // paragraph separator
            break;
        default:
            result.append(c);
        }
    }
    return result;
}

// Keeps the first and last four characters and the total length: 4 + 7 + 4 = 15 and 4 + 10 + 4 =
// 18. A text of another length comes back as given.
QString ShareMethod::CardNoHandle(const QString &cardNo)
{
    if (cardNo.size() == 15)
        return cardNo.left(4) + QStringLiteral("*******") + cardNo.right(4);
    if (cardNo.size() == 18)
        return cardNo.left(4) + QStringLiteral("**********") + cardNo.right(4);
    return cardNo;
}

// The text is escaped as UTF-8 bytes, so "中" becomes "%E4%B8%AD". A space becomes "%20" and a plus
// "%2B", which is why decodeFromPercentEscapeString can read a bare "+" as a space.
QString ShareMethod::encodeToPercentEscapeString(const QString &text)
{
    // Everything but the unreserved characters A-Z a-z 0-9 - . _ ~ is escaped, which covers
    // the characters not allowed in a URL and all of !*'();:@&=+$,/?%#[].
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Returns a null text for a malformed escape or for bytes that are not valid UTF-8; callers can
// tell this from an empty result by isNull.
QString ShareMethod::decodeFromPercentEscapeString(const QString &text)
{
    QString plus = text;
    // This must come before the escapes are decoded, or a plus written as "%2B" would turn into a
    // space too.
    plus.replace(u'+', u' ');
    // Any escape must be "%" and two hexadecimal digits.
    for (qsizetype i = plus.indexOf(u'%'); i >= 0; i = plus.indexOf(u'%', i + 1)) {
        if (i + 2 >= plus.size() || !isxdigit(plus.at(i + 1).toLatin1())
            || !isxdigit(plus.at(i + 2).toLatin1()))
            return QString();
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(plus.toUtf8());
    // Stateless makes a multi-byte sequence cut off at the end count as an error instead of being
    // kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return QString();
    // Null is kept for failure, so a successful but empty result is made non-null.
    if (decoded.isNull())
        decoded = QLatin1String("");
    return decoded;
}

// States outside 1 to 6, 0 included, give a null text.
QString ShareMethod::getState(int state)
{
    switch (state) {
    case 1:
        return QStringLiteral("待付款");
    case 2:
        return QStringLiteral("待发货");
    case 3:
        return QStringLiteral("已发货");
    case 4:
        return QStringLiteral("已完成");
    case 5:
        return QStringLiteral("已关闭");
    case 6:
        return QStringLiteral("已取消");
    default:
        return QString();
    }
}

// Walks the text by grapheme cluster and judges each by its first one or two UTF-16 units; the
// first match ends the search.
bool ShareMethod::isContainsEmoji(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = finder.toNextBoundary();
        // The finder answers -1 when no boundary is left; taking the rest of the text keeps the
        // loop moving forward.
        if (end <= start)
            end = text.size();
        const char16_t hs = text.at(start).unicode();
        const bool hasSecond = end - start > 1;
        const char16_t ls = hasSecond ? text.at(start + 1).unicode() : 0;
        if (hs >= 0xD800 && hs <= 0xDBFF) {
            if (hasSecond) {
                // Joins the surrogate pair into one code point: D83D DE00 gives 0xF400 + 0x200 +
                // 0x10000 = 0x1F600, which lies in the range below.
                const char32_t uc = ((hs - 0xD800) * 0x400) + (ls - 0xDC00) + 0x10000;
                if (uc >= 0x1D000 && uc <= 0x1F77F)
                    return true;
            }
        } else if (hasSecond) {
            // A keycap: a base character directly followed by U+20E3.
            if (ls == 0x20E3)
                return true;
        } else if ((hs >= 0x2100 && hs <= 0x27FF && hs != 0x263B) || (hs >= 0x2B05 && hs <= 0x2B07)
                   || hs == 0x2934 || hs == 0x2935 || (hs >= 0x3297 && hs <= 0x3299) || hs == 0x00A9
                   || hs == 0x00AE || hs == 0x303D || hs == 0x3030 || hs == 0x2B55 || hs == 0x2B1C
                   || hs == 0x2B1B || hs == 0x2B50 || hs == 0x231A) {
            // The first range is wide, so plain symbols such as the arrow U+2192 or the trademark
            // sign U+2122 count as well.
            return true;
        }
        start = end;
    }
    return false;
}

// Answers the message to show at the first character the type does not allow, or a null text when
// all pass; textFieldCheck takes an empty message as a pass. Empty input passes for each type.
QString ShareMethod::textFieldCheckMessage(const QString &text, int type)
{
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    auto lower = [](QChar c, char16_t last) { return c >= u'a' && c <= last; };
    std::function<bool(QChar)> allowed;
    QString message;
    switch (type) {
    case 0:
        // The filters hold digit and lower by reference, so they must not outlive this call.
        allowed = [&](QChar c) { return digit(c) || c == u'\n'; };
        message = QStringLiteral("请输入数字");
        break;
    case 1:
        // Capital letters are refused here, since lower starts at "a".
        allowed = [&](QChar c) { return digit(c) || lower(c, u'z') || c == u'\n'; };
        message = QStringLiteral("请输入数字或字母");
        break;
    case 2:
        allowed = [&](QChar c) { return digit(c) || lower(c, u'e') || c == u'$' || c == u'￥'; };
        message = QStringLiteral("请输入数字");
        break;
    default:
        // No filter for other types.
        return QString();
    }
    for (const QChar c : text) {
        if (!allowed(c))
            return message;
    }
    return QString();
}

QString ShareMethod::nonceStr()
{
    static const char characters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString nonce;
    nonce.reserve(32);
    // The bound 36 is the 26 letters plus 10 digits; it keeps the index (0 to 35) off the array's
    // closing NUL.
    for (int i = 0; i < 32; ++i)
        nonce.append(QLatin1Char(characters[QRandomGenerator::system()->bounded(36)]));
    return nonce;
}

// Symbol, grouping and decimals follow the application's default locale, so the text is for
// display and not for parsing.
QString ShareMethod::convertFloatToAmount(double amount)
{
    return QLocale().toCurrencyString(amount);
}

// Great-circle distance between two points given in degrees. Mind the order: both latitudes first,
// then both longitudes. One degree of latitude apart gives about 111195.
double ShareMethod::distanceBetweenOrderBy(double latitude1, double latitude2, double longitude1,
                                           double longitude2)
{
    const double toRadians = M_PI / 180.0;
    const double phi1 = latitude1 * toRadians;
    const double phi2 = latitude2 * toRadians;
    const double lambda = (longitude1 - longitude2) * toRadians;
    // The squared straight-line chord between the points on a unit sphere; half its root is the
    // sine of half the central angle, which asin turns back into an angle.
    const double inner = 2 - 2 * std::cos(phi1) * std::cos(phi2) * std::cos(lambda)
        - 2 * std::sin(phi1) * std::sin(phi2);
    // Rounding may make the inner term a hair below zero for the same point.
    return 12742008.0 * std::asin(std::sqrt(std::max(0.0, inner)) / 2);
}

// Gives the IPv4 address of "en0", or the text "error" when that interface or such an address is
// absent. With several addresses the last one listed wins.
QString ShareMethod::getIPAddress()
{
    QString address = QStringLiteral("error");
    const QNetworkInterface en0 = QNetworkInterface::interfaceFromName(QStringLiteral("en0"));
    if (!en0.isValid())
        return address;
    for (const QNetworkAddressEntry &entry : en0.addressEntries()) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            address = entry.ip().toString();
    }
    return address;
}
