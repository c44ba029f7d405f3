/*
 * Shows one trade record with details fetched from the server. The constructor builds the empty
 * GoldenOrderNIBView and then sends the request; that order matters, because the reply is written
 * into godView.
 */
#include "Points/GoldenOrderDetailsView.h"

#include "Common/Singleton.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Points/GoldenOrderNIBView.h"

GoldenOrderDetailsView::GoldenOrderDetailsView(const QRectF &frame, qint64 showType,
                                               std::shared_ptr<TradingRecordModel> record)
    : ShareView(frame, showType)
    , model(std::move(record))
{
    setTitleName(QStringLiteral("金票订单详情"));
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(217, 217, 217, 0.9));
    godView = new GoldenOrderNIBView(QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height() - 60), this);
    getData();
}

void GoldenOrderDetailsView::getData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariant body = data.toMap().value(QStringLiteral("Data"));
        // Unless the reply and its Data are both maps, the page keeps its bare captions and no
        // message is shown.
        if (data.typeId() == QMetaType::QVariantMap && body.typeId() == QMetaType::QVariantMap)
            godView->fill(body.toMap());
    };
    // Without a record the order id goes out as an empty value; the request is still sent.
    net->RequestData(167, { { QStringLiteral("GoldStampAction"), QStringLiteral("get_goldsporder_info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("goldstampOrderId"), model ? model->orderId : QVariant() } });
}
