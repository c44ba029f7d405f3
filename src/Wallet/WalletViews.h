#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace Kit {
class Label;
class TableView;
class View;
} // namespace Kit

// Small pieces the withdrawal pages share: their labels, the accent colour and the seller id
// their requests name.
namespace WalletViews {

// The accent orange-red of action buttons and account headers.
inline QColor accent()
{
    return QColor(255, 61, 0);
}

// A label of the system font at that size, added to the parent.
Kit::Label *label(Kit::View *parent, const QRectF &frame, const QString &text, double size, const QColor &color,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A statement's month header, 25 high on grey: the title at the left and "金额(元)" at the
// right; empty grey while the statement has no titles.
Kit::View *monthHeader(const QString &title, bool withTitles);

// A statement reply has been handled: the pull-down ends, the load-more ends or, with
// noMoreData, shows that there is no more.
void endStatementRefreshing(Kit::TableView *table, bool noMoreData);

} // namespace WalletViews
