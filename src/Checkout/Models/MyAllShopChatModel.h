#pragma once

#include "Cart/Models/MyShoppingCartModel.h"
#include "Checkout/Models/PostageModel.h"

#include <QList>
#include <memory>

class GoodsStageModel;

// The goods lines of one shop that go into one order, with the shop's postage record and, for a
// purchase from the goods page, the installment plan chosen there (never mapped to or from JSON).
class MyAllShopChatModel
{
    Q_GADGET
    Q_PROPERTY(MyShoppingCartModelList ProductCartInfo MEMBER ProductCartInfo)
    Q_PROPERTY(std::shared_ptr<PostageModel> PostageInfo MEMBER PostageInfo)

public:
    MyShoppingCartModelList ProductCartInfo;
    std::shared_ptr<PostageModel> PostageInfo;
    std::shared_ptr<GoodsStageModel> StageModel;
};

using MyAllShopChatModelList = QList<std::shared_ptr<MyAllShopChatModel>>;
