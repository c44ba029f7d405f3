/*
 * Works out frames, scroll offsets and list positions for a row of titles from plain numbers and
 * strings, keeping no state between calls. Where a function returns an optional, an empty one
 * tells the caller to leave things as they are.
 */
#include "Home/BYListBarRules.h"

#include <algorithm>

namespace BYListBarRules {

Layout layout(const QList<double> &titleWidths, double barHeight)
{
    Layout out;
    for (double width : titleWidths) {
        out.frames << QRectF(out.contentWidth, 0, width, barHeight);
        out.contentWidth += width + titleGap;
    }
    return out;
}

QRectF firstHighlight(double barHeight)
{
    return QRectF(10, (barHeight - highlightHeight) / 2, 46, highlightHeight);
}

QRectF highlightFor(const QRectF &title, double barHeight)
{
    return QRectF(title.x() - 10, (barHeight - highlightHeight) / 2, title.width() + 20, highlightHeight);
}

std::optional<double> scrollOffset(double selectedX, double contentWidth, double screenWidth)
{
    if (contentWidth <= screenWidth)
        return std::nullopt;
    // With a screen of 375 and content of 800, a title at x 300 gives offset 100, which puts it
    // 200 from the left edge. One at x 100 gives 0, and one at x 700 gives 450.
    if (selectedX >= screenWidth - 150 && selectedX < contentWidth - 200)
        return selectedX - 200;
    if (selectedX < contentWidth - 200)
        return 0.0;
    // A short overflow would otherwise scroll left of the first title.
    return std::max(0.0, contentWidth - 350);
}

std::optional<int> stepIndex(std::optional<int> selected, int count, bool next)
{
    if (count <= 0)
        return std::nullopt;
    if (!selected)
        return 0;
    const int target = *selected + (next ? 1 : -1);
    if (target < 0 || target >= count)
        return std::nullopt;
    return target;
}

int findIndex(const QStringList &titles, const QString &title)
{
    const qsizetype at = titles.indexOf(title);
    return at < 0 ? 0 : int(at);
}

QList<int> movedOrder(const QStringList &titles, const QString &title, int index)
{
    QList<int> order;
    for (int i = 0; i < titles.size(); ++i)
        order << i;
    const qsizetype from = titles.indexOf(title);
    if (from < 0 || titles.isEmpty())
        return order;
    const int item = order.takeAt(from);
    // The index counts places after the title has been taken out: moving A to 2 in A, B, C gives
    // the order 1, 2, 0. An index of 9 is held to 2, and a negative one to 0.
    order.insert(std::clamp<qsizetype>(index, 0, order.size()), item);
    return order;
}

} // namespace BYListBarRules
