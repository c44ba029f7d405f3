/*
 * Declares a scrolling grid with the two interfaces it asks: the data source for counts and views,
 * the delegate for sizes and reactions. Answers about counts and sizes are stored as rectangles
 * per section, and cells are then made or reused for the visible ones. Views are kept as child
 * widgets and move between the visible tables and the pools, so the tables hold no ownership.
 * Changed data is not noticed by itself; one of the reload methods has to be called.
 */
#pragma once

#include "Kit/CollectionViewCell.h"
#include "Kit/CollectionViewFlowLayout.h"
#include "Kit/IndexPath.h"
#include "Kit/ScrollView.h"
#include "Kit/SelectedIndexPaths.h"
#include "Kit/VisibleCells.h"
#include "Kit/WeakDelegate.h"

#include <QHash>
#include <functional>
#include <map>
#include <vector>

namespace Kit {

class CollectionView;

// Passed to the data source as the kind, and also the first part of the pool key, so the same
// constants belong in registration and dequeuing.
inline const QString CollectionElementKindSectionHeader = QStringLiteral("SectionHeader");
inline const QString CollectionElementKindSectionFooter = QStringLiteral("SectionFooter");

// The vertical positions move only y and the horizontal ones only x. None leaves a scroll call to
// scrollRectToVisible(), while in selectItemAtIndexPath() it means no scrolling.
enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left,
                                          CenteredHorizontally, Right };

// Counts are asked at each layout rebuild, cells only when their items come into view. The cell
// answers must therefore still fit the counts given last.
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView *collectionView) { return 1; }
    virtual int numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
    // Return a cell from collectionView->dequeueReusableCellWithReuseIdentifier(...).
    virtual CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView,
                                                       const IndexPath &indexPath) = 0;
    // Section headers and footers (kind CollectionElementKindSectionHeader / ...Footer), from
    // dequeueReusableSupplementaryViewOfKind.
    virtual CollectionReusableView *viewForSupplementaryElementOfKind(
        CollectionView *collectionView, const QString &kind, const IndexPath &indexPath)
    {
        // No view; the room set by the header or footer size stays reserved and empty.
        return nullptr;
    }
};

// The delegate, with the flow layout's per-section and per-item answers; an invalid size or a
// negative number takes the layout's value.
class CollectionViewDelegate : public ScrollViewDelegate
{
public:
    virtual bool shouldSelectItemAtIndexPath(CollectionView *collectionView,
                                             const IndexPath &indexPath)
    {
        return true;
    }
    // Called for taps only, not for selectItemAtIndexPath().
    virtual void didSelectItemAtIndexPath(CollectionView *collectionView,
                                          const IndexPath &indexPath)
    {
    }
    // Called when a tap deselects an item, and for each one that a new single selection replaces,
    // before didSelectItemAtIndexPath().
    virtual void didDeselectItemAtIndexPath(CollectionView *collectionView,
                                            const IndexPath &indexPath)
    {
    }
    // Called once the cell has its frame and selected state, and not again while it stays visible.
    virtual void willDisplayCell(CollectionView *collectionView, CollectionViewCell *cell,
                                 const IndexPath &indexPath)
    {
    }
    // Asked for every item at each rebuild, visible or not, so the answer should be cheap.
    virtual QSizeF sizeForItemAtIndexPath(CollectionView *collectionView,
                                          const IndexPath &indexPath)
    {
        return QSizeF();
    }
    virtual EdgeInsets insetForSectionAtIndex(CollectionView *collectionView, int section)
    {
        return EdgeInsets { -1, -1, -1, -1 };
    }
    virtual double minimumLineSpacingForSectionAtIndex(CollectionView *collectionView,
                                                       int section)
    {
        return -1;
    }
    virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView *collectionView,
                                                            int section)
    {
        return -1;
    }
    // A vertical layout uses only the height, a horizontal one only the width.
    virtual QSizeF referenceSizeForHeaderInSection(CollectionView *collectionView, int section)
    {
        return QSizeF();
    }
    virtual QSizeF referenceSizeForFooterInSection(CollectionView *collectionView, int section)
    {
        return QSizeF();
    }
};

// A grid of items in sections laid out by a flow layout; only the visible items have cells,
// reused by identifier.
class CollectionView : public ScrollView
{
    Q_OBJECT

public:
    CollectionView(const QRectF &frame, const CollectionViewFlowLayout &layout,
                   QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewFlowLayout collectionViewLayout() const { return m_layout; }
    void setCollectionViewLayout(const CollectionViewFlowLayout &layout);

    CollectionViewDataSource *dataSource() const;
    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDelegate *delegate() const;
    void setDelegate(CollectionViewDelegate *delegate);

    void registerCellFactory(const QString &identifier,
                             std::function<CollectionViewCell *()> factory);
    // T needs a constructor without arguments and must derive from CollectionViewCell; its objects
    // are made later, when the pool is empty.
    template<class T>
    void registerClass(const QString &identifier)
    {
        registerCellFactory(identifier, [] { return new T(); });
    }
    void registerSupplementaryFactory(const QString &kind, const QString &identifier,
                                      std::function<CollectionReusableView *()> factory);
    template<class T>
    void registerClassForSupplementaryViewOfKind(const QString &kind, const QString &identifier)
    {
        registerSupplementaryFactory(kind, identifier, [] { return new T(); });
    }
    // Always answers a view: a free one of that identifier, or a new one from its factory.
    CollectionViewCell *dequeueReusableCellWithReuseIdentifier(const QString &identifier,
                                                               const IndexPath &indexPath);
    CollectionReusableView *dequeueReusableSupplementaryViewOfKind(const QString &kind,
                                                                   const QString &identifier,
                                                                   const IndexPath &indexPath);

    // Drops the selection and asks for all visible views again, whereas the two narrower reloads
    // keep the selection.
    void reloadData();
    void reloadItemsAtIndexPaths(const QList<IndexPath> &indexPaths);
    void reloadSections(const QList<int> &sections);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItemsInSection(int section) const;
    CollectionViewCell *cellForItemAtIndexPath(const IndexPath &indexPath) const;
    QList<CollectionViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleItems() const;
    IndexPath indexPathForCell(const QWidget *cellOrSubview) const;
    IndexPath indexPathForItemAtPoint(const QPointF &point) const;
    QRectF frameForItemAtIndexPath(const IndexPath &indexPath) const;
    void scrollToItemAtIndexPath(const IndexPath &indexPath, CollectionViewScrollPosition position,
                                 bool animated);

    bool allowsSelection() const { return m_allowsSelection; }
    // Concerns taps only: items already selected stay so, and code can still select.
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    // Switching this off leaves several selected items as they are until the next selection
    // reduces them to one.
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    void selectItemAtIndexPath(const IndexPath &indexPath, bool animated,
                               CollectionViewScrollPosition position);
    void deselectItemAtIndexPath(const IndexPath &indexPath, bool animated);
    QList<IndexPath> indexPathsForSelectedItems() const { return m_selected.inOrder(); }

    int numberOfCellObjects() const;

    // The part of the content that is really seen, in content coordinates, where a host shows
    // this view larger than its own visible part (a grid placed full-height inside a list that
    // scrolls it): cells are made only for items inside it. Null (the default) is the view's
    // own visible part.
    QRectF visibleArea() const { return m_visibleArea; }
    void setVisibleArea(const QRectF &area);

protected:
    void contentOffsetDidChange() override;
    void layoutSubviews() override;
    void showEvent(QShowEvent *event) override;

private:
    friend class CollectionViewCell;
    // One section in content coordinates. start to end runs from the header through the insets and
    // items to the footer; a null header or footer rectangle means there is none.
    struct SectionLayout
    {
        QRectF header, footer;
        std::vector<QRectF> items;
        std::vector<double> lineEnds; // per item: where its line ends along the scroll direction
        double start = 0, end = 0; // along the scroll direction
    };
    struct Supplementary
    {
        // Becomes null if the widget is deleted elsewhere, and the view is then asked for again.
        QPointer<CollectionReusableView> view;
        int generation = 0;
    };

    void rebuildLayout();
    void layoutVisible();
    void enqueue(CollectionReusableView *view, const QString &poolKey);
    void cellTapped(CollectionViewCell *cell);
    void layoutSupplementary(const QString &kind, int section, const QRectF &visible);
    bool vertical() const
    {
        return m_layout.scrollDirection == CollectionViewScrollDirection::Vertical;
    }

    CollectionViewFlowLayout m_layout;
    WeakDelegate<CollectionViewDataSource> m_dataSource;
    WeakDelegate<CollectionViewDelegate> m_cvDelegate;

    std::vector<SectionLayout> m_sections;
    // True from the start, so the first layout pass measures; cleared by rebuildLayout().
    bool m_needsReload = true;
    bool m_inLayout = false;
    // Raised by reloadData() and reloadSections(); a supplementary view with an older number is
    // replaced at the next pass.
    int m_generation = 0;

    VisibleCells<CollectionViewCell> m_visible;
    // Hidden views ready for reuse, by kind and identifier; entries may be null and are skipped
    // when dequeuing.
    QHash<QString, QList<QPointer<CollectionReusableView>>> m_pool;
    QHash<QString, std::function<CollectionViewCell *()>> m_cellFactories;
    QHash<QString, std::function<CollectionReusableView *()>> m_supplementaryFactories;
    // Headers and footers in view, by kind and section.
    std::map<std::pair<QString, int>, Supplementary> m_supplementary;

    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    // Held by index path, so a selection outlives the cell that showed it when the item scrolls
    // away.
    SelectedIndexPaths m_selected;
    QRectF m_visibleArea;
};

} // namespace Kit
