#pragma once

#include <QString>

// The carrier tracking address from the server's "expressUrl" template. "#" in the template
// stands for "&"; each value is percent-encoded as a query component before it takes its
// placeholder's place, so that no value can add or change parameters; "&type=b2b" is appended
// and the template's own text is escaped for an address (its ":", "/", "?", "&" and "=" stay).
namespace OrderTrackAddress {

// "{fcode}" the carrier code, "{fname}" the carrier name, "{dCode}" the waybill number.
QString fromOrder(const QString &templateText, const QString &freightCode,
                  const QString &freightName, const QString &deliveryCode);
// The second form: "fname={kdname}&" is dropped, "{kdcode}" the carrier code, "{postid}" the
// waybill number.
QString fromPrize(const QString &templateText, const QString &companyCode,
                  const QString &deliveryCode);
// The third form, for a prize won in an activity: "name={fname}&" is dropped (after "#" became
// "&"), "{fcode}" the carrier code, "{dCode}" the waybill number.
QString fromWonPrize(const QString &templateText, const QString &companyCode,
                     const QString &deliveryCode);

} // namespace OrderTrackAddress
