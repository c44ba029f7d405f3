#pragma once

#include "Kit/TableViewCell.h"

#include <QPointer>
#include <memory>

class GoodsDetailModel;

namespace Kit {
class Label;
class Timer;
} // namespace Kit

// The goods page's first row: name, sub-title, price and market price and, for a special
// price or a flash sale, the price-kind tag, a countdown to the window's end (one 1-second timer
// per cell, on Kit::Clock) and, for a flash sale, the share already sold.
class GoodsDetailGoodNameCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    GoodsDetailGoodNameCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    void FillCellWithModel(const std::shared_ptr<GoodsDetailModel> &model);
    void OverTimeAction();
    // Stops the countdown (the page closes).
    void stopTimer();

    QPointer<Kit::Label> GoodsNameLab;
    QPointer<Kit::Label> ContentLab;
    QPointer<Kit::Label> TruePriceLab;
    QPointer<Kit::Label> MarketPriceLab;
    QPointer<Kit::Label> TimeDayLab;
    QPointer<Kit::Label> TimeHourLab;
    QPointer<Kit::Label> TimeMinLab;
    QPointer<Kit::Label> TimeSecLab;
    std::shared_ptr<GoodsDetailModel> DetailModel;
    Kit::Timer *timer = nullptr;

    // The labels of the sale layout, for a look from outside: price, tag, share.
    QPointer<Kit::Label> priceLabel;
    QPointer<Kit::Label> kindTag;
    QPointer<Kit::Label> shareLabel;
    QPointer<Kit::View> shareFill;

private:
    Kit::Label *addLabel(const QRectF &frame, double size, const QColor &color,
                         Qt::Alignment alignment, const QString &text);
};
