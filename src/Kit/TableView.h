#pragma once

#include "Kit/IndexPath.h"
#include "Kit/ScrollView.h"
#include "Kit/SelectedIndexPaths.h"
#include "Kit/TableViewCell.h"
#include "Kit/VisibleCells.h"
#include "Kit/WeakDelegate.h"

#include <QHash>
#include <functional>
#include <map>
#include <vector>

namespace Kit {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

// The table's data source role.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *tableView) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // Return a cell from tableView->dequeueReusableCellWithIdentifier(...) or a new one.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView,
                                                 const IndexPath &indexPath) = 0;
    virtual QString titleForHeaderInSection(TableView *tableView, int section) { return {}; }
    virtual QString titleForFooterInSection(TableView *tableView, int section) { return {}; }
    // Rows answering true offer swipe-to-delete (with the Delete editing style) and editing
    // marks; answer true where commitEditingStyle should be reachable.
    virtual bool canEditRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        return false;
    }
    virtual void commitEditingStyle(TableView *tableView, TableViewCellEditingStyle style,
                                    const IndexPath &indexPath)
    {
    }
    virtual bool canMoveRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        return false;
    }
    virtual void moveRowAtIndexPath(TableView *tableView, const IndexPath &from,
                                    const IndexPath &to)
    {
    }
};

// The table's delegate role (also its scroll view's delegate). Heights answer
// TableView::automaticDimension (the default) to take the table's own value.
class TableViewDelegate : public ScrollViewDelegate
{
public:
    virtual double heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath);
    virtual double heightForHeaderInSection(TableView *tableView, int section);
    virtual double heightForFooterInSection(TableView *tableView, int section);
    // The table owns the returned view while it shows it; a new view for the same section
    // replaces (and deletes) the one before.
    virtual QWidget *viewForHeaderInSection(TableView *tableView, int section) { return nullptr; }
    virtual QWidget *viewForFooterInSection(TableView *tableView, int section) { return nullptr; }
    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell,
                                 const IndexPath &indexPath)
    {
    }
    // Answer false to keep the row from being selected.
    virtual bool shouldHighlightRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        return true;
    }
    virtual void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) { }
    virtual void didDeselectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) { }
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView *tableView,
                                                          const IndexPath &indexPath)
    {
    }
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView *tableView,
                                                                    const IndexPath &indexPath)
    {
        return TableViewCellEditingStyle::Delete;
    }
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(
        TableView *tableView, const IndexPath &indexPath)
    {
        return QStringLiteral("删除");
    }
};

// A vertical list of sections of rows (plain: section headers float at the top while their
// section is in view; grouped: they scroll with it). Heights of all rows are known after
// reloadData; only the visible rows have cells, which are reused by identifier.
class TableView : public ScrollView
{
    Q_OBJECT

public:
    static constexpr double automaticDimension = -1;

    explicit TableView(const QRectF &frame = QRectF(),
                       TableViewStyle style = TableViewStyle::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    TableViewStyle style() const { return m_style; }

    TableViewDataSource *dataSource() const;
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const;
    void setDelegate(TableViewDelegate *delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height);

    // Views above and below all sections; the table owns them, and setting another deletes the
    // one before (as the phone lets it go).
    QWidget *tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget *view);

    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    EdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const EdgeInsets &inset);

    // Asks the data source and delegate again for everything.
    void reloadData();
    void reloadRowsAtIndexPaths(const QList<IndexPath> &indexPaths,
                                TableViewRowAnimation animation = TableViewRowAnimation::None);
    void reloadSections(const QList<int> &sections,
                        TableViewRowAnimation animation = TableViewRowAnimation::None);
    // The data source has already changed; the table takes the new counts.
    void insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths,
                                TableViewRowAnimation animation = TableViewRowAnimation::None);
    void deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths,
                                TableViewRowAnimation animation = TableViewRowAnimation::None);
    void insertSections(const QList<int> &sections,
                        TableViewRowAnimation animation = TableViewRowAnimation::None);
    void deleteSections(const QList<int> &sections,
                        TableViewRowAnimation animation = TableViewRowAnimation::None);
    void moveRowAtIndexPath(const IndexPath &from, const IndexPath &to);
    void beginUpdates();
    void endUpdates();

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;

    // Cells: the visible ones, by index path.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    IndexPath indexPathForCell(const QWidget *cellOrSubview) const; // {-1,-1} when none
    IndexPath indexPathForRowAtPoint(const QPointF &point) const;   // content coordinates
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath) const;
    QRectF rectForSection(int section) const;
    QRectF rectForHeaderInSection(int section) const;
    QRectF rectForFooterInSection(int section) const;
    QWidget *headerViewForSection(int section) const;
    QWidget *footerViewForSection(int section) const;

    void scrollToRowAtIndexPath(const IndexPath &indexPath, TableViewScrollPosition position,
                                bool animated);

    // Reuse. The old form answers null when no cell of that identifier is free; after
    // registerCellFactory (or registerClass<T>) the index-path form always answers a cell.
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier,
                                                     const IndexPath &indexPath);
    void registerCellFactory(const QString &identifier,
                             std::function<TableViewCell *(const QString &identifier)> factory);
    template<class T>
    void registerClass(const QString &identifier)
    {
        registerCellFactory(identifier, [](const QString &id) {
            return new T(TableViewCellStyle::Default, id);
        });
    }

    // Selection.
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool allows) { m_allowsSelectionDuringEditing = allows; }
    bool allowsMultipleSelectionDuringEditing() const { return m_allowsMultiEditing; }
    void setAllowsMultipleSelectionDuringEditing(bool allows) { m_allowsMultiEditing = allows; }
    // Selecting or deselecting in code does not call the delegate.
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated,
                              TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);
    IndexPath indexPathForSelectedRow() const; // {-1,-1} when none
    QList<IndexPath> indexPathsForSelectedRows() const;

    // Editing mode: marks at the left (delete circles, or selection marks for the combined
    // style) and, for rows that can move, a handle at the right.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);

    // Swipe-to-delete: a leftward drag on an editable row shows its delete button; these do
    // the same in code (and for tests). The button's tap commits the deletion.
    void showDeleteConfirmationForRowAtIndexPath(const IndexPath &indexPath);
    void hideDeleteConfirmation();
    IndexPath indexPathForDeleteConfirmation() const { return m_swipeOpen; }

    // The number of cell objects the table holds (visible and kept for reuse).
    int numberOfCellObjects() const;

    // The part of the content that is really seen, in content coordinates, where a host shows
    // this table larger than its own visible part (a list placed full-height inside a scroll
    // area that scrolls it): cells are made only for rows inside it. Null (the default) is the
    // table's own visible part.
    QRectF visibleArea() const { return m_visibleArea; }
    void setVisibleArea(const QRectF &area);

Q_SIGNALS:
    void didSelectRow(const Kit::IndexPath &indexPath);

protected:
    void contentOffsetDidChange() override;
    void layoutSubviews() override;
    bool pressBegan(QWidget *target) override;
    bool panShouldBegin(QWidget *target, Qt::Orientation axis) override;
    void panBegan(Qt::Orientation axis) override;
    void panMoved(const QPointF &fingerDelta) override;
    void panEnded(const QPointF &velocity) override;
    void pressEndedWithoutPan() override;
    void showEvent(QShowEvent *event) override;

private:
    friend class TableViewCell;
    struct SectionLayout
    {
        double top = 0;
        double headerHeight = 0;
        double footerHeight = 0;
        std::vector<double> rowTops; // rows + 1 entries, the last one the end of the rows
        double bottom() const { return rowTops.back() + footerHeight; }
    };
    struct SupplementaryView
    {
        QPointer<QWidget> view;
        int generation = 0;
    };

    void rebuildLayout();
    void layoutVisible();
    void placeTableHeaderAndFooter();
    void layoutSupplementary(bool header, int section, const QRectF &visible);
    void remapIndexPaths(const std::function<IndexPath(const IndexPath &)> &map);
    void placeCell(TableViewCell *cell, const IndexPath &indexPath);
    void enqueueCell(TableViewCell *cell);
    void adoptCell(TableViewCell *cell);
    void dropAllCells();
    double rowHeightFor(const IndexPath &indexPath);
    void cellTapped(TableViewCell *cell);
    void cellAccessoryTapped(TableViewCell *cell);
    void deleteButtonTapped(TableViewCell *cell);
    void editingMarkTapped(TableViewCell *cell);
    bool isEditable(const IndexPath &indexPath);
    TableViewCellEditingStyle editingStyleFor(const IndexPath &indexPath);
    QString deleteTitleFor(const IndexPath &indexPath);
    void applySeparator(TableViewCell *cell, const IndexPath &indexPath);
    QWidget *makeTitleView(const QString &title, bool header);
    int sectionAt(double y) const;
    bool canMove(const IndexPath &indexPath);
    // Dragging a row by its handle in editing mode.
    int reorderSlot() const;
    QRectF reorderRectFor(const IndexPath &indexPath) const;
    void placeReorderingCells();
    void finishReorder();

    TableViewStyle m_style;
    WeakDelegate<TableViewDataSource> m_dataSource;
    WeakDelegate<TableViewDelegate> m_tableDelegate;

    double m_rowHeight = 44;
    double m_sectionHeaderHeight;
    double m_sectionFooterHeight;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    QColor m_separatorColor = QColor(200, 199, 204);
    EdgeInsets m_separatorInset { 0, 15, 0, 0 };

    std::vector<SectionLayout> m_sections;
    double m_sectionsTop = 0;
    double m_sectionsBottom = 0;
    bool m_needsReload = true;
    bool m_headerHeightSet = false;
    bool m_footerHeightSet = false;
    int m_generation = 0;
    int m_updateDepth = 0;
    bool m_inLayout = false;

    VisibleCells<TableViewCell> m_visible;
    QHash<QString, QList<QPointer<TableViewCell>>> m_reusePool;
    QList<QPointer<TableViewCell>> m_detached; // cells without an identifier, out of view
    QHash<QString, std::function<TableViewCell *(const QString &)>> m_factories;
    std::map<int, SupplementaryView> m_headers;
    std::map<int, SupplementaryView> m_footers;

    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    bool m_allowsSelectionDuringEditing = false;
    bool m_allowsMultiEditing = false;
    SelectedIndexPaths m_selected;
    bool m_editing = false;

    IndexPath m_swipeOpen { -1, -1 };
    QPointer<TableViewCell> m_swipeCell;
    bool m_swiping = false;

    IndexPath m_reorderFrom { -1, -1 }; // the row pressed by its handle
    QPointer<TableViewCell> m_reorderCell;
    bool m_reordering = false; // the row is lifted and follows the finger
    double m_reorderDy = 0;
    QRectF m_visibleArea;
};

} // namespace Kit
