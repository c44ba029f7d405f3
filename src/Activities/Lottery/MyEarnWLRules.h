#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The delivery page of a won prize, apart from its widgets.
namespace MyEarnWLRules {

// How many stripes cover a band `width` points wide: one 30 points apart for every i < W/30.
int stripeCount(double width);
// The striped band's image for stripe i.
QString stripeImage(int index);

// The address strip opens the picker (and shows its arrow) only while the prize waits for its
// address.
bool stripTakesTaps(const QVariant &prizeState);

struct DeliveryAddress {
    QString receive;
    QString mobile;
    QString address;
};
// The address of a "get_prize_address" reply: none when "Data" is missing, null, blank, empty
// or anything but an object.
std::optional<DeliveryAddress> addressFromReply(const QVariant &reply);

} // namespace MyEarnWLRules
