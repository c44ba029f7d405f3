#pragma once

#include <QStringView>
#include <QVariant>
#include <optional>

namespace Kit {

// A numeric text as the record mappers read it: whole texts as qlonglong, others as double;
// nothing for a blank text, junk or a value that is not finite. Plain decimal texts
// ("12", "-3", "129.00") are read without a copy; anything else goes through QString's own
// conversions, so that both ways give the same value.
std::optional<QVariant> numberFromText(QStringView text);

} // namespace Kit
