#pragma once

#include "Search/KeywordHistoryPage.h"

// The search entry of the shop's goods: a keyword typed or picked from the history
// ("ShopSearhList", oldest first, each text once, kept as typed) opens the results and closes
// this page. It sends no request.
class ShopManageSearchView : public KeywordHistoryPage
{
    Q_OBJECT

public:
    static const QString historyKey;

    // Shown at once, without a slide, by the results page.
    explicit ShopManageSearchView(const QRectF &frame);
    // Slides in by the show type (the management page's search icon).
    ShopManageSearchView(const QRectF &frame, qint64 showType);

protected:
    void openResults(const QString &keyword) override;
};
