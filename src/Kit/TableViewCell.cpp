/*
 * Builds and lays out one table row: a content area that can slide sideways, a separator, and the
 * optional accessory, editing mark, reorder grip and delete button around it. Setters that add,
 * remove or move one of these parts store the new state and end in layoutContent, which works out
 * the geometry from that state. Appearance setters just ask for a repaint. Taps are handed to the
 * table, found through the parent widget, and the row itself decides nothing about them. The
 * editing flag has to be set before an editing mark is chosen, because the mark is dropped while
 * the flag is off.
 */
#include "Kit/TableViewCell.h"

#include "Kit/TableView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace Kit {

namespace {

// The small marks a cell draws itself: the accessory at the right and the editing mark at the
// left.
class CellMark : public QWidget
{
public:
    enum Kind { Disclosure, Checkmark, Detail, DeleteCircle, SelectionCircle, ReorderGrip };
    CellMark(Kind kind, QWidget *parent)
        : QWidget(parent)
        , m_kind(kind)
    {
        // The mark paints just its strokes and discs, so the row's background, including the
        // selection colour, shows through around them.
        setAttribute(Qt::WA_NoSystemBackground);
        // Only the detail button and the editing marks take taps; the others let the row take them.
        setAttribute(Qt::WA_TransparentForMouseEvents, kind == Disclosure || kind == Checkmark);
    }
    void setKind(Kind kind)
    {
        m_kind = kind;
        // Mouse transparency depends on the kind, so it has to be worked out again here or a
        // reused mark would keep the tap behaviour of its old kind.
        setAttribute(Qt::WA_TransparentForMouseEvents, kind == Disclosure || kind == Checkmark);
        update();
    }
    void setChecked(bool checked)
    {
        m_checked = checked;
        update();
    }
    // May stay empty, as it does for the reorder grip; mouseReleaseEvent tests it first because
    // calling an empty std::function throws.
    std::function<void()> tapped;
    // The colour of the check mark.
    QColor tint = QColor(0, 122, 255);

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Every shape is drawn relative to the centre, so a mark stays centred when layoutContent
        // makes it as tall as the row.
        const QPointF c = QRectF(rect()).center();
        switch (m_kind) {
        case Disclosure: {
            p.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath path;
            path.moveTo(c + QPointF(-3, -6));
            path.lineTo(c + QPointF(3, 0));
            path.lineTo(c + QPointF(-3, 6));
            p.drawPath(path);
            break;
        }
        case Checkmark: {
            p.setPen(QPen(tint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath path;
            path.moveTo(c + QPointF(-6, 0));
            path.lineTo(c + QPointF(-2, 5));
            path.lineTo(c + QPointF(6, -5));
            p.drawPath(path);
            break;
        }
        case Detail:
            p.setPen(QPen(QColor(0, 122, 255), 1.5));
            p.drawEllipse(c, 10, 10);
            p.drawText(QRectF(c.x() - 10, c.y() - 10, 20, 20), Qt::AlignCenter,
                       QStringLiteral("i"));
            break;
        case DeleteCircle:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 59, 48));
            p.drawEllipse(c, 11, 11);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(c.x() - 6, c.y() - 1, 12, 2));
            break;
        case SelectionCircle:
            if (m_checked) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 122, 255));
                p.drawEllipse(c, 11, 11);
                p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                QPainterPath path;
                path.moveTo(c + QPointF(-5, 0));
                path.lineTo(c + QPointF(-1.5, 4));
                path.lineTo(c + QPointF(5, -4));
                // The white brush-free stroke matters here: with the blue brush still set,
                // drawPath would also fill the open check mark as if its ends were joined.
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
            } else {
                p.setPen(QPen(QColor(199, 199, 204), 1.5));
                p.drawEllipse(c, 11, 11);
            }
            break;
        case ReorderGrip:
            p.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::RoundCap));
            for (int i = -1; i <= 1; ++i)
                p.drawLine(c + QPointF(-9, i * 5), c + QPointF(9, i * 5));
            break;
        }
    }
    // QWidget ignores presses by default, which would pass them on to the cell and highlight the
    // row. Accepting the press also makes this mark receive the matching release.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (rect().contains(e->position().toPoint()) && tapped)
            tapped();
    }

private:
    Kind m_kind;
    bool m_checked = false;
};

// Widths reserved at the row's edges: the accessory mark and the reorder grip at the right, the
// editing mark at the left. layoutContent takes them off the content width.
constexpr double kAccessoryWidth = 33;
constexpr double kEditingIndent = 38;
constexpr double kReorderWidth = 40;

} // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const QString &reuseIdentifier,
                             QWidget *parent)
    : View(QRectF(0, 0, 320, 44), parent)
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
{
    // Subviews have to exist before layoutContent runs at the end, since it places the content
    // view and the separator without testing them for null.
    setBackgroundColor(Qt::white);
    setClipsToBounds(true);
    m_contentView = new View(bounds(), this);
    m_separator = new QWidget(this);
    m_separator->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The separator is a plain widget filled with its palette's Window colour, which is why
    // setSeparator recolours it through the palette. It stays hidden until setSeparator shows it.
    m_separator->setAutoFillBackground(true);
    m_separator->hide();
    layoutContent();
}

TableViewCell::~TableViewCell() = default;

// Just the direct parent counts: a cell placed inside some other container reports null, and its
// taps then go nowhere.
TableView *TableViewCell::tableView() const { return qobject_cast<TableView *>(parentWidget()); }

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    // m_editingMark holds nothing but CellMark objects, which makes the static cast valid. The
    // checked state shows in the selection circle alone; the delete circle ignores it.
    if (m_editingMark)
        static_cast<CellMark *>(m_editingMark)->setChecked(selected);
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    m_highlighted = highlighted;
    update();
}

void TableViewCell::setSelectedBackgroundColor(const QColor &color)
{
    m_selectedColor = color;
    update();
}

void TableViewCell::setTintColor(const QColor &color)
{
    m_tintColor = color;
    // The tint is copied into the mark rather than read from the cell, so a mark that already
    // exists must be updated here. Marks made later pick up m_tintColor in setAccessoryType.
    if (auto *mark = static_cast<CellMark *>(m_accessoryMark)) {
        mark->tint = color;
        mark->update();
    }
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    m_accessoryType = type;
    // The old mark is removed first for every type, so None needs no more than a new layout to
    // give its room back to the content.
    delete m_accessoryMark;
    m_accessoryMark = nullptr;
    CellMark::Kind kind = CellMark::Disclosure;
    switch (type) {
    case TableViewCellAccessoryType::None:
        layoutContent();
        return;
    case TableViewCellAccessoryType::DisclosureIndicator:
        kind = CellMark::Disclosure;
        break;
    case TableViewCellAccessoryType::Checkmark:
        kind = CellMark::Checkmark;
        break;
    case TableViewCellAccessoryType::DetailDisclosureButton:
    case TableViewCellAccessoryType::DetailButton:
        kind = CellMark::Detail;
        break;
    }
    auto *mark = new CellMark(kind, this);
    mark->tint = m_tintColor;
    // Fires for the detail kinds only, since disclosure and check marks let the mouse through to
    // the row. The table is looked up at tap time because the cell may have changed parents since.
    mark->tapped = [this] {
        if (TableView *table = tableView())
            table->cellAccessoryTapped(this);
    };
    m_accessoryMark = mark;
    // A child added to a parent that is already visible stays hidden until shown. layoutContent
    // hides it again if the row is being edited.
    mark->show();
    layoutContent();
}

void TableViewCell::setAccessoryView(QWidget *view)
{
    // Setting the same view again must stop here, or the view would be scheduled for deletion and
    // then kept as the current one.
    if (m_accessoryView == view)
        return;
    if (m_accessoryView)
        m_accessoryView->deleteLater();
    // Held in a QPointer, so a view destroyed elsewhere reads as null and the next layout falls
    // back to the accessory type's mark.
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutContent();
}

void TableViewCell::setEditing(bool editing, bool animated)
{
    // The flag is stored first because setEditingStyleShown reads it. Switching editing on adds no
    // marks by itself; they come from setEditingStyleShown and setShowsReorderControl. Switching
    // it off removes both.
    m_editing = editing;
    if (!editing) {
        setEditingStyleShown(TableViewCellEditingStyle::None);
        setShowsReorderControl(false);
    }
    layoutContent();
}

void TableViewCell::setShowsReorderControl(bool shows)
{
    // Repeated calls with the same value keep the existing grip, so a drag that started on it does
    // not lose its widget.
    if (shows == bool(m_reorderControl))
        return;
    if (!shows) {
        delete m_reorderControl;
        m_reorderControl = nullptr;
    } else {
        m_reorderControl = new CellMark(CellMark::ReorderGrip, this);
        m_reorderControl->show();
    }
    layoutContent();
}

void TableViewCell::setEditingStyleShown(TableViewCellEditingStyle style)
{
    m_editingStyleShown = style;
    // Insert on its own shows no mark. Delete gives the red circle and InsertDelete the selection
    // circle, and both need editing to be on already.
    const bool shows = m_editing
        && (style == TableViewCellEditingStyle::Delete
            || style == TableViewCellEditingStyle::InsertDelete);
    if (!shows) {
        delete m_editingMark;
        m_editingMark = nullptr;
    } else {
        const auto kind = style == TableViewCellEditingStyle::Delete ? CellMark::DeleteCircle
                                                                      : CellMark::SelectionCircle;
        if (!m_editingMark) {
            auto *mark = new CellMark(kind, this);
            mark->tapped = [this] {
                if (TableView *table = tableView())
                    table->editingMarkTapped(this);
            };
            m_editingMark = mark;
            mark->show();
        }
        // An existing mark is reused when the style changes, so its kind and checked state are
        // refreshed on every call, not just at creation.
        static_cast<CellMark *>(m_editingMark)->setKind(kind);
        static_cast<CellMark *>(m_editingMark)->setChecked(m_selected);
    }
    layoutContent();
}

void TableViewCell::setSeparator(bool shown, const QColor &color, double insetLeft,
                                 double insetRight)
{
    m_separatorInsetLeft = insetLeft;
    m_separatorInsetRight = insetRight;
    QPalette pal = m_separator->palette();
    pal.setColor(QPalette::Window, color);
    m_separator->setPalette(pal);
    m_separator->setVisible(shown);
    layoutContent();
}

double TableViewCell::deleteButtonWidth(const QString &title) const
{
    QFont font;
    // The same 15 pixel size as in the button's style sheet, so the measured title matches the
    // drawn one. The extra 30 is side padding: a title 45 wide gives a button 75 wide.
    font.setPixelSize(15);
    return QFontMetrics(font).horizontalAdvance(title) + 30;
}

void TableViewCell::setSwipeOffset(double offset, const QString &deleteTitle)
{
    m_swipeOffset = offset;
    // A negative offset creates the button on first use and then reuses it for later steps of the
    // swipe. Zero or more removes it, and deleteTitle is then unused.
    if (offset < 0) {
        if (!m_deleteButton) {
            m_deleteButton = new QPushButton(this);
            m_deleteButton->setFlat(true);
            m_deleteButton->setFocusPolicy(Qt::NoFocus);
            m_deleteButton->setStyleSheet(QStringLiteral(
                "QPushButton { background-color: rgb(255,59,48); color: white; border: none; "
                "font-size: 15px; }"));
            connect(m_deleteButton, &QPushButton::clicked, this, [this] {
                if (TableView *table = tableView())
                    table->deleteButtonTapped(this);
            });
        }
        m_deleteButton->setText(deleteTitle);
        m_deleteButton->show();
    } else if (m_deleteButton) {
        // Deferred deletion lets the button finish delivering its clicked signal if the swipe is
        // closed from within that signal's handler.
        m_deleteButton->deleteLater();
        m_deleteButton = nullptr;
    }
    layoutContent();
}

void TableViewCell::layoutSubviews() { layoutContent(); }

// Single place for the row's geometry. In a 320 by 44 row with a disclosure mark and a swipe
// offset of -75, the mark starts at 320 - 33 - 75 = 212, right becomes 212 + 75 = 287, the content
// runs from -75 with width 287, and the delete button covers 245 to 320.
void TableViewCell::layoutContent()
{
    const QRectF b = bounds();
    double left = 0;
    double right = b.width();
    if (m_editingMark) {
        m_editingMark->setGeometry(int(m_swipeOffset) + 4, 0, int(kEditingIndent - 4),
                                   int(b.height()));
        m_editingMark->raise();
        left = kEditingIndent;
    }
    QWidget *accessory = m_accessoryView ? m_accessoryView.data() : m_accessoryMark;
    if (accessory && !m_editing) {
        const QSize size = m_accessoryView ? m_accessoryView->size()
                                           : QSize(int(kAccessoryWidth), int(b.height()));
        // A custom accessory view keeps its own size and a margin of 15 at the right; the built-in
        // mark fills its 33 wide strip up to the edge.
        const int x = int(b.width() - size.width() - (m_accessoryView ? 15 : 0) + m_swipeOffset);
        accessory->setGeometry(x, int((b.height() - size.height()) / 2), size.width(),
                               size.height());
        accessory->show();
        accessory->raise();
        // The offset is taken out again because right is measured in the unswiped row; the content
        // frame adds it back as a shift, so swiping never changes the content's width.
        right = x - m_swipeOffset;
    } else if (accessory) {
        accessory->hide();
    }
    if (m_reorderControl) {
        // While editing, the accessory is hidden and right is still the full width: a 320 wide row
        // with mark and grip leaves the content 38 to 280.
        right = std::min(right, b.width() - kReorderWidth);
        m_reorderControl->setGeometry(int(b.width() - kReorderWidth + m_swipeOffset), 0,
                                      int(kReorderWidth), int(b.height()));
        m_reorderControl->raise();
    }
    m_contentView->setFrame(QRectF(left + m_swipeOffset, 0, right - left, b.height()));
    if (m_deleteButton) {
        const double w = -m_swipeOffset;
        m_deleteButton->setGeometry(int(b.width() - w), 0, int(std::ceil(w)), int(b.height()));
        m_deleteButton->raise();
    }
    const int line = 1;
    // The swipe offset is left out, so the line stays put while the content slides. The editing
    // indent is added: an inset of 15 becomes 53. The width is held at zero or more for rows
    // narrower than their insets.
    m_separator->setGeometry(int(m_separatorInsetLeft + left), int(b.height()) - line,
                             std::max(0, int(b.width() - m_separatorInsetLeft - left
                                             - m_separatorInsetRight)),
                             line);
    m_separator->raise();
}

void TableViewCell::paintEvent(QPaintEvent *event)
{
    // The base background comes first and the selection colour covers it; child widgets such as
    // the content view are painted after both.
    View::paintEvent(event);
    if ((m_selected || m_highlighted) && m_selectionStyle != TableViewCellSelectionStyle::None) {
        QPainter p(this);
        p.fillRect(rect(), m_selectedColor);
    }
}

void TableViewCell::mousePressEvent(QMouseEvent *event)
{
    TableView *table = tableView();
    if (!table) {
        event->ignore();
        return;
    }
    event->accept();
    // Set even when the row may not be highlighted, so that the release still reports the tap to
    // the table.
    m_pressed = true;
    const IndexPath ip = table->indexPathForCell(this);
    bool selectable = table->isEditing()
        ? (table->allowsSelectionDuringEditing() || table->allowsMultipleSelectionDuringEditing())
        : table->allowsSelection();
    // The delegate can turn highlighting down but not force it, as it is asked only when the
    // table's own settings allow selection and the cell has a valid index path.
    if (selectable && ip.isValid()) {
        if (TableViewDelegate *d = table->delegate())
            selectable = d->shouldHighlightRowAtIndexPath(table, ip);
    }
    if (selectable)
        setHighlighted(true, false);
}

void TableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without an accepted press, for example one made while the cell had no table, is
    // passed on.
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    setHighlighted(false, false);
    if (!rect().contains(event->position().toPoint()))
        return; // the touch left the row or became a scroll
    // Comes last, after the pressed and highlighted states are reset, so whatever the table does
    // with the tap starts from a row at rest.
    if (TableView *table = tableView())
        table->cellTapped(this);
}

} // namespace Kit
