/*
 * Fills the placeholders of a tracking-address template and percent-encodes the result. The three
 * public functions differ in which placeholders they fill and whether a carrier-name parameter is
 * taken out first; they end in orderTrackFill, which walks the template once from left to right.
 * Nothing is stored between calls, and an empty value simply leaves its parameter empty.
 */
#include "Orders/OrderTrackAddress.h"

#include <QUrl>

#include <utility>
#include <vector>

namespace {

// The template's own text: what an address cannot hold is escaped, its delimiters stay.
QString orderTrackEscaped(const QString &text)
{
    return QString::fromLatin1(
        QUrl::toPercentEncoding(text, QByteArrayLiteral(":/?&=;,+$@!*'()~")));
}

// No characters are exempted here, unlike in orderTrackEscaped: a "&", "=" or "/" inside a value
// is encoded and stays part of it.
QString orderTrackValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Looks for the leftmost placeholder in each round and writes the text before it, then the value.
// Values go straight to the output and are not searched again, so a value that reads "{fcode}"
// stays data. The template "n={dCode}#c={fcode}" with "1&2" and "SF" gives
// "n=1%262&c=SF&type=b2b".
QString orderTrackFill(QString text, const std::vector<std::pair<QString, QString>> &slots)
{
    text.replace(QLatin1Char('#'), QLatin1Char('&'));
    text += QStringLiteral("&type=b2b");
    QString out;
    qsizetype from = 0;
    while (true) {
        qsizetype best = -1;
        const std::pair<QString, QString> *slot = nullptr;
        for (const auto &candidate : slots) {
            const qsizetype at = text.indexOf(candidate.first, from);
            if (at >= 0 && (best < 0 || at < best)) {
                best = at;
                slot = &candidate;
            }
        }
        if (!slot)
            break;
        out += orderTrackEscaped(text.mid(from, best - from));
        out += orderTrackValue(slot->second);
        from = best + slot->first.size();
    }
    out += orderTrackEscaped(text.mid(from));
    return out;
}

// The prize forms: "#" becomes "&" first, then the carrier-name parameter goes.
QString orderTrackWithoutName(const QString &templateText, const QString &nameParameter,
                              const std::vector<std::pair<QString, QString>> &slots)
{
    QString text = templateText;
    // This has to come before the removal: nameParameter ends in "&", which the template may still
    // hold as "#".
    text.replace(QLatin1Char('#'), QLatin1Char('&'));
    text.remove(nameParameter);
    return orderTrackFill(text, slots);
}

} // namespace

namespace OrderTrackAddress {

QString fromOrder(const QString &templateText, const QString &freightCode,
                  const QString &freightName, const QString &deliveryCode)
{
    return orderTrackFill(templateText,
                          { { QStringLiteral("{fcode}"), freightCode },
                            { QStringLiteral("{fname}"), freightName },
                            { QStringLiteral("{dCode}"), deliveryCode } });
}

QString fromPrize(const QString &templateText, const QString &companyCode,
                  const QString &deliveryCode)
{
    return orderTrackWithoutName(templateText, QStringLiteral("fname={kdname}&"),
                                 { { QStringLiteral("{kdcode}"), companyCode },
                                   { QStringLiteral("{postid}"), deliveryCode } });
}

QString fromWonPrize(const QString &templateText, const QString &companyCode,
                     const QString &deliveryCode)
{
    return orderTrackWithoutName(templateText, QStringLiteral("name={fname}&"),
                                 { { QStringLiteral("{fcode}"), companyCode },
                                   { QStringLiteral("{dCode}"), deliveryCode } });
}

} // namespace OrderTrackAddress
