/*
 * Answers yes/no questions about a cart line by comparing its loosely typed fields with fixed
 * integers. Is_special_price and isCX test the same field for 1 and 2, so at most one of them
 * holds for a line.
 */
#include "Cart/Models/MyShoppingCartModel.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(MyShoppingCartModel)

namespace {
// The integer value of a number that is not empty; a text "2" counts as 2.
bool hasInteger(const QVariant &value, int wanted)
{
    if (ShareMethod::isEmpty(value))
        return false;
    bool ok = false;
    const int number = value.toInt(&ok);
    // Text that is not a number fails the conversion and so never matches.
    return ok && number == wanted;
}
} // namespace

bool MyShoppingCartModel::Is_special_price() const
{
    return zis_special_price.isValid() && !zis_special_price.isNull() && zis_special_price.toInt() == 1;
}

bool MyShoppingCartModel::isCX() const
{
    return hasInteger(zis_special_price, 2);
}

bool MyShoppingCartModel::isXG() const
{
    return hasInteger(is_xg, 1);
}

bool MyShoppingCartModel::isAllCaswDough() const
{
    return hasInteger(is_virtual, 2);
}
