/*
 * Makes a form row from its four fixed properties. IsVaild stays false and InputStr and IMGUrl
 * stay empty, so a new row counts as not yet accepted.
 */
#include "Shop/Setup/Models/ShopRenZhenModel.h"

std::shared_ptr<ShopRenZhenModel> ShopRenZhenModel::make(const QString &title, const QString &placeHolder,
                                                         const QString &key, bool isNeedEditng)
{
    auto row = std::make_shared<ShopRenZhenModel>();
    row->Title = title;
    row->PlaceHolder = placeHolder;
    row->Key = key;
    row->IsNeedEditng = isNeedEditng;
    return row;
}
