#pragma once

#include "Common/ShareView.h"

#include <memory>

class PMInfo;

// The goods page. Its cells, specs and buy panel come with the goods-detail subsystem; until
// then it shows its name and the goods it was opened with.
class GoodsDetailView : public ShareView
{
    Q_OBJECT

public:
    GoodsDetailView(const QRectF &frame, std::shared_ptr<PMInfo> info);

    std::shared_ptr<PMInfo> info;
};
