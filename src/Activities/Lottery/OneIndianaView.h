#pragma once

#include "Common/ShareView.h"

// The one-yuan draw page. Its draws come with the lottery subsystem; until then it shows its
// name, address and title.
class OneIndianaView : public ShareView
{
    Q_OBJECT

public:
    OneIndianaView(const QRectF &frame, const QString &url, const QString &title);

    QString Url;
    QString Title;
};
