#pragma once

#include "Common/ShareView.h"

#include <memory>

class ScrollGoodsModel;

// The points goods page (a web page). It comes with the points subsystem; until then it shows
// its name, its address and the goods it was opened with.
class ScoreGoodsInfo : public ShareView
{
    Q_OBJECT

public:
    ScoreGoodsInfo(const QRectF &frame, const QString &url, std::shared_ptr<ScrollGoodsModel> info);

    QString url;
    std::shared_ptr<ScrollGoodsModel> info;
};
