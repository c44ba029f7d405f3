#pragma once

#include <QList>
#include <QRectF>
#include <QStringList>
#include <optional>

// Where the category bar puts its titles and its highlight, and how it scrolls to keep the chosen
// title in view. No widget: the bar asks, the tests look.
namespace BYListBarRules {

constexpr double firstTitleX = 20;
constexpr double titleGap = 32;
constexpr double highlightHeight = 20;

struct Layout
{
    QList<QRectF> frames; // one per title, in bar order
    double contentWidth = firstTitleX; // where the next title would go
};
// The title buttons for titles of these widths, from x 20 with 32 points after each.
Layout layout(const QList<double> &titleWidths, double barHeight);

// The highlight before anything is chosen: x 10, 46 × 20, centred in the bar.
QRectF firstHighlight(double barHeight);
// The highlight behind a chosen title: 10 points beyond it on both sides, centred in the bar.
QRectF highlightFor(const QRectF &title, double barHeight);

// The offset that keeps the chosen title (at x) in view for this content width; nothing when the
// titles fit the screen. Never left of the start.
std::optional<double> scrollOffset(double selectedX, double contentWidth, double screenWidth);

// The index next (or before) the chosen one, nothing at the ends; with nothing chosen, 0.
std::optional<int> stepIndex(std::optional<int> selected, int count, bool next);

// The first index of the title; 0 when it is not on the bar.
int findIndex(const QStringList &titles, const QString &title);

// The order after moving a title to an index (held inside the list); unchanged for a title that
// is not on the bar.
QList<int> movedOrder(const QStringList &titles, const QString &title, int index);

} // namespace BYListBarRules
