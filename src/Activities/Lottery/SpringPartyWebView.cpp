#include "Activities/Lottery/SpringPartyWebView.h"

#include "Common/PlaceholderBody.h"

SpringPartyWebView::SpringPartyWebView(const QRectF &frame, qint64 showType, const QString &url,
                                       std::shared_ptr<ShareInfo> share)
    : ShareView(frame, showType)
    , webUrl(url)
    , shareModel(std::move(share))
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    PlaceholderBody::fill(this, QStringLiteral("SpringPartyWebView"), webUrl);
}
