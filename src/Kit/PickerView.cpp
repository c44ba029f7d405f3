/*
 * Draws columns of rows as wheels and turns them by drag, tap or mouse wheel. Reloading copies the
 * titles, widths and row heights into m_components, and painting, geometry and input work from
 * that copy alone. Input ends in settle(), which stores the row and tells the delegate and then
 * the signal, while selectRow() changes the row silently. During a drag only the component's drag
 * offset moves; the selected row stays until the release.
 */
#include "Kit/PickerView.h"

#include "Kit/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace Kit {

// A frame without width and height keeps its origin and gets 320 x 216.
PickerView::PickerView(const QRectF &frame, QWidget *parent)
    : View(frame.isNull() ? QRectF(frame.topLeft(), QSizeF(320, 216)) : frame, parent)
    , m_font(systemFont(20))
{
}

PickerView::~PickerView() = default;

PickerViewDataSource *PickerView::dataSource() const
{
    return m_dataSource.get();
}

void PickerView::setDataSource(PickerViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    reloadAllComponents();
}

PickerViewDelegate *PickerView::delegate() const
{
    return m_delegate.get();
}

void PickerView::setDelegate(PickerViewDelegate *delegate)
{
    m_delegate = delegate;
    reloadAllComponents();
}

void PickerView::reloadAllComponents()
{
    PickerViewDataSource *ds = dataSource();
    const int n = ds ? std::max(0, ds->numberOfComponentsInPickerView(this)) : 0;
    // resize() keeps the components that remain, and with them their selected rows, for
    // loadComponent() to fit to the new data.
    m_components.resize(n);
    for (int c = 0; c < n; ++c)
        loadComponent(c);
    update();
}

void PickerView::reloadComponent(int component)
{
    if (component < 0 || component >= m_components.size())
        return;
    loadComponent(component);
    update();
}

// Refills one component, which must already exist in m_components. A selection of 7 becomes 4 when
// only 5 rows are left, and the -1 of an empty component becomes 0 once rows arrive. Neither
// change is reported to the delegate.
void PickerView::loadComponent(int c)
{
    Component &comp = m_components[c];
    PickerViewDataSource *ds = dataSource();
    PickerViewDelegate *d = delegate();
    const int rows = ds ? std::max(0, ds->numberOfRowsInComponent(this, c)) : 0;
    comp.titles.clear();
    comp.titles.reserve(rows);
    for (int r = 0; r < rows; ++r)
        comp.titles.append(d ? d->titleForRow(this, r, c) : QString());
    comp.width = d ? d->widthForComponent(this, c) : 0;
    const double h = d ? d->rowHeightForComponent(this, c) : 0;
    comp.rowHeight = h > 0 ? h : defaultRowHeight;
    // The selection stays where it was as far as the new rows allow, as on the phone.
    comp.selected = rows == 0 ? -1 : std::clamp(comp.selected, 0, rows - 1);
    comp.drag = 0;
}

int PickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < m_components.size()
        ? int(m_components.at(component).titles.size())
        : 0;
}

int PickerView::selectedRowInComponent(int component) const
{
    return component >= 0 && component < m_components.size() ? m_components.at(component).selected
                                                              : -1;
}

void PickerView::selectRow(int row, int component, bool animated)
{
    if (component < 0 || component >= m_components.size())
        return;
    Component &comp = m_components[component];
    if (comp.titles.isEmpty())
        return;
    // A row out of range lands on the nearest end.
    comp.selected = std::clamp(row, 0, int(comp.titles.size()) - 1);
    comp.drag = 0;
    update();
}

void PickerView::setFont(const QFont &font)
{
    m_font = font;
    update();
}

void PickerView::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

double PickerView::rowHeight(int component) const
{
    return component >= 0 && component < m_components.size() ? m_components.at(component).rowHeight
                                                              : defaultRowHeight;
}

// In a frame 320 wide, widths of 100, 0 and 0 leave 110 for each flexible column, so the columns
// start at 0, 100 and 210. Two columns of 100 with no flexible one start at 60 and 160. When the
// fixed widths exceed the frame, the share is 0 and the columns start at the left edge.
QRectF PickerView::columnRect(int component) const
{
    const int n = int(m_components.size());
    if (component < 0 || component >= n)
        return {};
    // Columns with a width of their own keep it; the others share what is left; all of them
    // together are centred.
    double fixed = 0;
    int flexible = 0;
    for (const Component &c : m_components) {
        if (c.width > 0)
            fixed += c.width;
        else
            ++flexible;
    }
    const double w = frame().width();
    const double share = flexible ? std::max(0.0, (w - fixed) / flexible) : 0;
    double total = fixed + share * flexible;
    double x = std::max(0.0, (w - total) / 2);
    for (int i = 0; i < component; ++i)
        x += m_components.at(i).width > 0 ? m_components.at(i).width : share;
    const Component &c = m_components.at(component);
    return QRectF(x, 0, c.width > 0 ? c.width : share, frame().height());
}

// Neighbouring columns touch, and QRectF::contains() counts the edges as inside, so a point on the
// shared edge belongs to the left column.
int PickerView::componentAt(const QPointF &point) const
{
    for (int c = 0; c < m_components.size(); ++c) {
        if (columnRect(c).contains(point))
            return c;
    }
    return -1;
}

// Ends a turn of the wheel. The component must have rows, since the clamp needs an upper bound of
// at least 0. The new row is stored before anyone is told, so a delegate that asks the picker sees
// it, and settling on the same row tells nobody.
void PickerView::settle(int component, int row)
{
    Component &comp = m_components[component];
    comp.drag = 0;
    row = std::clamp(row, 0, int(comp.titles.size()) - 1);
    const bool changed = row != comp.selected;
    comp.selected = row;
    update();
    if (!changed)
        return;
    // The delegate may delete the picker in its callback; the signal is then skipped.
    QPointer<PickerView> self(this);
    if (PickerViewDelegate *d = delegate())
        d->didSelectRow(this, row, component);
    if (self)
        Q_EMIT rowSelected(row, component);
}

void PickerView::mousePressEvent(QMouseEvent *event)
{
    const int c = componentAt(event->position());
    // An ignored press goes on to the parent widget and starts no drag.
    if (event->button() != Qt::LeftButton || c < 0 || m_components.at(c).titles.isEmpty()) {
        event->ignore();
        return;
    }
    m_dragComponent = c;
    m_pressY = event->position().y();
    m_moved = false;
}

void PickerView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragComponent < 0)
        return;
    Component &comp = m_components[m_dragComponent];
    const double dy = event->position().y() - m_pressY;
    // Up to 4 points of travel still count as a tap; once passed, the press stays a drag even if
    // the pointer returns.
    if (std::abs(dy) > 4)
        m_moved = true;
    // Moving the finger up turns later rows into the band; the wheel stops at its ends.
    const double rows = -dy / comp.rowHeight;
    const double lo = -comp.selected;
    const double hi = double(comp.titles.size() - 1 - comp.selected);
    // With 5 rows and row 3 selected, the offset runs from -3.4 to 1.4. The overshoot of 0.4 is
    // less than half a row, so rounding on release falls back to the end row.
    comp.drag = std::clamp(rows, lo - 0.4, hi + 0.4);
    update();
}

void PickerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragComponent < 0)
        return;
    const int c = m_dragComponent;
    m_dragComponent = -1;
    Component &comp = m_components[c];
    if (m_moved) {
        // An offset of 1.5 rows rounds away from zero, to 2.
        settle(c, comp.selected + int(std::lround(comp.drag)));
        return;
    }
    // A tap on a row above or below the band turns it there.
    const double mid = frame().height() / 2;
    // In a frame 216 high with rows of 32, a tap at y 150 gives 42 / 32 + 0.5 = 1.81, so one row
    // down; a tap at y 70 gives -0.69, and floor makes that one row up.
    const int offset = int(std::floor((event->position().y() - mid) / comp.rowHeight + 0.5));
    settle(c, comp.selected + offset);
}

void PickerView::wheelEvent(QWheelEvent *event)
{
    const int c = componentAt(event->position());
    if (c < 0 || m_components.at(c).titles.isEmpty() || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    // Each wheel event turns one row, however large its angle; a negative angle moves to later
    // rows.
    settle(c, m_components.at(c).selected + (event->angleDelta().y() < 0 ? 1 : -1));
}

void PickerView::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(m_font);
    const double mid = frame().height() / 2;
    for (int c = 0; c < m_components.size(); ++c) {
        const Component &comp = m_components.at(c);
        const QRectF col = columnRect(c);
        const double h = comp.rowHeight;
        // The band of the selected row.
        p.setPen(QPen(QColor(200, 200, 200), 0.8));
        p.drawLine(QPointF(col.left(), mid - h / 2), QPointF(col.right(), mid - h / 2));
        p.drawLine(QPointF(col.left(), mid + h / 2), QPointF(col.right(), mid + h / 2));
        // Without rows only the two lines of the band are drawn.
        if (comp.selected < 0)
            continue;
        const double centre = comp.selected + comp.drag; // the row (fraction) under the band
        // Only rows near the visible part are drawn, with a spare one at each end. With mid 108,
        // rows of 32 and row 10 centred, that is rows 5 to 15, cut to the rows that exist.
        const int first = std::max(0, int(std::floor(centre - mid / h)) - 1);
        const int last = std::min(int(comp.titles.size()) - 1, int(std::ceil(centre + mid / h)) + 1);
        p.save();
        p.setClipRect(col);
        for (int r = first; r <= last; ++r) {
            const double y = mid + (r - centre) * h;
            const double distance = std::abs(y - mid) / std::max(1.0, mid);
            QColor color = m_textColor;
            // Rows fade with their distance from the band: full strength at the middle, 0.625
            // halfway to the edge, and never below 0.25 of the text colour's own alpha.
            color.setAlphaF(color.alphaF() * std::max(0.25, 1.0 - distance * 0.75));
            p.setPen(color);
            p.drawText(QRectF(col.x() + 2, y - h / 2, col.width() - 4, h), Qt::AlignCenter,
                       comp.titles.at(r));
        }
        p.restore();
    }
}

} // namespace Kit
