#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"

// The cross-border goods page, shown as a web page. Its own page comes with the cross-border
// subsystem; until then it shows its name and what it was opened with.
class SeaGoodShowView : public ShareView
{
    Q_OBJECT

public:
    SeaGoodShowView(const QRectF &frame, const QString &URL, std::shared_ptr<PMInfo> PMInfo);

    QString url;
    std::shared_ptr<::PMInfo> info;
};
