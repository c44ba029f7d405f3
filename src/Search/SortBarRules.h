#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The sort bar's buttons and what a tap reports.
namespace SortBarRules {

enum Tag { Overall = 90000, Sales = 90001, Price = 90002, Profit = 90003 };

// The tags in the bar's order from left to right: overall, price, profit, sales.
QList<int> tagsInOrder();
QString titleForTag(int tag);
// The frames, in that order, for a bar of that size.
QList<QRectF> buttonFrames(const QSizeF &bar);
// The price button's arrow and title inside its content rectangle.
QRectF arrowRect(const QSizeF &content);
QRectF titleRect(const QSizeF &content);

// The look the bar keeps between taps.
struct State
{
    int priceDirection = 0; // 0 none, 2 up, 1 down
    int chosenTag = Overall;
    QString priceImage = QStringLiteral("price_order_nomal");
};

struct TapResult
{
    int index = 0;
    bool priceUp = false;
};

TapResult tap(State &state, int tag);

// The sort code a list sends for a tap: 0 for the first button, otherwise index × 2, less 1
// without the flag (销量 1, 价格 up 4 and down 3, 利润 5).
int sortCode(int index, bool flag);

} // namespace SortBarRules
