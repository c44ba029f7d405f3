#pragma once

#include "Common/ShareView.h"

#include <memory>

class ShareInfo;

// The seasonal activity web page. Its web view and activity log come with the lottery
// subsystem; until then it shows its name and address.
class SpringPartyWebView : public ShareView
{
    Q_OBJECT

public:
    SpringPartyWebView(const QRectF &frame, qint64 showType, const QString &webUrl,
                       std::shared_ptr<ShareInfo> shareModel);

    QString webUrl;
    std::shared_ptr<ShareInfo> shareModel;
};
