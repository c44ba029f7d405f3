#pragma once

#include "GoodsDetail/Models/GoodsDetailStageInfoModel.h"

// A goods' installment rule as its JSON text reads: the choices and a remark. Read from the
// text on demand; an empty or unreadable text gives an empty rule.
class GoodsDetailStageModel
{
    Q_GADGET
    Q_PROPERTY(GoodsDetailStageInfoModelList Data MEMBER Data)
    Q_PROPERTY(QString remark MEMBER remark)

public:
    GoodsDetailStageInfoModelList Data;
    QString remark;

    // The rule in a JSON text; never null.
    static std::shared_ptr<GoodsDetailStageModel> fromText(const QString &text);
};
