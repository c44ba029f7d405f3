/*
 * Shows sections of rows in a scroll view while keeping cells only for the rows in view.
 * rebuildLayout() asks the data source and delegate for counts and heights and stores the tops in
 * m_sections; layoutVisible() compares these with the visible area, retires cells, asks for new
 * ones and places headers and footers. Many setters only raise m_needsReload, which the next
 * layout pass acts on. Inserts, deletes and moves renumber the live cells and the selection
 * through remapIndexPaths(), so the data source must hold the new rows by the time the layout is
 * rebuilt. Swiping and reordering take over the scroll view's press and pan hooks.
 */
#include "Kit/TableView.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace Kit {

namespace {

// How many cells without a reuse identifier stay hidden and alive; the 65th makes enqueueCell()
// let the oldest go.
constexpr int kMaxDetachedCells = 64;

// The plain look of a section's title when the page gives a title and no view.
class SectionTitleView : public View
{
public:
    SectionTitleView(const QString &title, bool grouped)
        : View(QRectF())
        , m_title(title)
        , m_grouped(grouped)
    {
        // A plain header can float over rows, so it gets a fill of its own; a grouped title sets
        // none.
        if (!grouped)
            setBackgroundColor(QColor(247, 247, 247));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        View::paintEvent(event);
        QPainter p(this);
        QFont f = font();
        f.setPixelSize(m_grouped ? 13 : 14);
        f.setBold(!m_grouped);
        p.setFont(f);
        p.setPen(m_grouped ? QColor(109, 109, 114) : QColor(51, 51, 51));
        // The text keeps 15 points free on both sides, and a grouped title ends 6 points above the
        // bottom edge, close to the rows it names.
        p.drawText(QRectF(15, 0, width() - 30, height() - (m_grouped ? 6 : 0)),
                   Qt::AlignLeft | (m_grouped ? Qt::AlignBottom : Qt::AlignVCenter), m_title);
    }

private:
    QString m_title;
    bool m_grouped;
};

// A View keeps its fractional frame and is left alone when nothing changes; an ordinary widget can
// only take whole pixels, so its frame is rounded.
void setWidgetFrame(QWidget *w, const QRectF &frame)
{
    if (auto *v = qobject_cast<View *>(w)) {
        if (v->frame() != frame)
            v->setFrame(frame);
    } else {
        w->setGeometry(frame.toRect());
    }
}

// Reads a View's height from the same fractional frame that setWidgetFrame() writes, so placing it
// again at its own height loses nothing to rounding.
double widgetHeight(QWidget *w)
{
    if (auto *v = qobject_cast<View *>(w))
        return v->frame().height();
    return w->height();
}

} // namespace

// A negative or non-finite answer makes rowHeightFor() use the table's own row height. Zero is a
// real height: such a row takes no room and gets no cell.
double TableViewDelegate::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return TableView::automaticDimension;
}

// Without a height from the delegate, rebuildLayout() chooses one from the title, the table's
// style and any height set on the table.
double TableViewDelegate::heightForHeaderInSection(TableView *, int)
{
    return TableView::automaticDimension;
}

double TableViewDelegate::heightForFooterInSection(TableView *, int)
{
    return TableView::automaticDimension;
}

// The starting section heights do not raise the flags that setSectionHeaderHeight() and
// setSectionFooterHeight() raise. A plain table without titles therefore gets no 22-point gaps,
// while a grouped one keeps its 10-point spacing.
TableView::TableView(const QRectF &frame, TableViewStyle style, QWidget *parent)
    : ScrollView(frame, parent)
    , m_style(style)
    , m_sectionHeaderHeight(style == TableViewStyle::Plain ? 22 : 10)
    , m_sectionFooterHeight(style == TableViewStyle::Plain ? 22 : 10)
{
    setBackgroundColor(style == TableViewStyle::Plain ? QColor(Qt::white)
                                                      : QColor(239, 239, 244));
    setAlwaysBounceVertical(true);
}

TableView::~TableView()
{
    // The page's objects are detached before the base class is torn down, so that teardown finds
    // no one to call. setDelegate() also clears the pointer the scroll view holds.
    m_dataSource = nullptr;
    m_tableDelegate = nullptr;
    setDelegate(nullptr);
}

TableViewDataSource *TableView::dataSource() const
{
    return m_dataSource.get();
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    m_needsReload = true;
    // Loading waits for the event loop, so a page can go on to set the delegate and heights in the
    // same turn and they count from the start. If another layout pass has run by then, the flag is
    // down and nothing is done twice.
    QMetaObject::invokeMethod(this, [this] {
        if (m_needsReload)
            layoutVisible();
    }, Qt::QueuedConnection);
}

TableViewDelegate *TableView::delegate() const
{
    return m_tableDelegate.get();
}

// One object serves both roles: the scroll view gets it for its own callbacks and the table for
// rows and sections. The heights it gives are read at the next layout pass, not here.
void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
    m_needsReload = true;
}

// Takes effect at the next layout pass, so several such setters in a row cost one rebuild.
void TableView::setRowHeight(double height)
{
    m_rowHeight = height;
    m_needsReload = true;
}

void TableView::setSectionHeaderHeight(double height)
{
    m_sectionHeaderHeight = height;
    // The flag tells a height the page chose from the starting value, so that even a plain section
    // without a title gets a header of this height.
    m_headerHeightSet = true;
    m_needsReload = true;
}

void TableView::setSectionFooterHeight(double height)
{
    m_sectionFooterHeight = height;
    m_footerHeightSet = true;
    m_needsReload = true;
}

// The table disposes of the header view it replaces, so a caller must not use the old one
// afterwards. Passing the current view again keeps it and measures it afresh, which shifts all
// sections when its height has changed.
void TableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeaderView && m_tableHeaderView != view) {
        m_tableHeaderView->hide();
        m_tableHeaderView->deleteLater();
    }
    m_tableHeaderView = view;
    if (view) {
        addSubview(view);
        view->show();
    }
    rebuildLayout();
    layoutVisible();
}

// Ownership works as for the header view. The footer's height is added below the last section, so
// the content size has to be worked out again here.
void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooterView && m_tableFooterView != view) {
        m_tableFooterView->hide();
        m_tableFooterView->deleteLater();
    }
    m_tableFooterView = view;
    if (view) {
        addSubview(view);
        view->show();
    }
    rebuildLayout();
    layoutVisible();
}

// Updates the cells in view at once; cells that appear later get the same values in placeCell().
// The colour and inset setters call this with the unchanged style for that effect.
void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    m_separatorStyle = style;
    for (const auto &[ip, cell] : m_visible) {
        if (cell)
            applySeparator(cell, ip);
    }
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setSeparatorInset(const EdgeInsets &inset)
{
    m_separatorInset = inset;
    setSeparatorStyle(m_separatorStyle);
}

// --- layout ---------------------------------------------------------------------------------

double TableView::rowHeightFor(const IndexPath &indexPath)
{
    double h = automaticDimension;
    if (TableViewDelegate *d = delegate())
        h = d->heightForRowAtIndexPath(this, indexPath);
    // An infinite or undefined height would spoil the running sum and with it the top of every
    // later row, so it is treated like a negative one.
    if (h < 0 || !std::isfinite(h))
        h = m_rowHeight;
    return h;
}

// Walks all sections with a running y and stores where everything lies. Every row's height is
// asked for here, in view or not, so the cost grows with the whole table; scrolling afterwards
// only searches the stored tops.
void TableView::rebuildLayout()
{
    // Lowered before the callbacks run, so that a setter called from one of them can raise it
    // again for the next pass.
    m_needsReload = false;
    TableViewDataSource *ds = dataSource();
    TableViewDelegate *del = delegate();
    const int sectionCount = ds ? std::max(0, ds->numberOfSectionsInTableView(this)) : 0;
    double y = m_tableHeaderView ? widgetHeight(m_tableHeaderView) : 0;
    m_sectionsTop = y;
    m_sections.assign(size_t(sectionCount), SectionLayout());
    for (int s = 0; s < sectionCount; ++s) {
        SectionLayout &sec = m_sections[size_t(s)];
        sec.top = y;
        const int rows = std::max(0, ds->numberOfRowsInSection(this, s));
        // A height from the delegate wins, even 0, and the title is then not asked for. Otherwise
        // the title, the style and a height set by the page decide.
        auto headerOrFooter = [&](bool header) {
            double h = automaticDimension;
            if (del)
                h = header ? del->heightForHeaderInSection(this, s)
                           : del->heightForFooterInSection(this, s);
            if (h >= 0 && std::isfinite(h))
                return h;
            const QString title = header ? ds->titleForHeaderInSection(this, s)
                                         : ds->titleForFooterInSection(this, s);
            const bool set = header ? m_headerHeightSet : m_footerHeightSet;
            const double fallback = header ? m_sectionHeaderHeight : m_sectionFooterHeight;
            // A plain table shows no header or footer without a title, unless a height was set.
            if (m_style == TableViewStyle::Plain && title.isEmpty() && !set)
                return 0.0;
            if (!title.isEmpty() && !set)
                return m_style == TableViewStyle::Plain ? 22.0 : 38.0;
            // Reached with a height the page set, or by a grouped section without a title, which
            // gets the starting 10 points.
            return fallback;
        };
        sec.headerHeight = headerOrFooter(true);
        y += sec.headerHeight;
        // There is one entry more than rows: the last holds the bottom of the last row, so a
        // height is the difference of two neighbours and an empty section still has a front and a
        // back. With a 22-point header at 0 and three rows of 44 the tops are 22, 66, 110 and 154.
        sec.rowTops.resize(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            sec.rowTops[size_t(r)] = y;
            y += rowHeightFor(IndexPath { s, r });
        }
        sec.rowTops[size_t(rows)] = y;
        sec.footerHeight = headerOrFooter(false);
        y += sec.footerHeight;
    }
    // Must be known before placeTableHeaderAndFooter(), which puts the table's footer view at this
    // y.
    m_sectionsBottom = y;
    const double footerH = m_tableFooterView ? widgetHeight(m_tableFooterView) : 0;
    setContentSize(QSizeF(bounds().width(), y + footerH));
    placeTableHeaderAndFooter();
}

// Only the width and the position are imposed; both views keep the height they came with.
void TableView::placeTableHeaderAndFooter()
{
    const double w = bounds().width();
    if (m_tableHeaderView)
        setWidgetFrame(m_tableHeaderView, QRectF(0, 0, w, widgetHeight(m_tableHeaderView)));
    if (m_tableFooterView)
        setWidgetFrame(m_tableFooterView,
                       QRectF(0, m_sectionsBottom, w, widgetHeight(m_tableFooterView)));
}

// With section tops 0, 154 and 300, y = 200 gives section 1. A y above the first section gives 0,
// and so does an empty table, so callers check for sections first. Where sections share a top
// because the earlier ones have no height, the last of them is returned.
int TableView::sectionAt(double y) const
{
    // The last section starting at or above y.
    auto it = std::upper_bound(m_sections.begin(), m_sections.end(), y,
                               [](double v, const SectionLayout &s) { return v < s.top; });
    if (it == m_sections.begin())
        return 0;
    return int(std::distance(m_sections.begin(), it)) - 1;
}

// Answers from the stored layout, not from the data source, so after a data change it gives the
// old count until the layout is rebuilt.
int TableView::numberOfRowsInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[size_t(section)].rowTops.size()) - 1;
}

// A path outside the stored layout gives a null rectangle, which callers test for. A row of zero
// height keeps the table's width, so in a table of some width its rectangle is not null.
QRectF TableView::rectForRowAtIndexPath(const IndexPath &ip) const
{
    if (ip.section < 0 || ip.section >= int(m_sections.size()) || ip.row < 0
        || ip.row >= numberOfRowsInSection(ip.section))
        return QRectF();
    const SectionLayout &sec = m_sections[size_t(ip.section)];
    const double top = sec.rowTops[size_t(ip.row)];
    return QRectF(0, top, bounds().width(), sec.rowTops[size_t(ip.row) + 1] - top);
}

QRectF TableView::rectForSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return QRectF();
    const SectionLayout &sec = m_sections[size_t(section)];
    return QRectF(0, sec.top, bounds().width(), sec.bottom() - sec.top);
}

QRectF TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return QRectF();
    const SectionLayout &sec = m_sections[size_t(section)];
    return QRectF(0, sec.top, bounds().width(), sec.headerHeight);
}

QRectF TableView::rectForFooterInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return QRectF();
    const SectionLayout &sec = m_sections[size_t(section)];
    // The last entry is the bottom of the rows; in a section without rows it is the bottom of the
    // header, so the footer follows that directly.
    return QRectF(0, sec.rowTops.back(), bounds().width(), sec.footerHeight);
}

void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (m_needsReload)
        rebuildLayout();
    // A resize changes widths only: the content height stays as stored, and row heights are not
    // asked for again unless a reload is pending.
    setContentSize(QSizeF(bounds().width(), contentSize().height()));
    placeTableHeaderAndFooter();
    // Cells already shown take the new width here, even when layoutVisible() returns early because
    // a pass is running.
    for (const auto &[ip, cell] : m_visible) {
        if (cell)
            placeCell(cell, ip);
    }
    layoutVisible();
}

// Each change of the offset runs a layout pass, which is why layoutVisible() reads stored tops and
// rebuilds them only when the flag is up.
void TableView::contentOffsetDidChange() { layoutVisible(); }

void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    // Settings made while the table was hidden may still be waiting for a pass.
    if (m_needsReload)
        layoutVisible();
}

void TableView::layoutVisible()
{
    // The page's callbacks and the placing of children can lead back here. A nested call returns
    // at once, since a second pass would change m_visible while the outer one is working with it.
    if (m_inLayout)
        return;
    m_inLayout = true;
    if (m_needsReload)
        rebuildLayout();
    TableViewDataSource *ds = dataSource();
    const QPointF offset = contentOffset();
    QRectF visible(offset.x(), offset.y(), bounds().width(), bounds().height());
    if (!m_visibleArea.isNull())
        visible = visible.intersected(m_visibleArea);

    std::vector<IndexPath> needed;
    std::vector<int> sections;
    if (ds && !m_sections.empty()) {
        for (int s = sectionAt(visible.top()); s < int(m_sections.size()); ++s) {
            const SectionLayout &sec = m_sections[size_t(s)];
            if (sec.top >= visible.bottom())
                break;
            // Recorded before the rows are looked at, because a section without rows can still
            // show a header or footer.
            sections.push_back(s);
            const auto &tops = sec.rowTops;
            const int rows = int(tops.size()) - 1;
            if (rows <= 0)
                continue;
            // The first row whose bottom lies below the visible top.
            auto it = std::upper_bound(tops.begin() + 1, tops.end(), visible.top());
            // The search ran over row bottoms, which are stored one place after their row, hence
            // the minus one. With tops 22, 66, 110, 154 and a visible top of 70 it finds 110 at
            // index 2, so row 1 comes first. When all rows lie above, it yields the row count and
            // the loop does not run.
            for (int r = int(std::distance(tops.begin(), it)) - 1; r < rows; ++r) {
                if (tops[size_t(r)] >= visible.bottom())
                    break;
                // A row without height would never be seen, so no cell is spent on it.
                if (tops[size_t(r) + 1] > tops[size_t(r)])
                    needed.push_back(IndexPath { s, r });
            }
        }
    }

    // Rows that left the view give their cells back first, so that new rows reuse them.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        // The binary search relies on the loops above having gathered the paths by section and
        // then by row. An entry whose cell was deleted elsewhere is erased too, so that the row is
        // given a new cell below.
        if (!std::binary_search(needed.begin(), needed.end(), it->first) || !it->second) {
            if (it->second)
                enqueueCell(it->second);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    // The page may delete the table from within a callback, so this is checked before any member
    // is used again.
    QPointer<TableView> alive(this);
    for (const IndexPath &ip : needed) {
        auto found = m_visible.find(ip);
        if (found != m_visible.end()) {
            placeCell(found->second, ip);
            continue;
        }
        TableViewCell *cell = ds->cellForRowAtIndexPath(this, ip);
        if (!alive)
            return;
        if (!cell) // the data source gave nothing: show an empty row rather than fail
            cell = new TableViewCell(TableViewCellStyle::Default, QString());
        adoptCell(cell);
        // Entered in the map before the delegate hears of it, so that willDisplayCell() can
        // already look the cell up by its path and back.
        m_visible[ip] = cell;
        placeCell(cell, ip);
        if (TableViewDelegate *d = delegate())
            d->willDisplayCell(this, cell, ip);
        if (!alive)
            return;
    }

    // Section headers and footers of the sections in view.
    for (auto *map : { &m_headers, &m_footers }) {
        // Views of sections out of view are hidden but stay in the map, ready to be shown again
        // without asking the page.
        for (auto &[s, sv] : *map) {
            if (sv.view && std::find(sections.begin(), sections.end(), s) == sections.end())
                sv.view->hide();
        }
    }
    for (int s : sections) {
        layoutSupplementary(true, s, visible);
        if (!alive)
            return;
        layoutSupplementary(false, s, visible);
        if (!alive)
            return;
    }
    m_inLayout = false;
}

// Works out the frame first and asks for a view only if that frame is in sight. The view comes
// from the map while it is current, then from the delegate, and last from the section's title.
void TableView::layoutSupplementary(bool header, int section, const QRectF &visible)
{
    const SectionLayout &sec = m_sections[size_t(section)];
    const double h = header ? sec.headerHeight : sec.footerHeight;
    auto &map = header ? m_headers : m_footers;
    auto found = map.find(section);
    // The section may have had a header or footer before the last rebuild, so one still in the map
    // has to be hidden.
    if (h <= 0) {
        if (found != map.end() && found->second.view)
            found->second.view->hide();
        return;
    }
    double y = header ? sec.top : sec.rowTops.back();
    if (header && m_style == TableViewStyle::Plain) {
        // Plain headers float at the top while their section's rows are in view.
        const double top = visible.top() + contentInset().top;
        // The header follows the visible top but goes neither above its section nor below the end
        // of the rows. With a section from 0, a 22-point header, rows ending at 154 and no inset,
        // a visible top of 100 puts it at 100; at 140 it stays at 132 and is pushed out by what
        // follows.
        y = std::max(y, std::min(top, sec.rowTops.back() - h));
    }
    const QRectF frame(0, y, bounds().width(), h);
    if (!frame.intersects(visible)) {
        if (found != map.end() && found->second.view)
            found->second.view->hide();
        return;
    }
    QWidget *view = nullptr;
    // Reloads and renumbering raise m_generation, which outdates all stored views at once. Within
    // a generation the page is not asked again while scrolling, as long as it gave a view.
    if (found != map.end() && found->second.view && found->second.generation == m_generation) {
        view = found->second.view;
    } else {
        TableViewDelegate *d = delegate();
        QPointer<TableView> alive(this);
        view = d ? (header ? d->viewForHeaderInSection(this, section)
                           : d->viewForFooterInSection(this, section))
                 : nullptr;
        if (!alive)
            return;
        QWidget *old = found != map.end() ? found->second.view.data() : nullptr;
        if (!view && old && old->property("kitSectionTitle").toBool()
            && found->second.generation == m_generation)
            view = old;
        if (!view) {
            TableViewDataSource *ds = dataSource();
            const QString title = ds ? (header ? ds->titleForHeaderInSection(this, section)
                                               : ds->titleForFooterInSection(this, section))
                                     : QString();
            if (!title.isEmpty()) {
                view = new SectionTitleView(title, m_style == TableViewStyle::Grouped);
                view->setProperty("kitSectionTitle", true);
            }
        }
        if (old && old != view) {
            // Another view replaces the old one, unless the old one serves another section.
            bool elsewhere = false;
            for (const auto &[s, sv] : map) {
                if (s != section && sv.view == old)
                    elsewhere = true;
            }
            if (!elsewhere) {
                old->hide();
                old->deleteLater();
            }
        }
        // An empty result is stored as well but does not count as current, so a delegate that had
        // no view yet is asked again on the next pass.
        map[section] = SupplementaryView { view, m_generation };
        if (!view)
            return;
        if (view->parentWidget() != this)
            addSubview(view);
    }
    if (!view)
        return;
    setWidgetFrame(view, frame);
    view->show();
    // Cells added later would otherwise lie above a floating header.
    view->raise();
}

void TableView::adoptCell(TableViewCell *cell)
{
    // The page may hand back a cell it kept from before. It must leave the waiting list, or
    // enqueueCell() could delete it as the oldest while it is on show.
    m_detached.removeAll(cell);
    if (cell->parentWidget() != this)
        addSubview(cell);
}

// Brings a cell fully in line with the table's state for this row: frame, selection, editing
// marks, separator and visibility. A reused cell still carries the state of its former row, so
// each of these is set from the table and not assumed.
void TableView::placeCell(TableViewCell *cell, const IndexPath &ip)
{
    // While a row is being dragged the others make room, so cells that scroll in must take their
    // shifted places too.
    const QRectF rect = m_reordering ? reorderRectFor(ip) : rectForRowAtIndexPath(ip);
    if (cell->frame() != rect)
        cell->setFrame(rect);
    cell->setSelected(m_selected.contains(ip), false);
    if (cell->isEditing() != m_editing)
        cell->setEditing(m_editing, false);
    if (m_editing) {
        // A row that may not be edited shows no mark, but it may still have a reorder handle, as
        // the two are asked for separately.
        cell->setEditingStyleShown(isEditable(ip) ? editingStyleFor(ip)
                                                  : TableViewCellEditingStyle::None);
        cell->setShowsReorderControl(canMove(ip));
    }
    applySeparator(cell, ip);
    if (cell->isHidden() || !cell->isVisible())
        cell->setHidden(false);
}

void TableView::applySeparator(TableViewCell *cell, const IndexPath &ip)
{
    // The last row of a group gets its line across the full width, without insets, to close the
    // group.
    const bool lastInGroup = m_style == TableViewStyle::Grouped
        && ip.row == numberOfRowsInSection(ip.section) - 1;
    cell->setSeparator(m_separatorStyle == TableViewCellSeparatorStyle::SingleLine,
                       m_separatorColor, lastInGroup ? 0 : m_separatorInset.left,
                       lastInGroup ? 0 : m_separatorInset.right);
}

// Hides a cell and puts it aside. It does not touch m_visible: each caller erases or replaces the
// entry itself, since most are looping over the map at the time.
void TableView::enqueueCell(TableViewCell *cell)
{
    // A cell put aside with its delete button open would come back shifted for another row. Both
    // swipe members are cleared because the open row has lost its cell.
    if (cell == m_swipeCell) {
        cell->setSwipeOffset(0, QString());
        m_swipeCell = nullptr;
        m_swipeOpen = IndexPath { -1, -1 };
    }
    cell->setHighlighted(false, false);
    cell->setHidden(true);
    if (cell->reuseIdentifier().isEmpty()) {
        // Without an identifier a cell is not reused; the page may still hold it (static
        // rows), so only the oldest of many are let go.
        m_detached.append(cell);
        while (m_detached.size() > kMaxDetachedCells) {
            // A cell in the list may have been deleted by someone else meanwhile; its entry still
            // counts towards the limit until it is taken out here.
            QPointer<TableViewCell> oldest = m_detached.takeFirst();
            if (oldest)
                oldest->deleteLater();
        }
        return;
    }
    // Pooled cells remain hidden children of the table, so its destructor still deletes them.
    m_reusePool[cell->reuseIdentifier()].append(cell);
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto it = m_reusePool.find(identifier);
    if (it == m_reusePool.end())
        return nullptr;
    while (!it->isEmpty()) {
        // The cell put aside last is taken first, and entries whose cell has been deleted are
        // passed over. Taking it out of the pool leaves the caller to return it to the table for a
        // row.
        QPointer<TableViewCell> cell = it->takeLast();
        if (cell) {
            cell->prepareForReuse();
            return cell;
        }
    }
    return nullptr;
}

// Spares the caller the null check of the shorter form: the pool is tried first, then a registered
// factory, then a plain default cell. The result is null only if a factory returns null.
TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier,
                                                            const IndexPath &indexPath)
{
    if (TableViewCell *cell = dequeueReusableCellWithIdentifier(identifier))
        return cell;
    auto factory = m_factories.find(identifier);
    if (factory != m_factories.end())
        return (*factory)(identifier);
    return new TableViewCell(TableViewCellStyle::Default, identifier);
}

void TableView::registerCellFactory(const QString &identifier,
                                    std::function<TableViewCell *(const QString &)> factory)
{
    // Registering an identifier again replaces its factory, but cells already pooled under it are
    // still handed out first.
    m_factories.insert(identifier, std::move(factory));
}

// Limits which rows get cells to a part of the content, given in content coordinates. A null
// rectangle lifts the limit, so the whole viewport counts again.
void TableView::setVisibleArea(const QRectF &area)
{
    if (area == m_visibleArea)
        return;
    m_visibleArea = area;
    layoutVisible();
}

int TableView::numberOfCellObjects() const
{
    // Counts hidden cells too, both pooled and waiting ones, so it shows how well cells are reused
    // and not how many rows are in view.
    return int(findChildren<TableViewCell *>(Qt::FindDirectChildrenOnly).size());
}

void TableView::dropAllCells()
{
    for (const auto &[ip, cell] : m_visible) {
        if (cell)
            enqueueCell(cell);
    }
    // Cleared after the loop, since enqueueCell() leaves the map alone.
    m_visible.clear();
}

// --- data changes ---------------------------------------------------------------------------

void TableView::reloadData()
{
    hideDeleteConfirmation();
    m_selected.clear();
    // Headers and footers are asked for again as their sections are laid out; until then the old
    // views remain in the maps.
    ++m_generation;
    // Cells go back to the pool before the new layout asks for any, so the reload can be served
    // with the same objects.
    dropAllCells();
    rebuildLayout();
    // A shorter list brings the offset back into its range.
    const QPointF max = maximumContentOffset();
    // Without insets, a content height that falls from 1000 to 500 in a 400-point view moves an
    // offset of 600 back to 100. During a drag the offset is left to the finger.
    if (!isDragging() && contentOffset().y() > max.y())
        setContentOffset(QPointF(contentOffset().x(), max.y()));
    layoutVisible();
}

// Gives up only the cells in view for these rows, so that they are asked for anew; the selection
// stays. Rows out of view have no cell to give up, and all heights are read again by the rebuild.
void TableView::reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation)
{
    for (const IndexPath &ip : indexPaths) {
        auto it = m_visible.find(ip);
        if (it != m_visible.end()) {
            if (it->second)
                enqueueCell(it->second);
            m_visible.erase(it);
        }
    }
    // Inside beginUpdates() the data source may be halfway through its changes, so the counts are
    // not read before endUpdates().
    if (m_updateDepth > 0) {
        m_needsReload = true;
        return;
    }
    rebuildLayout();
    layoutVisible();
}

// Keeps the selection and the cells of the other sections, unlike reloadData(). Cells are not
// renumbered here, so the other sections must have kept their indexes.
void TableView::reloadSections(const QList<int> &sections, TableViewRowAnimation)
{
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (sections.contains(it->first.section)) {
            if (it->second)
                enqueueCell(it->second);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    for (int s : sections) {
        m_headers.erase(s);
        m_footers.erase(s);
    }
    ++m_generation;
    rebuildLayout();
    layoutVisible();
}

// Moves everything stored by path to its new path: cells in view and the selection. The map
// function answers with an invalid path for a row that is gone, whose cell is then put aside. Rows
// that are new have no entry afterwards, which is how layoutVisible() knows to ask for their
// cells.
void TableView::remapIndexPaths(const std::function<IndexPath(const IndexPath &)> &map)
{
    hideDeleteConfirmation();
    // Built beside the old map, because writing new paths into m_visible during the loop could
    // overwrite cells not yet moved.
    std::map<IndexPath, QPointer<TableViewCell>> remapped;
    for (const auto &[ip, cell] : m_visible) {
        const IndexPath to = map(ip);
        if (to.isValid() && cell)
            remapped[to] = cell;
        else if (cell)
            enqueueCell(cell);
    }
    m_visible.swap(remapped);
    SelectedIndexPaths selected;
    // Goes through the selection in its own order, so the first selected row remains the first.
    for (const IndexPath &ip : m_selected.inOrder()) {
        const IndexPath to = map(ip);
        if (to.isValid())
            selected.insert(to);
    }
    m_selected = selected;
    ++m_generation;
    // The paths have been renumbered already, so the next change in the same update block counts
    // from the result of this one.
    if (m_updateDepth > 0) {
        m_needsReload = true;
        return;
    }
    rebuildLayout();
    const QPointF max = maximumContentOffset();
    if (!isDragging() && contentOffset().y() > max.y())
        setContentOffset(QPointF(contentOffset().x(), max.y()));
    layoutVisible();
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation)
{
    QList<IndexPath> sorted = indexPaths;
    // The paths name places in the finished table, so they must be applied in rising order, each
    // shift counting for the next test. With rows 1 and 3 inserted, old row 1 becomes 2 and old
    // row 2 becomes 4.
    std::sort(sorted.begin(), sorted.end());
    remapIndexPaths([sorted](const IndexPath &ip) {
        int shift = 0;
        for (const IndexPath &ins : sorted) {
            if (ins.section == ip.section && ins.row <= ip.row + shift)
                ++shift;
        }
        return IndexPath { ip.section, ip.row + shift };
    });
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths, TableViewRowAnimation)
{
    // Here the paths name rows as they were before the call, so their order does not matter, but
    // each may be listed only once or it would shift the others twice. With rows 1 and 3 deleted,
    // old row 4 becomes 2.
    remapIndexPaths([indexPaths](const IndexPath &ip) {
        int shift = 0;
        for (const IndexPath &del : indexPaths) {
            if (del == ip)
                return IndexPath { -1, -1 };
            if (del.section == ip.section && del.row < ip.row)
                ++shift;
        }
        return IndexPath { ip.section, ip.row - shift };
    });
}

void TableView::insertSections(const QList<int> &sections, TableViewRowAnimation)
{
    QList<int> sorted = sections;
    // Sorted for the same reason as inserted rows. With sections 0 and 2 inserted, old section 0
    // becomes 1 and old section 1 becomes 3.
    std::sort(sorted.begin(), sorted.end());
    m_headers.clear();
    m_footers.clear();
    remapIndexPaths([sorted](const IndexPath &ip) {
        int section = ip.section;
        for (int ins : sorted) {
            if (ins <= section)
                ++section;
        }
        return IndexPath { section, ip.row };
    });
}

void TableView::deleteSections(const QList<int> &sections, TableViewRowAnimation)
{
    m_headers.clear();
    m_footers.clear();
    // Indexes count from before the call: with sections 0 and 2 deleted, section 3 becomes 1. Rows
    // keep their number within the section.
    remapIndexPaths([sections](const IndexPath &ip) {
        if (sections.contains(ip.section))
            return IndexPath { -1, -1 };
        int shift = 0;
        for (int del : sections) {
            if (del < ip.section)
                ++shift;
        }
        return IndexPath { ip.section - shift, ip.row };
    });
}

// Only renumbers what the table holds; the data source must have moved the row itself.
void TableView::moveRowAtIndexPath(const IndexPath &from, const IndexPath &to)
{
    remapIndexPaths([from, to](const IndexPath &ip) {
        if (ip == from)
            return to;
        // The row is taken out first and put in second, so the target counts without the moved
        // row. Moving row 1 to 3 turns row 2 into 1 and row 3 into 2, while row 4 goes to 3 and
        // back to 4.
        IndexPath r = ip;
        if (ip.section == from.section && ip.row > from.row)
            --r.row;
        if (r.section == to.section && r.row >= to.row)
            ++r.row;
        return r;
    });
}

void TableView::beginUpdates() { ++m_updateDepth; }

void TableView::endUpdates()
{
    // Update blocks can be nested: only the outermost end rebuilds, and an end without a beginning
    // is ignored.
    if (m_updateDepth > 0 && --m_updateDepth == 0) {
        rebuildLayout();
        layoutVisible();
    }
}

// --- queries --------------------------------------------------------------------------------

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath) const
{
    // Only rows in view have a cell, so callers must expect null for the others.
    return m_visible.cellAt(indexPath);
}

QList<TableViewCell *> TableView::visibleCells() const
{
    return m_visible.cells();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    return m_visible.paths();
}

IndexPath TableView::indexPathForCell(const QWidget *cellOrSubview) const
{
    return m_visible.pathOf(cellOrSubview, this);
}

IndexPath TableView::indexPathForRowAtPoint(const QPointF &point) const
{
    if (m_sections.empty())
        return IndexPath { -1, -1 };
    const int s = sectionAt(point.y());
    const auto &tops = m_sections[size_t(s)].rowTops;
    // A point on the section's header or footer belongs to no row.
    if (point.y() < tops.front() || point.y() >= tops.back())
        return IndexPath { -1, -1 };
    // A point on the border of two rows belongs to the lower one: with tops 22, 66 and 110, y = 66
    // gives row 1.
    auto it = std::upper_bound(tops.begin(), tops.end(), point.y());
    return IndexPath { s, int(std::distance(tops.begin(), it)) - 1 };
}

QWidget *TableView::headerViewForSection(int section) const
{
    auto it = m_headers.find(section);
    return it != m_headers.end() ? it->second.view.data() : nullptr;
}

QWidget *TableView::footerViewForSection(int section) const
{
    auto it = m_footers.find(section);
    return it != m_footers.end() ? it->second.view.data() : nullptr;
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath,
                                       TableViewScrollPosition position, bool animated)
{
    // A page may change settings and scroll in the same turn, so the row's place must come from
    // the new layout.
    if (m_needsReload)
        rebuildLayout();
    const QRectF rect = rectForRowAtIndexPath(indexPath);
    if (rect.isNull())
        return;
    const double viewH = bounds().height();
    double y = contentOffset().y();
    switch (position) {
    case TableViewScrollPosition::Top:
        y = rect.top() - contentInset().top;
        break;
    case TableViewScrollPosition::Middle:
        y = rect.center().y() - viewH / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = rect.bottom() - viewH + contentInset().bottom;
        break;
    case TableViewScrollPosition::None:
        // Moves only as far as needed: in a 400-point view at offset 0 without insets, a row from
        // 440 to 484 gives offset 84, and a row in full view gives no change. The top is tested
        // first, so a row above the view is brought down to its top edge.
        if (rect.top() < y + contentInset().top)
            y = rect.top() - contentInset().top;
        else if (rect.bottom() > y + viewH - contentInset().bottom)
            y = rect.bottom() - viewH + contentInset().bottom;
        break;
    }
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    // The ends of the content win over the wished position, so the last rows cannot be brought to
    // the top of the view.
    setContentOffset(QPointF(contentOffset().x(), std::clamp(y, min.y(), max.y())), animated);
}

// --- selection ------------------------------------------------------------------------------

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated,
                                     TableViewScrollPosition position)
{
    // A selection made from code tells neither the delegate nor the didSelectRow signal, in
    // contrast to cellTapped(). Editing has its own setting for multiple selection.
    const bool multiple = m_editing ? m_allowsMultiEditing : m_allowsMultipleSelection;
    if (!multiple) {
        for (const IndexPath &ip : m_selected.inOrder()) {
            if (TableViewCell *c = cellForRowAtIndexPath(ip))
                c->setSelected(false, animated);
        }
        m_selected.clear();
    }
    // The selection is kept by path, so a row out of view can be selected too; placeCell() marks
    // its cell when it appears.
    m_selected.insert(indexPath);
    if (TableViewCell *c = cellForRowAtIndexPath(indexPath))
        c->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    m_selected.remove(indexPath);
    if (TableViewCell *c = cellForRowAtIndexPath(indexPath))
        c->setSelected(false, animated);
}

IndexPath TableView::indexPathForSelectedRow() const
{
    return m_selected.first();
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const { return m_selected.inOrder(); }

// Handles a tap in a fixed order: the delegate may refuse it, a second tap in multiple selection
// takes the row out, otherwise the other rows are deselected before this one is selected and
// reported.
void TableView::cellTapped(TableViewCell *cell)
{
    const IndexPath ip = indexPathForCell(cell);
    if (!ip.isValid())
        return;
    const bool selectable = m_editing ? (m_allowsSelectionDuringEditing || m_allowsMultiEditing)
                                      : m_allowsSelection;
    if (!selectable)
        return;
    QPointer<TableView> alive(this);
    TableViewDelegate *d = delegate();
    if (d && !d->shouldHighlightRowAtIndexPath(this, ip))
        return;
    const bool multiple = m_editing ? m_allowsMultiEditing : m_allowsMultipleSelection;
    if (multiple && m_selected.contains(ip)) {
        deselectRowAtIndexPath(ip, false);
        if (d)
            d->didDeselectRowAtIndexPath(this, ip);
        return;
    }
    if (!multiple) {
        // A copy, because the loop changes the selection and the delegate's callbacks may do so
        // too.
        const QList<IndexPath> previous = m_selected.inOrder();
        for (const IndexPath &old : previous) {
            // A tap on the row already selected does not deselect it, but it is reported as
            // selected once more below.
            if (old == ip)
                continue;
            deselectRowAtIndexPath(old, false);
            // The delegate is fetched again each time, as an earlier callback may have replaced or
            // removed it.
            if ((d = delegate()))
                d->didDeselectRowAtIndexPath(this, old);
            if (!alive)
                return;
        }
    }
    m_selected.insert(ip);
    // The cell is looked up anew, since a callback may have reloaded the table and given the row
    // another one.
    if (TableViewCell *c = cellForRowAtIndexPath(ip))
        c->setSelected(true, false);
    Q_EMIT didSelectRow(ip);
    if (!alive)
        return;
    if ((d = delegate()))
        d->didSelectRowAtIndexPath(this, ip);
}

void TableView::cellAccessoryTapped(TableViewCell *cell)
{
    const IndexPath ip = indexPathForCell(cell);
    if (!ip.isValid())
        return;
    // These two accessories are mere signs and no buttons, so a tap on them counts as a tap on the
    // row.
    if (cell->accessoryType() == TableViewCellAccessoryType::DisclosureIndicator
        || cell->accessoryType() == TableViewCellAccessoryType::Checkmark) {
        cellTapped(cell);
        return;
    }
    if (TableViewDelegate *d = delegate())
        d->accessoryButtonTappedForRowWithIndexPath(this, ip);
}

// --- editing --------------------------------------------------------------------------------

bool TableView::isEditable(const IndexPath &indexPath)
{
    TableViewDataSource *ds = dataSource();
    return ds && ds->canEditRowAtIndexPath(this, indexPath);
}

bool TableView::canMove(const IndexPath &indexPath)
{
    TableViewDataSource *ds = dataSource();
    return ds && ds->canMoveRowAtIndexPath(this, indexPath);
}

TableViewCellEditingStyle TableView::editingStyleFor(const IndexPath &indexPath)
{
    TableViewDelegate *d = delegate();
    // Without a delegate, rows that the data source lets be edited can be deleted.
    return d ? d->editingStyleForRowAtIndexPath(this, indexPath)
             : TableViewCellEditingStyle::Delete;
}

QString TableView::deleteTitleFor(const IndexPath &indexPath)
{
    TableViewDelegate *d = delegate();
    QString title = d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(this, indexPath)
                      : QString();
    // The button's width is worked out from the title, so an empty one is replaced by the built-in
    // word.
    return title.isEmpty() ? QStringLiteral("删除") : title;
}

void TableView::setEditing(bool editing, bool animated)
{
    if (editing == m_editing)
        return;
    hideDeleteConfirmation();
    // A row still in the air is dropped at the slot under it before the mode changes, which can
    // call the data source.
    if (m_reordering)
        finishReorder();
    m_reorderFrom = IndexPath { -1, -1 };
    m_editing = editing;
    // Selection of the other mode does not carry over.
    for (const IndexPath &ip : m_selected.inOrder()) {
        if (TableViewCell *c = cellForRowAtIndexPath(ip))
            c->setSelected(false, false);
    }
    m_selected.clear();
    // Cells in view get the new mode here; the others pick it up in placeCell() when they appear.
    for (const auto &[ip, cell] : m_visible) {
        if (cell)
            placeCell(cell, ip);
    }
}

void TableView::editingMarkTapped(TableViewCell *cell)
{
    const IndexPath ip = indexPathForCell(cell);
    if (!ip.isValid())
        return;
    // The mark of a deleting row only opens the confirmation button, so deletion takes a second
    // tap. For another style the mark acts like the row.
    if (editingStyleFor(ip) == TableViewCellEditingStyle::Delete)
        showDeleteConfirmationForRowAtIndexPath(ip);
    else
        cellTapped(cell);
}

void TableView::showDeleteConfirmationForRowAtIndexPath(const IndexPath &indexPath)
{
    // Only one row has its button open at a time, because m_swipeCell and m_swipeOpen remember
    // just one.
    if (m_swipeOpen.isValid() && !(m_swipeOpen == indexPath))
        hideDeleteConfirmation();
    TableViewCell *cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    const QString title = deleteTitleFor(indexPath);
    // The content slides left by exactly the button's width, hence the negative offset.
    cell->setSwipeOffset(-cell->deleteButtonWidth(title), title);
    m_swipeCell = cell;
    m_swipeOpen = indexPath;
}

// Clears the cell and the path together, as pressBegan() goes by the path alone when it decides
// whether a button is open. Calling it with none open does no harm.
void TableView::hideDeleteConfirmation()
{
    if (m_swipeCell)
        m_swipeCell->setSwipeOffset(0, QString());
    m_swipeCell = nullptr;
    m_swipeOpen = IndexPath { -1, -1 };
}

void TableView::deleteButtonTapped(TableViewCell *cell)
{
    // The path is read before the button closes, and the data source is called last because it may
    // reload the table. The row stays until the data source removes it and calls
    // deleteRowsAtIndexPaths() or reloads.
    const IndexPath ip = indexPathForCell(cell);
    hideDeleteConfirmation();
    if (!ip.isValid())
        return;
    if (TableViewDataSource *ds = dataSource())
        ds->commitEditingStyle(this, TableViewCellEditingStyle::Delete, ip);
}

bool TableView::pressBegan(QWidget *target)
{
    if (m_swipeOpen.isValid()) {
        // With a delete button shown, a touch anywhere else only hides it.
        QPushButton *button = m_swipeCell ? m_swipeCell->deleteConfirmationButton() : nullptr;
        bool onButton = false;
        // The touch may land on a child of the button, so the parents are searched as well.
        for (QWidget *w = target; w; w = w->parentWidget()) {
            if (w == button)
                onButton = true;
        }
        if (!onButton) {
            hideDeleteConfirmation();
            return true;
        }
        return false;
    }
    // Forgets the handle of an earlier press, or the next drag anywhere would lift that row.
    m_reorderFrom = IndexPath { -1, -1 };
    if (m_editing) {
        // A press on a row's handle belongs to the reordering alone: the row is not tapped.
        for (const auto &[ip, cell] : m_visible) {
            QWidget *handle = cell ? cell->reorderControl() : nullptr;
            if (handle && (target == handle || handle->isAncestorOf(target))) {
                // The scroll view still has to see the press in order to follow the finger; its
                // answer is not needed, as the press is taken either way. The row is lifted only
                // when panBegan() comes.
                ScrollView::pressBegan(target);
                m_reorderFrom = ip;
                m_reorderCell = cell;
                return true;
            }
        }
    }
    return ScrollView::pressBegan(target);
}

void TableView::pressEndedWithoutPan()
{
    // The finger left the handle without dragging, so no row is to be lifted.
    m_reorderFrom = IndexPath { -1, -1 };
    m_reorderCell = nullptr;
    ScrollView::pressEndedWithoutPan();
}

// The slot the lifted row would take if dropped now: the one whose top lies nearest its top.
int TableView::reorderSlot() const
{
    const SectionLayout &sec = m_sections[size_t(m_reorderFrom.section)];
    const auto &tops = sec.rowTops;
    const int from = m_reorderFrom.row;
    const double liftedTop = tops[size_t(from)] + m_reorderDy;
    const int rows = int(tops.size()) - 1;
    int best = from;
    double bestDistance = std::abs(m_reorderDy);
    // Adds up the tops of the slots as they would be without the lifted row, which matters when
    // heights differ. With three rows of 44 from 0 and row 0 lifted by 50, the slots begin at 0,
    // 44 and 88, and slot 1 is nearest.
    double slotTop = tops[0];
    for (int slot = 0; slot < rows; ++slot) {
        // The search starts with the row's own slot as best and needs a smaller distance to leave
        // it, so a tie keeps the row where it was.
        if (std::abs(slotTop - liftedTop) < bestDistance) {
            best = slot;
            bestDistance = std::abs(slotTop - liftedTop);
        }
        // The next slot starts below the next row other than the lifted one.
        const int other = slot < from ? slot : slot + 1;
        if (other < rows)
            slotTop += tops[size_t(other) + 1] - tops[size_t(other)];
    }
    return best;
}

QRectF TableView::reorderRectFor(const IndexPath &ip) const
{
    QRectF rect = rectForRowAtIndexPath(ip);
    if (ip.section != m_reorderFrom.section || rect.isNull())
        return rect;
    const auto &tops = m_sections[size_t(ip.section)].rowTops;
    const int from = m_reorderFrom.row;
    const double liftedHeight = tops[size_t(from) + 1] - tops[size_t(from)];
    if (ip.row == from) {
        rect.translate(0, m_reorderDy);
        return rect;
    }
    // The other rows close the lifted row's place and open one at the slot under it.
    const int slot = reorderSlot();
    if (ip.row > from)
        rect.translate(0, -liftedHeight);
    // The row's number among the others, without the lifted one. With rows of 44, row 0 lifted and
    // slot 1 under it, row 1 moves up to 0, while row 2 goes up and down again and stays at 88,
    // which leaves the gap at 44.
    const int index = ip.row < from ? ip.row : ip.row - 1;
    if (index >= slot)
        rect.translate(0, liftedHeight);
    return rect;
}

void TableView::placeReorderingCells()
{
    for (const auto &[ip, cell] : m_visible) {
        if (cell && ip.section == m_reorderFrom.section)
            cell->setFrame(reorderRectFor(ip));
    }
    // The lifted cell has to pass over its neighbours and not beneath them.
    if (m_reorderCell)
        m_reorderCell->raise();
}

void TableView::finishReorder()
{
    const IndexPath from = m_reorderFrom;
    // The slot is worked out from the drag's members, so this must come before they are cleared.
    const IndexPath to { from.section, reorderSlot() };
    // The drag ends before the data source is called, so a reload from there places the cells at
    // their normal frames.
    m_reordering = false;
    m_reorderDy = 0;
    m_reorderFrom = IndexPath { -1, -1 };
    m_reorderCell = nullptr;
    if (!(from == to)) {
        QPointer<TableView> alive(this);
        const int generation = m_generation;
        if (TableViewDataSource *ds = dataSource())
            ds->moveRowAtIndexPath(this, from, to);
        if (!alive)
            return;
        // The cells follow their rows, unless the data source reloaded everything itself.
        if (generation == m_generation) {
            moveRowAtIndexPath(from, to);
            return;
        }
    }
    // A row dropped on its own slot goes back to its place.
    layoutVisible();
}

bool TableView::panShouldBegin(QWidget *target, Qt::Orientation axis)
{
    m_swiping = false;
    if (m_reorderFrom.isValid())
        return true; // the lifted row takes the drag, whichever way it starts
    // A sideways drag opens the delete button only outside editing and only if the table itself
    // cannot scroll sideways. The row must be editable and of the deleting style; otherwise the
    // drag is declined.
    if (axis == Qt::Horizontal && !m_editing && !canScroll(Qt::Horizontal)) {
        const IndexPath ip = indexPathForCell(target);
        if (ip.isValid() && isEditable(ip)
            && editingStyleFor(ip) == TableViewCellEditingStyle::Delete) {
            m_swiping = true;
            m_swipeCell = cellForRowAtIndexPath(ip);
            m_swipeOpen = ip;
            return true;
        }
        return false;
    }
    return ScrollView::panShouldBegin(target, axis);
}

void TableView::panBegan(Qt::Orientation axis)
{
    // The table may have been reloaded between the press and the drag, so the row is checked
    // against the present layout before its tops are used.
    if (m_reorderFrom.isValid() && m_reorderFrom.section < int(m_sections.size())
        && m_reorderFrom.row < numberOfRowsInSection(m_reorderFrom.section)) {
        m_reordering = true;
        m_reorderDy = 0;
        // The travel so far goes through the ordinary move, so it is held within the section like
        // later steps.
        panMoved(panTravel());
        return;
    }
    m_reorderFrom = IndexPath { -1, -1 };
    if (m_swiping) {
        // Other rows close their buttons.
        for (const auto &[ip, cell] : m_visible) {
            if (cell && cell != m_swipeCell && cell->swipeOffset() != 0)
                cell->setSwipeOffset(0, QString());
        }
        return;
    }
    // Scrolling closes an open delete button.
    hideDeleteConfirmation();
    ScrollView::panBegan(axis);
}

void TableView::panMoved(const QPointF &fingerDelta)
{
    if (m_reordering) {
        // The row follows the finger up and down, within its own section.
        const auto &tops = m_sections[size_t(m_reorderFrom.section)].rowTops;
        const int from = m_reorderFrom.row;
        const double height = tops[size_t(from) + 1] - tops[size_t(from)];
        // With tops 0, 44, 88 and 132, row 1 can move by -44 to 44. The limited value is what is
        // kept, so travel past the edge is not saved up and the row turns back together with the
        // finger.
        m_reorderDy = std::clamp(m_reorderDy + fingerDelta.y(), tops.front() - tops[size_t(from)],
                                 tops.back() - height - tops[size_t(from)]);
        placeReorderingCells();
        return;
    }
    if (!m_swiping) {
        ScrollView::panMoved(fingerDelta);
        return;
    }
    // The cell may have been put aside during the drag, and enqueueCell() then clears this
    // pointer.
    if (!m_swipeCell)
        return;
    const QString title = deleteTitleFor(m_swipeOpen);
    // The row can be pulled left over at most 80 percent of the width, 256 points of 320, and not
    // to the right of its resting place.
    const double limit = -bounds().width() * 0.8;
    const double offset = std::clamp(m_swipeCell->swipeOffset() + fingerDelta.x(), limit, 0.0);
    m_swipeCell->setSwipeOffset(offset, title);
}

void TableView::panEnded(const QPointF &velocity)
{
    if (m_reordering) {
        finishReorder();
        return;
    }
    if (!m_swiping) {
        ScrollView::panEnded(velocity);
        return;
    }
    m_swiping = false;
    if (!m_swipeCell) {
        m_swipeOpen = IndexPath { -1, -1 };
        return;
    }
    const QString title = deleteTitleFor(m_swipeOpen);
    const double width = m_swipeCell->deleteButtonWidth(title);
    // Opens past half the button's width or on a quick flick to the left, while a quick flick to
    // the right closes in any case. With a width of 80, an offset of -50 at rest opens, -10 at a
    // velocity of -500 opens too, and -50 at 500 closes.
    const bool open = m_swipeCell->swipeOffset() < -width / 2 || velocity.x() < -400;
    if (open && velocity.x() <= 400)
        showDeleteConfirmationForRowAtIndexPath(m_swipeOpen);
    else
        hideDeleteConfirmation();
}

} // namespace Kit
