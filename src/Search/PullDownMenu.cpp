/*
 * Shows a list of entries as 30-point rows and passes the picked one to BackBlock. A tap goes
 * through didSelectRowAtIndexPath to chooseRow, which has PullDownMenuModel pick the entry and
 * then reloads the table, so that the cells are drawn again from isSelected. Opening and closing
 * only change frames and ViewIsShow; the entries and the table stay in place.
 */
#include "Search/PullDownMenu.h"

#include "Kit/Animation.h"
#include "Kit/Font.h"
#include "Kit/Label.h"

namespace {

const QColor pullDownMenuRed(255, 61, 0);

class PullDownMenuCell : public Kit::TableViewCell
{
public:
    explicit PullDownMenuCell(const QString &identifier)
        : Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier)
    {
        setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        label = new Kit::Label(QRectF(15, 0, 200, 30), contentView());
        label->setFont(Kit::systemFont(14));
    }
    void layoutSubviews() override
    {
        Kit::TableViewCell::layoutSubviews();
        // Besides the 15-point inset this leaves 35 points free on the right: a 320-wide content
        // view gives a 270-wide label. The lower bound keeps the width from going negative in a
        // view narrower than 50.
        label->setFrame(QRectF(15, 0, std::max(0.0, contentView()->frame().width() - 50), 30));
    }
    Kit::Label *label = nullptr;
};

} // namespace

// The height of the given frame is ignored: 4 entries make 120 points. OldFrame fixes that size
// for later openings, so it does not follow changes to DataSource.
PullDownMenu::PullDownMenu(const QRectF &frame, const PullDownMenuModelList &data, QWidget *parent)
    : Kit::View(QRectF(frame.x(), frame.y(), frame.width(), 30.0 * data.size()), parent)
    , DataSource(data)
    , OldFrame(frame.x(), frame.y(), frame.width(), 30.0 * data.size())
{
    setBackgroundColor(Qt::white);
    setClipsToBounds(true);
    CreatUI();
}

void PullDownMenu::CreatUI()
{
    MainTableView = new Kit::TableView(QRectF(0, 0, frame().width(), frame().height()),
                                       Kit::TableViewStyle::Plain, this);
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    MainTableView->setShowsVerticalScrollIndicator(false);
    MainTableView->setShowsHorizontalScrollIndicator(false);
    MainTableView->setScrollEnabled(false);
    MainTableView->setBackgroundColor(Qt::transparent);
    MainTableView->setRowHeight(30);
    MainTableView->registerCellFactory(QStringLiteral("Cell"), [](const QString &id) { return new PullDownMenuCell(id); });
}

void PullDownMenu::ViewNeedsMiss(bool miss)
{
    if (miss) {
        // Only the height is dropped here; OldFrame still holds the open size.
        setFrame(QRectF(frame().x(), frame().y(), frame().width(), 0));
        MainTableView->setFrame(QRectF(0, 0, frame().width(), 0));
        ViewIsShow = false;
        return;
    }
    Kit::animate(0.3, [this] {
        setFrame(OldFrame);
        MainTableView->setFrame(QRectF(0, 0, frame().width(), OldFrame.height()));
    });
    ViewIsShow = true;
}

void PullDownMenu::MenuReset()
{
    const auto first = PullDownMenuModel::reset(DataSource);
    if (BackBlock && first)
        BackBlock(first);
    MainTableView->reloadData();
}

void PullDownMenu::chooseRow(int row)
{
    const auto chosen = PullDownMenuModel::choose(DataSource, row);
    // Without a chosen entry nothing is reported and the table is not reloaded.
    if (!chosen)
        return;
    // The block runs before the reload, so it must leave this menu alive.
    if (BackBlock)
        BackBlock(chosen);
    MainTableView->reloadData();
}

int PullDownMenu::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *PullDownMenu::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                        const Kit::IndexPath &indexPath)
{
    // The cast relies on CreatUI registering a factory for "Cell" that makes PullDownMenuCell.
    auto *cell = static_cast<PullDownMenuCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    const auto &entry = DataSource.at(indexPath.row);
    cell->label->setText(entry->KeyWord);
    cell->label->setTextColor(entry->isSelected ? pullDownMenuRed : QColor(Qt::black));
    cell->setTintColor(pullDownMenuRed); // the check mark is red
    // Cells are reused, so the unselected state has to be set explicitly as well, or an old tick
    // would remain.
    cell->setAccessoryType(entry->isSelected ? Kit::TableViewCellAccessoryType::Checkmark
                                             : Kit::TableViewCellAccessoryType::None);
    return cell;
}

void PullDownMenu::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    chooseRow(indexPath.row);
}
