#pragma once

#include "Kit/ImageView.h"

#include <QVariant>

namespace Kit {
class Label;
}

// The ticket card of the selling and the buyer's trade page: number, balance and validity in
// white on the ticket picture.
class GoldenCardView : public Kit::ImageView
{
    Q_OBJECT

public:
    GoldenCardView(const QRectF &frame, QWidget *parent = nullptr);

    void fill(const QVariant &goldID, const QVariant &amount, const QString &beginDt, const QString &endDt);

    Kit::Label *noLabel = nullptr;
    Kit::Label *goldenMoneyLabel = nullptr;
    Kit::Label *effectiveLabel = nullptr;
};
