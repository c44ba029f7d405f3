#pragma once

#include "Kit/View.h"

#include <QPointer>

class QPushButton;

namespace Kit {

class TableView;

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton
};
// Insert | Delete (3) shows the multiple-selection marks in editing mode.
enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2, InsertDelete = 3 };

// A row of a table view. Pages add their subviews to contentView(), which slides aside when
// the row shows its delete button and moves right for the editing marks. Cells are made by
// the page's data source and then owned by the table, which keeps only the visible ones and
// hands rows that scrolled away back through dequeueReusableCellWithIdentifier.
class TableViewCell : public View
{
    Q_OBJECT

public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~TableViewCell() override;

    TableViewCellStyle style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Called when the table hands the cell out again for another row.
    virtual void prepareForReuse() { }

    View *contentView() const { return m_contentView; }

    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { setHighlighted(highlighted, false); }
    virtual void setHighlighted(bool highlighted, bool animated);

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // The colour of the check mark (blue by default).
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);
    // A view shown at the right instead of the accessory type's mark; owned by the cell.
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);

    // The background drawn under a selected or highlighted row (grey by default).
    QColor selectedBackgroundColor() const { return m_selectedColor; }
    void setSelectedBackgroundColor(const QColor &color);

    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated);

    // The table this cell is shown in (null while it is not in one).
    TableView *tableView() const;

    // The swipe-to-delete button while it is shown (null otherwise).
    QPushButton *deleteConfirmationButton() const { return m_deleteButton; }
    // The handle by which the row is dragged to another place in editing mode (null when the
    // row cannot move or the table is not editing).
    QWidget *reorderControl() const { return m_reorderControl; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TableView;
    void setSeparator(bool shown, const QColor &color, double insetLeft, double insetRight);
    void setEditingStyleShown(TableViewCellEditingStyle style);
    // The grip at the right edge by which a row is dragged to another place in editing mode.
    void setShowsReorderControl(bool shows);
    // Swipe-to-delete: the content slides left by `offset` (<= 0) over a delete button.
    void setSwipeOffset(double offset, const QString &deleteTitle);
    double swipeOffset() const { return m_swipeOffset; }
    double deleteButtonWidth(const QString &title) const;
    void layoutContent();

    TableViewCellStyle m_style;
    QString m_reuseIdentifier;
    View *m_contentView = nullptr;
    QWidget *m_separator = nullptr;
    QWidget *m_accessoryMark = nullptr;
    QPointer<QWidget> m_accessoryView;
    QPushButton *m_deleteButton = nullptr;
    QWidget *m_editingMark = nullptr;
    QWidget *m_reorderControl = nullptr;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Default;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    TableViewCellEditingStyle m_editingStyleShown = TableViewCellEditingStyle::None;
    QColor m_selectedColor = QColor(217, 217, 217);
    QColor m_tintColor = QColor(0, 122, 255);
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_editing = false;
    bool m_pressed = false;
    double m_swipeOffset = 0;
    double m_separatorInsetLeft = 15;
    double m_separatorInsetRight = 0;
};

} // namespace Kit
