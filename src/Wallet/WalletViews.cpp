/*
 * Builds labels and month headers for the wallet pages and ends a table's refresh indicators. The
 * month header is itself made from the shared label helper.
 */
#include "Wallet/WalletViews.h"

#include "Common/Models/MineInfo.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"

namespace WalletViews {

Kit::Label *label(Kit::View *parent, const QRectF &frame, const QString &text, double size, const QColor &color,
                  Qt::Alignment alignment)
{
    // The label is attached to the parent before it is returned, so callers need not add it
    // themselves.
    auto *made = new Kit::Label(frame);
    made->setFont(Kit::systemFont(size));
    made->setTextColor(color);
    made->setTextAlignment(alignment);
    made->setText(text);
    parent->addSubview(made);
    return made;
}

Kit::View *monthHeader(const QString &title, bool withTitles)
{
    const double w = Kit::Screen::width();
    auto *view = new Kit::View(QRectF(0, 0, w, 25));
    view->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    if (!withTitles)
        return view;
    label(view, QRectF(5, 0, w - 90, 20), title, 14, Qt::black);
    // Ends 10 short of the right edge: on a screen 375 wide it runs from 285 to 365.
    label(view, QRectF(w - 90, 0, 80, 20), QStringLiteral("金额(元)"), 14, Qt::black, Qt::AlignRight | Qt::AlignVCenter);
    return view;
}

void endStatementRefreshing(Kit::TableView *table, bool noMoreData)
{
    // The header is ended only if it is refreshing, while the footer below is set every time,
    // because it also has to show the no-more state. Either may be absent.
    if (auto *header = table->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
    if (auto *footer = table->refreshFooter()) {
        if (noMoreData)
            footer->endRefreshingWithNoMoreData();
        else
            footer->endRefreshing();
    }
}

} // namespace WalletViews
