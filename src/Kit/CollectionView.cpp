/*
 * Lays out sections of items as rectangles and keeps cells only for those in view. rebuildLayout()
 * asks the data source and delegate for counts and sizes and stores every rectangle;
 * layoutVisible() then compares them with the visible part, hides and pools what has left, and
 * asks the data source for what is new. The data source in turn takes views from the pools through
 * the dequeue methods. Scrolling repeats only the second step, while reloads and size changes run
 * both. Selection is kept by index path, apart from the cells, and put on them again at each pass.
 */
#include "Kit/CollectionView.h"

#include <algorithm>
#include <cmath>

namespace Kit {

namespace {

// Cells and supplementary views share one pool table, so the kind goes in front: identifier "a"
// gives "Cell/a" for a cell and "SectionHeader/a" for a header.
QString poolKey(const QString &kind, const QString &identifier)
{
    return kind + QLatin1Char('/') + identifier;
}

const QString kCellKind = QStringLiteral("Cell");

} // namespace

CollectionView::CollectionView(const QRectF &frame, const CollectionViewFlowLayout &layout,
                               QWidget *parent)
    : ScrollView(frame, parent)
    , m_layout(layout)
{
    setBackgroundColor(Qt::black); // as the phone's default; pages set their own
    if (vertical())
        setAlwaysBounceVertical(false);
}

CollectionView::~CollectionView()
{
    // Cleared before the base class and the child widgets are torn down, so that nothing running
    // then reaches the data source or delegate through this view. setDelegate() also clears the
    // pointer handed to ScrollView.
    m_dataSource = nullptr;
    m_cvDelegate = nullptr;
    setDelegate(nullptr);
}

void CollectionView::setCollectionViewLayout(const CollectionViewFlowLayout &layout)
{
    m_layout = layout;
    m_needsReload = true;
    layoutVisible();
}

CollectionViewDataSource *CollectionView::dataSource() const
{
    return m_dataSource.get();
}

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    m_needsReload = true;
    // Queued, so the caller can finish its setup before any question is asked. If another pass has
    // measured by then, the flag is down and nothing is done; with this as context, the call is
    // dropped when the view is destroyed first.
    QMetaObject::invokeMethod(this, [this] {
        if (m_needsReload)
            layoutVisible();
    }, Qt::QueuedConnection);
}

CollectionViewDelegate *CollectionView::delegate() const
{
    return m_cvDelegate.get();
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_cvDelegate = delegate;
    // The base class gets the same object for its scroll callbacks. Sizes and insets come from the
    // delegate too, hence the mark; the measuring itself waits for the next layout pass.
    ScrollView::setDelegate(delegate);
    m_needsReload = true;
}

void CollectionView::registerCellFactory(const QString &identifier,
                                         std::function<CollectionViewCell *()> factory)
{
    // Registering an identifier again replaces its factory; cells already made by the old one stay
    // in use and in the pool.
    m_cellFactories.insert(identifier, std::move(factory));
}

void CollectionView::registerSupplementaryFactory(
    const QString &kind, const QString &identifier,
    std::function<CollectionReusableView *()> factory)
{
    m_supplementaryFactories.insert(poolKey(kind, identifier), std::move(factory));
}

CollectionViewCell *CollectionView::dequeueReusableCellWithReuseIdentifier(
    const QString &identifier, const IndexPath &)
{
    auto &pool = m_pool[poolKey(kCellKind, identifier)];
    // The most recently freed cell is taken first. Entries whose widget has been deleted meanwhile
    // are null, fail the cast and are dropped on the way.
    while (!pool.isEmpty()) {
        QPointer<CollectionReusableView> v = pool.takeLast();
        if (auto *cell = qobject_cast<CollectionViewCell *>(v.data())) {
            cell->prepareForReuse();
            return cell;
        }
    }
    auto factory = m_cellFactories.find(identifier);
    CollectionViewCell *cell = factory != m_cellFactories.end() ? (*factory)()
                                                                : new CollectionViewCell();
    // enqueue() is later given a key built from this identifier, so it must equal the one asked
    // for here, or the cell would go back to a different pool. An identifier without a factory
    // gets a plain cell.
    cell->setReuseIdentifier(identifier);
    return cell;
}

CollectionReusableView *CollectionView::dequeueReusableSupplementaryViewOfKind(
    const QString &kind, const QString &identifier, const IndexPath &)
{
    const QString key = poolKey(kind, identifier);
    auto &pool = m_pool[key];
    while (!pool.isEmpty()) {
        QPointer<CollectionReusableView> v = pool.takeLast();
        if (v) {
            v->prepareForReuse();
            return v;
        }
    }
    // The factory table uses the same kind and identifier key as the pool, so a header and a
    // footer may share an identifier and still have different classes.
    auto factory = m_supplementaryFactories.find(key);
    CollectionReusableView *view = factory != m_supplementaryFactories.end()
        ? (*factory)()
        : new CollectionReusableView();
    view->setReuseIdentifier(identifier);
    view->setProperty("kitKind", kind);
    return view;
}

// --- layout ---------------------------------------------------------------------------------

void CollectionView::rebuildLayout()
{
    // Lowered before the callbacks below, so that a reload they ask for stays marked for the next
    // pass instead of being wiped at the end.
    m_needsReload = false;
    CollectionViewDataSource *ds = dataSource();
    CollectionViewDelegate *del = delegate();
    // Without a data source there are no sections, so the loop body, which uses ds unchecked, is
    // not entered and the content length becomes 0.
    const int sectionCount = ds ? std::max(0, ds->numberOfSectionsInCollectionView(this)) : 0;
    m_sections.assign(size_t(sectionCount), SectionLayout());
    const bool v = vertical();
    const double across = v ? bounds().width() : bounds().height();
    double pos = 0; // along the scroll direction
    for (int s = 0; s < sectionCount; ++s) {
        SectionLayout &sec = m_sections[size_t(s)];
        sec.start = pos;
        EdgeInsets inset = m_layout.sectionInset;
        double lineSpacing = m_layout.minimumLineSpacing;
        double itemSpacing = m_layout.minimumInteritemSpacing;
        QSizeF headerSize = m_layout.headerReferenceSize;
        QSizeF footerSize = m_layout.footerReferenceSize;
        if (del) {
            const EdgeInsets i = del->insetForSectionAtIndex(this, s);
            // The delegate's inset is taken whole or not at all: a single negative side, as in 10,
            // -1, 10, 10, leaves the layout's inset in force.
            if (i.top >= 0 && i.left >= 0 && i.bottom >= 0 && i.right >= 0)
                inset = i;
            if (double l = del->minimumLineSpacingForSectionAtIndex(this, s); l >= 0)
                lineSpacing = l;
            if (double it = del->minimumInteritemSpacingForSectionAtIndex(this, s); it >= 0)
                itemSpacing = it;
            // A size of 0 by 0 is valid, so a delegate can remove the layout's header from one
            // section with it; only a negative side falls back to the layout.
            if (QSizeF h = del->referenceSizeForHeaderInSection(this, s); h.isValid())
                headerSize = h;
            if (QSizeF f = del->referenceSizeForFooterInSection(this, s); f.isValid())
                footerSize = f;
        }
        // Only the length along the scroll direction is used. The header spans the full width or
        // height across, outside the section's insets, and with a length of 0 its rectangle stays
        // null.
        const double headerLen = v ? headerSize.height() : headerSize.width();
        if (headerLen > 0)
            sec.header = v ? QRectF(0, pos, across, headerLen) : QRectF(pos, 0, headerLen, across);
        pos += std::max(0.0, headerLen);
        const double insetStart = v ? inset.top : inset.left;
        const double insetEnd = v ? inset.bottom : inset.right;
        const double crossStart = v ? inset.left : inset.top;
        const double crossEnd = v ? inset.right : inset.bottom;
        const double available = across - crossStart - crossEnd;
        pos += insetStart;
        const int count = std::max(0, ds->numberOfItemsInSection(this, s));
        sec.items.resize(size_t(count));
        sec.lineEnds.resize(size_t(count));
        // Lines of items; each full line spreads its spare room evenly between its items, a
        // line of one item is centred.
        int lineFirst = 0;
        double lineLength = 0; // along the line (cross axis), items and minimum spacing
        double lineThickness = 0;
        std::vector<QSizeF> sizes(static_cast<size_t>(count));
        // Places items lineFirst up to but not including end, then starts a new line. With 300
        // available, a minimum spacing of 10 and three items of 90, the gap is (300 - 270) / 2 =
        // 15; with a left inset of 10 they begin at 10, 115 and 220. A last line of two such items
        // gets a gap of 120, so they stand at 10 and 220.
        auto closeLine = [&](int end) {
            const int n = end - lineFirst;
            if (n <= 0)
                return;
            double itemsLen = 0;
            for (int i = lineFirst; i < end; ++i)
                itemsLen += v ? sizes[size_t(i)].width() : sizes[size_t(i)].height();
            // The maximum keeps the minimum spacing when the items leave less room than that; one
            // item has no gap, which also avoids dividing by zero.
            double gap = n > 1 ? std::max(itemSpacing, (available - itemsLen) / (n - 1)) : 0;
            double cross = crossStart;
            if (n == 1)
                cross = crossStart + std::max(0.0, (available - itemsLen) / 2);
            for (int i = lineFirst; i < end; ++i) {
                const QSizeF sz = sizes[size_t(i)];
                const double thick = v ? sz.height() : sz.width();
                // Items shorter than the line sit centred across it.
                const double along = pos + (lineThickness - thick) / 2;
                sec.items[size_t(i)] = v ? QRectF(cross, along, sz.width(), sz.height())
                                         : QRectF(along, cross, sz.width(), sz.height());
                cross += (v ? sz.width() : sz.height()) + gap;
                // Every item of a line gets the same end, the line's and not its own, so the
                // values stay in order for the binary search in layoutVisible().
                sec.lineEnds[size_t(i)] = pos + lineThickness;
            }
            pos += lineThickness;
            lineFirst = end;
            lineLength = 0;
            lineThickness = 0;
        };
        for (int i = 0; i < count; ++i) {
            QSizeF size = m_layout.itemSize;
            if (del) {
                const QSizeF s2 = del->sizeForItemAtIndexPath(this, IndexPath { s, i });
                if (s2.isValid())
                    size = s2;
            }
            sizes[size_t(i)] = size;
            const double len = v ? size.width() : size.height();
            const double thick = v ? size.height() : size.width();
            // An item wider than the line still gets a line to itself, since the first item is
            // never tested. The 0.001 absorbs rounding, so that items meant to fill the line
            // exactly are not broken off. With 300 available, spacing 10 and items of 90, three
            // take 290 and a fourth would need 390, so it wraps.
            if (i > lineFirst && lineLength + itemSpacing + len > available + 0.001) {
                closeLine(i);
                // Added only between lines; the last line is closed after the loop and gets none.
                pos += lineSpacing;
            }
            lineLength += (i > lineFirst ? itemSpacing : 0) + len;
            lineThickness = std::max(lineThickness, thick);
        }
        // Closes the last, possibly short line. In an empty section it returns at once, and the
        // section is just header, insets and footer.
        closeLine(count);
        pos += insetEnd;
        const double footerLen = v ? footerSize.height() : footerSize.width();
        if (footerLen > 0)
            sec.footer = v ? QRectF(0, pos, across, footerLen) : QRectF(pos, 0, footerLen, across);
        pos += std::max(0.0, footerLen);
        sec.end = pos;
    }
    // Across the scroll direction the content is exactly as large as the view, which leaves
    // nothing to scroll that way.
    setContentSize(v ? QSizeF(bounds().width(), pos) : QSizeF(pos, bounds().height()));
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Line breaks and gaps depend on the view's size, so the old rectangles cannot be kept after a
    // resize.
    m_needsReload = true;
    layoutVisible();
}

void CollectionView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    // Catches a reload that was only marked, as setDelegate() does.
    if (m_needsReload)
        layoutVisible();
}

void CollectionView::contentOffsetDidChange() { layoutVisible(); }

void CollectionView::layoutVisible()
{
    // Callbacks made during a pass can lead back here, for instance by setting the visible area.
    // The inner call returns at once, because the loops below need m_visible and m_supplementary
    // to stay as they are.
    if (m_inLayout)
        return;
    m_inLayout = true;
    if (m_needsReload)
        rebuildLayout();
    CollectionViewDataSource *ds = dataSource();
    QRectF visible(contentOffset(), bounds().size());
    // Content coordinates. With an area from 1200 to 1800 in a view 5000 high, only items crossing
    // that band get cells. An area wholly outside gives a null rectangle at 0, which no section
    // passes.
    if (!m_visibleArea.isNull())
        visible = visible.intersected(m_visibleArea);
    const bool v = vertical();
    const double from = v ? visible.top() : visible.left();
    const double to = v ? visible.bottom() : visible.right();

    std::vector<IndexPath> needed;
    std::vector<int> sections;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const SectionLayout &sec = m_sections[size_t(s)];
        // Merely touching an edge does not count: a section that ends exactly at the top of the
        // visible part is left out.
        if (sec.end <= from || sec.start >= to)
            continue;
        sections.push_back(s);
        // Items come in lines ordered along the scroll direction: skip the lines that end
        // before the visible part.
        const auto firstLine = std::upper_bound(sec.lineEnds.begin(), sec.lineEnds.end(), from);
        const auto first = sec.items.begin() + std::distance(sec.lineEnds.begin(), firstLine);
        for (auto it = first; it != sec.items.end(); ++it) {
            if ((v ? it->top() : it->left()) >= to)
                break;
            if (it->intersects(visible))
                needed.push_back(IndexPath { s, int(std::distance(sec.items.begin(), it)) });
        }
    }
    // Cells that left are pooled before new ones are asked for, so the data source can get them
    // back in this same pass and few new widgets are made. The binary search relies on needed
    // being filled by rising section, then row.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!it->second || !std::binary_search(needed.begin(), needed.end(), it->first)) {
            if (it->second)
                enqueue(it->second, poolKey(kCellKind, it->second->reuseIdentifier()));
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    // The data source or delegate may delete this view from inside a callback. After each of them
    // the guard is tested, and on null the method leaves without touching a member again.
    QPointer<CollectionView> alive(this);
    for (const IndexPath &ip : needed) {
        CollectionViewCell *cell = nullptr;
        auto found = m_visible.find(ip);
        if (found != m_visible.end()) {
            cell = found->second;
        } else {
            cell = ds->cellForItemAtIndexPath(this, ip);
            if (!alive)
                return;
            if (!cell)
                cell = new CollectionViewCell();
            // A cell from the pool is still a child of this view, only hidden; a new one has to be
            // added first.
            if (cell->parentWidget() != this)
                addSubview(cell);
            // Recorded before willDisplayCell(), so that a delegate looking the item up there
            // finds its cell.
            m_visible[ip] = cell;
        }
        const QRectF rect = m_sections[size_t(ip.section)].items[size_t(ip.row)];
        if (cell->frame() != rect)
            cell->setFrame(rect);
        // A reused cell may still look as its former item did, so the state is set from m_selected
        // each time.
        cell->setSelected(m_selected.contains(ip));
        cell->setHidden(false);
        // found dates from before the insertion, so this holds only for cells obtained in this
        // pass; those that merely stay visible are not announced again.
        if (found == m_visible.end()) {
            if (CollectionViewDelegate *d = delegate())
                d->willDisplayCell(this, cell, ip);
            if (!alive)
                return;
        }
    }
    // Handles sections wholly out of view. Where a section is still partly visible but its header
    // or footer is not, layoutSupplementary() does the pooling.
    for (auto it = m_supplementary.begin(); it != m_supplementary.end();) {
        if (std::find(sections.begin(), sections.end(), it->first.second) == sections.end()) {
            if (it->second.view)
                enqueue(it->second.view,
                        poolKey(it->first.first, it->second.view->reuseIdentifier()));
            it = m_supplementary.erase(it);
        } else {
            ++it;
        }
    }
    for (int s : sections) {
        layoutSupplementary(CollectionElementKindSectionHeader, s, visible);
        if (!alive)
            return;
        layoutSupplementary(CollectionElementKindSectionFooter, s, visible);
        if (!alive)
            return;
    }
    m_inLayout = false;
}

void CollectionView::layoutSupplementary(const QString &kind, int section, const QRectF &visible)
{
    const SectionLayout &sec = m_sections[size_t(section)];
    // Any kind other than the header is taken as the footer.
    const QRectF rect = kind == CollectionElementKindSectionHeader ? sec.header : sec.footer;
    const auto key = std::make_pair(kind, section);
    auto found = m_supplementary.find(key);
    if (rect.isEmpty() || !rect.intersects(visible)) {
        if (found != m_supplementary.end()) {
            if (found->second.view)
                enqueue(found->second.view, poolKey(kind, found->second.view->reuseIdentifier()));
            m_supplementary.erase(found);
        }
        return;
    }
    CollectionReusableView *view = nullptr;
    // A view from before the last reload has an older generation. It is pooled and asked for anew,
    // and the data source may well be handed the same view again with fresh content to set.
    if (found != m_supplementary.end() && found->second.view
        && found->second.generation == m_generation) {
        view = found->second.view;
    } else {
        if (found != m_supplementary.end() && found->second.view)
            enqueue(found->second.view, poolKey(kind, found->second.view->reuseIdentifier()));
        CollectionViewDataSource *ds = dataSource();
        view = ds ? ds->viewForSupplementaryElementOfKind(this, kind, IndexPath { section, 0 })
                  : nullptr;
        // Stored even when null. Such an entry has no view to reuse, so the data source is asked
        // again at each pass while the rectangle is in sight.
        m_supplementary[key] = Supplementary { view, m_generation };
        if (!view)
            return;
        if (view->parentWidget() != this)
            addSubview(view);
    }
    if (view->frame() != rect)
        view->setFrame(rect);
    view->setHidden(false);
    // Cells added later would otherwise lie on top where they overlap the header or footer.
    view->raise();
}

// The view is hidden, not deleted, and remains a child of this one until it is dequeued.
void CollectionView::enqueue(CollectionReusableView *view, const QString &key)
{
    view->setHidden(true);
    // Keeps a cell that was pressed when it left from coming back highlighted for another item.
    if (auto *cell = qobject_cast<CollectionViewCell *>(view))
        cell->setHighlighted(false);
    auto &pool = m_pool[key];
    // A view listed twice would be handed out for two items at once.
    if (!pool.contains(view))
        pool.append(view);
}

void CollectionView::setVisibleArea(const QRectF &area)
{
    if (area == m_visibleArea)
        return;
    m_visibleArea = area;
    // The rectangles do not depend on the area, so nothing is measured again; a host can call this
    // at every scroll step.
    layoutVisible();
}

int CollectionView::numberOfCellObjects() const
{
    // Counts hidden cells waiting in the pool as well as those shown, so it tells how well reuse
    // works.
    return int(findChildren<CollectionViewCell *>(Qt::FindDirectChildrenOnly).size());
}

void CollectionView::reloadData()
{
    // Index paths may mean other items after a reload, so the selection is dropped, without
    // telling the delegate.
    m_selected.clear();
    ++m_generation;
    for (const auto &[ip, cell] : m_visible) {
        if (cell)
            enqueue(cell, poolKey(kCellKind, cell->reuseIdentifier()));
    }
    m_visible.clear();
    // Has to come before the offset check, since it sets the content size from which the maximum
    // offset follows.
    rebuildLayout();
    const QPointF max = maximumContentOffset();
    const QPointF off = contentOffset();
    // Brings the view back when the content has become shorter: at offset 1000 with a new maximum
    // of 300 it moves to 300. During a drag the finger keeps control and the offset is left alone.
    if (!isDragging() && (off.x() > max.x() || off.y() > max.y()))
        setContentOffset(QPointF(std::min(off.x(), max.x()), std::min(off.y(), max.y())));
    layoutVisible();
}

// Keeps the selection. Visible cells of these items go to the pool and are asked for again; the
// whole layout is measured anew, because a changed size moves everything after it.
void CollectionView::reloadItemsAtIndexPaths(const QList<IndexPath> &indexPaths)
{
    for (const IndexPath &ip : indexPaths) {
        auto it = m_visible.find(ip);
        if (it != m_visible.end()) {
            if (it->second)
                enqueue(it->second, poolKey(kCellKind, it->second->reuseIdentifier()));
            m_visible.erase(it);
        }
    }
    rebuildLayout();
    layoutVisible();
}

void CollectionView::reloadSections(const QList<int> &sections)
{
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (sections.contains(it->first.section)) {
            if (it->second)
                enqueue(it->second, poolKey(kCellKind, it->second->reuseIdentifier()));
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    // One generation serves all sections, so headers and footers in view are asked for again even
    // in sections not listed.
    ++m_generation;
    rebuildLayout();
    layoutVisible();
}

int CollectionView::numberOfItemsInSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[size_t(section)].items.size());
}

CollectionViewCell *CollectionView::cellForItemAtIndexPath(const IndexPath &indexPath) const
{
    return m_visible.cellAt(indexPath);
}

QList<CollectionViewCell *> CollectionView::visibleCells() const
{
    return m_visible.cells();
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    return m_visible.paths();
}

IndexPath CollectionView::indexPathForCell(const QWidget *cellOrSubview) const
{
    return m_visible.pathOf(cellOrSubview, this);
}

// Takes a point in content coordinates and also finds items that have no cell at the moment. A
// point in a gap, header or inset gives -1, -1; on an edge shared by two items the earlier one
// wins.
IndexPath CollectionView::indexPathForItemAtPoint(const QPointF &point) const
{
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto &items = m_sections[size_t(s)].items;
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[size_t(i)].contains(point))
                return IndexPath { s, i };
        }
    }
    return IndexPath { -1, -1 };
}

QRectF CollectionView::frameForItemAtIndexPath(const IndexPath &indexPath) const
{
    // Out of range gives a null rectangle, which scrollToItemAtIndexPath() takes as nothing to do.
    if (indexPath.section < 0 || indexPath.section >= int(m_sections.size()))
        return QRectF();
    const auto &items = m_sections[size_t(indexPath.section)].items;
    if (indexPath.row < 0 || indexPath.row >= int(items.size()))
        return QRectF();
    return items[size_t(indexPath.row)];
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath &indexPath,
                                             CollectionViewScrollPosition position, bool animated)
{
    // Right after a new data source or delegate was set, the stored rectangles are out of date or
    // absent.
    if (m_needsReload)
        rebuildLayout();
    const QRectF r = frameForItemAtIndexPath(indexPath);
    if (r.isNull())
        return;
    QPointF target = contentOffset();
    const QSizeF size = bounds().size();
    // Each position changes one axis and keeps the other. For an item from 500 to 600 in a view
    // 400 high, Top gives 500, CenteredVertically 550 - 200 = 350 and Bottom 600 - 400 = 200. The
    // clamp below then holds the target within the scroll range.
    switch (position) {
    case CollectionViewScrollPosition::Top:
        target.setY(r.top());
        break;
    case CollectionViewScrollPosition::CenteredVertically:
        target.setY(r.center().y() - size.height() / 2);
        break;
    case CollectionViewScrollPosition::Bottom:
        target.setY(r.bottom() - size.height());
        break;
    case CollectionViewScrollPosition::Left:
        target.setX(r.left());
        break;
    case CollectionViewScrollPosition::CenteredHorizontally:
        target.setX(r.center().x() - size.width() / 2);
        break;
    case CollectionViewScrollPosition::Right:
        target.setX(r.right() - size.width());
        break;
    case CollectionViewScrollPosition::None:
        scrollRectToVisible(r, animated);
        return;
    }
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    setContentOffset(QPointF(std::clamp(target.x(), min.x(), max.x()),
                             std::clamp(target.y(), min.y(), max.y())),
                     animated);
}

// Selection from code: no delegate method is called. An item out of view is only noted in
// m_selected, and its cell shows it when layoutVisible() brings it in.
void CollectionView::selectItemAtIndexPath(const IndexPath &indexPath, bool animated,
                                           CollectionViewScrollPosition position)
{
    if (!m_allowsMultipleSelection) {
        for (const IndexPath &ip : m_selected.inOrder()) {
            if (CollectionViewCell *c = cellForItemAtIndexPath(ip))
                c->setSelected(false);
        }
        m_selected.clear();
    }
    m_selected.insert(indexPath);
    if (CollectionViewCell *c = cellForItemAtIndexPath(indexPath))
        c->setSelected(true);
    if (position != CollectionViewScrollPosition::None)
        scrollToItemAtIndexPath(indexPath, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath &indexPath, bool)
{
    m_selected.remove(indexPath);
    if (CollectionViewCell *c = cellForItemAtIndexPath(indexPath))
        c->setSelected(false);
}

void CollectionView::cellTapped(CollectionViewCell *cell)
{
    const IndexPath ip = indexPathForCell(cell);
    if (!ip.isValid() || !m_allowsSelection)
        return;
    QPointer<CollectionView> alive(this);
    // Asked before either outcome, so a refusal also keeps a selected item from being deselected
    // by a tap.
    CollectionViewDelegate *d = delegate();
    if (d && !d->shouldSelectItemAtIndexPath(this, ip))
        return;
    if (m_allowsMultipleSelection && m_selected.contains(ip)) {
        deselectItemAtIndexPath(ip, false);
        // Fetched again before each call, since an earlier callback may have set another delegate.
        if ((d = delegate()))
            d->didDeselectItemAtIndexPath(this, ip);
        return;
    }
    if (!m_allowsMultipleSelection) {
        // A copy, because deselectItemAtIndexPath() removes from m_selected during the loop. The
        // old items are reported as deselected before the new one is selected; tapping the item
        // already selected only reports didSelect again.
        const QList<IndexPath> previous = m_selected.inOrder();
        for (const IndexPath &old : previous) {
            if (old == ip)
                continue;
            deselectItemAtIndexPath(old, false);
            if ((d = delegate()))
                d->didDeselectItemAtIndexPath(this, old);
            if (!alive)
                return;
        }
    }
    m_selected.insert(ip);
    cell->setSelected(true);
    if ((d = delegate()))
        d->didSelectItemAtIndexPath(this, ip);
}

} // namespace Kit
