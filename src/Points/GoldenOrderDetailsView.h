#pragma once

#include "Common/ShareView.h"
#include "Points/Models/TradingRecordModel.h"

#include <memory>

class GoldenOrderNIBView;

// 金票订单详情: one gold-ticket trade from either side, worded for the seller or the buyer.
class GoldenOrderDetailsView : public ShareView
{
    Q_OBJECT

public:
    GoldenOrderDetailsView(const QRectF &frame, qint64 showType, std::shared_ptr<TradingRecordModel> model);

    std::shared_ptr<TradingRecordModel> model;
    GoldenOrderNIBView *godView = nullptr;

    void getData();
};
