/*
 * Computes what a sort bar needs without touching a widget: tag order, titles, button frames and
 * tap results. The caller owns the State that tap updates between taps; the index and flag a tap
 * yields are in the form sortCode takes.
 */
#include "Search/SortBarRules.h"

#include <QSizeF>

namespace SortBarRules {

QList<int> tagsInOrder()
{
    return { Overall, Price, Profit, Sales };
}

QString titleForTag(int tag)
{
    switch (tag) {
    case Overall:
        return QStringLiteral("综合");
    case Price:
        return QStringLiteral("价格");
    case Profit:
        return QStringLiteral("利润");
    case Sales:
        return QStringLiteral("销量");
    default:
        return {};
    }
}

QList<QRectF> buttonFrames(const QSizeF &bar)
{
    // The four widths plus the two 15-point gaps fill the bar: at width 375 each button is 86.25
    // wide and sales ends at 375.
    const double b = (bar.width() - 30) * 0.25;
    const double h = bar.height() - 10;
    const QRectF overall(15, 5, b, h);
    const QRectF price(overall.right() + 15, 5, b, h);
    const QRectF profit(price.right(), 5, b, h);
    const QRectF sales(profit.right(), 5, b, h);
    return { overall, price, profit, sales };
}

QRectF arrowRect(const QSizeF &content)
{
    return QRectF(27, (content.height() - 12) / 2, 12, 12);
}

QRectF titleRect(const QSizeF &content)
{
    return QRectF(0, 0, content.width() - 17, content.height());
}

TapResult tap(State &state, int tag)
{
    TapResult result;
    result.index = tag - Overall;
    // Price toggles: from 0 or 1 it goes up, from 2 down. A tap on another button resets it, so
    // the next price tap starts at up again.
    if (tag == Price) {
        if (state.priceDirection == 2) {
            state.priceDirection = 1;
            state.priceImage = QStringLiteral("price_order_down");
        } else {
            state.priceDirection = 2;
            state.priceImage = QStringLiteral("price_order_up");
            result.priceUp = true;
        }
    } else {
        state.priceDirection = 0;
        state.priceImage = QStringLiteral("price_order_nomal");
    }
    state.chosenTag = tag;
    return result;
}

int sortCode(int index, bool flag)
{
    if (index == 0)
        return 0;
    return flag ? index * 2 : index * 2 - 1;
}

} // namespace SortBarRules
