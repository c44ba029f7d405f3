#pragma once

#include "Kit/View.h"

#include <QVariantMap>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The content of the gold-ticket order detail: the ticket card and the order rows.
class GoldenOrderNIBView : public Kit::View
{
    Q_OBJECT

public:
    explicit GoldenOrderNIBView(const QRectF &frame, QWidget *parent = nullptr);

    // Fills the rows from the reply's "Data" (an object with "goldstamp" and "order_detl").
    void fill(const QVariantMap &data);

    Kit::ImageView *goldenBGImageView = nullptr;
    Kit::Label *noLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Label *effectiveLabel = nullptr;
    Kit::View *GoldenOrderCenterView = nullptr;
    Kit::Label *JYMoneyLabel = nullptr;
    Kit::Label *SXFLabel = nullptr;
    Kit::Label *SXMoneyLabel = nullptr;
    Kit::Label *YFLabel = nullptr;
    Kit::Label *YFMoneyLabel = nullptr;
    Kit::Label *goodsNameLabel = nullptr;
    Kit::Label *JYDXMLabel = nullptr;
    Kit::Label *buyNameLabel = nullptr;
    Kit::Label *JYDXLabel = nullptr;
    Kit::Label *JYStatusLabel = nullptr;
    Kit::Label *XDDateLabel = nullptr;
    Kit::Label *ZFFSLabel = nullptr;
    Kit::Label *JYDHLabel = nullptr;
};
