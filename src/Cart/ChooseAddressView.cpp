/*
 * Drives a three-column picker from one flat area list. DataSource keeps the whole table; a tapped
 * row's area_id selects the children that fill the next column, and the page scrolls there. The
 * tap also updates SelectData, from which the tabs are rebuilt, so the lists, the marks and the
 * slots have to change together. Row marks live in AreaInfo::IsSelected, not in the cells, so a
 * table needs a reload after marking.
 */
#include "Cart/ChooseAddressView.h"

#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"

#include <cmath>

namespace {

const QColor chooseAddressRed(255, 61, 0);

class ChooseAddressRowCell : public Kit::TableViewCell
{
public:
    ChooseAddressRowCell(Kit::TableViewCellStyle style, const QString &identifier)
        : Kit::TableViewCell(style, identifier)
    {
        name = new Kit::Label(QRectF(15, 0, 250, 40), contentView());
        name->setFont(Kit::systemFont(12));
        setTintColor(chooseAddressRed);
    }
    // The base class handles the resize first, then the label follows the row: a width of 300
    // gives 300 - 60 = 240, leaving 45 on the right for the checkmark. A row narrower than 60 gets
    // width 0 instead of a negative one.
    void resizeEvent(QResizeEvent *event) override
    {
        Kit::TableViewCell::resizeEvent(event);
        name->setFrame(QRectF(15, 0, qMax(0.0, frame().width() - 60), frame().height()));
    }
    Kit::Label *name = nullptr;
};

// Compares pointers, not ids, so the chosen row must be the very object held in the list. Passing
// null clears the marks. The list must hold no null entries.
void chooseAddressMark(const AreaInfoList &list, const std::shared_ptr<AreaInfo> &chosen)
{
    for (const auto &row : list)
        row->IsSelected = row == chosen;
}

} // namespace

ChooseAddressView::ChooseAddressView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
    , SelectData { nullptr, nullptr, nullptr }
{
    setBackgroundColor(Qt::white);
    // The views come first, because GetData() reloads the three tables that CreatUI() creates.
    CreatUI();
    GetData();
}

void ChooseAddressView::GetData()
{
    // A missing or unreadable table leaves the columns empty.
    DataSource = AreaTable::fromFile(Kit::Bundle::resourcePath(QStringLiteral("City.geojson")));
    // Parent id 0 is the root, so its children are the provinces. The other two columns stay empty
    // until a row is tapped.
    ProviceDataSource = AreaTable::children(DataSource, 0);
    ProviceTableView->reloadData();
    CityTableView->reloadData();
    AreaTableView->reloadData();
}

void ChooseAddressView::CreatUI()
{
    const double w = frame().width();
    const double h = frame().height();
    auto *title = new Kit::Label(QRectF(w / 4, 0, w / 2, 30), this);
    title->setText(QStringLiteral("所在地区"));
    title->setFont(Kit::systemFont(15));
    title->setTextAlignment(Qt::AlignCenter);

    SelectBtnView = new Kit::View(QRectF(0, 30, w, 20), this);
    SelectBtnView->setBackgroundColor(Qt::transparent);
    LineScrollView = new Kit::ScrollView(QRectF(0, 18, w, 2), SelectBtnView);
    LineScrollView->setShowsHorizontalScrollIndicator(false);
    LineScrollView->setShowsVerticalScrollIndicator(false);
    LineScrollView->setPagingEnabled(true);
    LineScrollView->setBounces(true);
    // The underline follows only moveLineTo(), never a finger.
    LineScrollView->setScrollEnabled(false);
    // The content is twice the strip's width with the bar's holder at x = w, so every offset
    // moveLineTo() needs for the three tabs lies between 0 and w.
    LineScrollView->setContentSize(QSizeF(2 * w, 2));
    auto *holder = new Kit::View(QRectF(w, 0, w / 5, 2));
    holder->setBackgroundColor(Qt::transparent);
    auto *bar = new Kit::View(QRectF(10, 0, w / 5 - 20, 2), holder);
    bar->setBackgroundColor(chooseAddressRed);
    LineScrollView->addSubview(holder);

    auto *hairline = new Kit::View(QRectF(0, 49.5, w, 0.5), this);
    hairline->setBackgroundColor(Kit::RGBColor(220, 220, 220));

    MainScrollView = new Kit::ScrollView(QRectF(0, 50, w, h - 50), this);
    MainScrollView->setPagingEnabled(true);
    MainScrollView->setBounces(true);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setContentSize(QSizeF(3 * w, h - 50));
    MainScrollView->setDelegate(this);
    // Addresses of the member pointers let one loop build the columns, page i starting at i * w.
    // Until the pointer is stored, listOf() would take the table for the province column, whose
    // list is still empty at this point.
    Kit::TableView **tables[] = { &ProviceTableView, &CityTableView, &AreaTableView };
    for (int i = 0; i < 3; ++i) {
        auto *table = new Kit::TableView(QRectF(i * w, 0, w, h - 50));
        table->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
        table->registerClass<ChooseAddressRowCell>(QStringLiteral("Cell"));
        table->setDataSource(this);
        table->setDelegate(this);
        MainScrollView->addSubview(table);
        *tables[i] = table;
    }
    CreatTopAddressView();
}

// A table that is neither the city nor the district one counts as the province table. The result
// refers to the member list itself, so it shows later changes to it.
const AreaInfoList &ChooseAddressView::listOf(Kit::TableView *tableView) const
{
    if (tableView == CityTableView)
        return CityDataSource;
    if (tableView == AreaTableView)
        return AreaDataSource;
    return ProviceDataSource;
}

int ChooseAddressView::numberOfRowsInSection(Kit::TableView *tableView, int)
{
    return int(listOf(tableView).size());
}

Kit::TableViewCell *ChooseAddressView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast holds because each of the three tables registers ChooseAddressRowCell under "Cell".
    auto *cell = static_cast<ChooseAddressRowCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    // An index past the end yields null and a blank row. Colour and accessory are set in both
    // cases, since a reused cell still has those of its previous row.
    const std::shared_ptr<AreaInfo> row = listOf(tableView).value(indexPath.row);
    const bool chosen = row && row->IsSelected;
    cell->name->setText(row ? row->area_name : QString());
    cell->name->setTextColor(chosen ? chooseAddressRed : QColor(Qt::black));
    cell->setAccessoryType(chosen ? Kit::TableViewCellAccessoryType::Checkmark : Kit::TableViewCellAccessoryType::None);
    return cell;
}

double ChooseAddressView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 40;
}

void ChooseAddressView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const std::shared_ptr<AreaInfo> row = listOf(tableView).value(indexPath.row);
    if (!row)
        return;
    const double w = frame().width();
    if (tableView == ProviceTableView) {
        chooseAddressMark(ProviceDataSource, row);
        CityDataSource = AreaTable::children(DataSource, row->area_id);
        // Marks belong to the area objects, so a city ticked on an earlier visit could still look
        // chosen while its slot is empty.
        chooseAddressMark(CityDataSource, nullptr);
        AreaDataSource.clear();
        ProviceTableView->reloadData();
        CityTableView->reloadData();
        AreaTableView->reloadData();
        MainScrollView->setContentOffset(QPointF(w, 0), true);
        // A new province drops the old city and district. Tapping the same province again does so
        // too.
        SelectData = { row, nullptr, nullptr };
    } else if (tableView == CityTableView) {
        chooseAddressMark(CityDataSource, row);
        AreaDataSource = AreaTable::children(DataSource, row->area_id);
        chooseAddressMark(AreaDataSource, nullptr);
        CityTableView->reloadData();
        AreaTableView->reloadData();
        MainScrollView->setContentOffset(QPointF(2 * w, 0), true);
        // The province slot stays. Writing by index relies on SelectData having three entries from
        // the constructor on.
        SelectData[1] = row;
        SelectData[2] = nullptr;
    } else {
        chooseAddressMark(AreaDataSource, row);
        AreaTableView->reloadData();
        SelectData[2] = row;
        // The listener must not delete the panel directly, because the tabs are rebuilt after it
        // returns.
        if (AddressCallBack)
            AddressCallBack(SelectData);
    }
    CreatTopAddressView();
}

// Makes a tab for each filled slot plus one prompt for the first empty one, at most three. With
// only a province chosen there are two tabs, and the underline rests on the second.
void ChooseAddressView::CreatTopAddressView()
{
    const double w = frame().width();
    // findChildren() returns a separate list, so deleting during the loop doesn't disturb it.
    // LineScrollView is no button and survives. BtnAction() never rebuilds the tabs, so a tapped
    // button isn't deleted inside its own handler.
    for (Kit::Button *button : SelectBtnView->findChildren<Kit::Button *>(QString(), Qt::FindDirectChildrenOnly))
        delete button;
    for (int i = 0; i < 3; ++i) {
        const std::shared_ptr<AreaInfo> slot = SelectData.value(i);
        auto *button = new Kit::Button(QRectF(i * w / 5, 0, w / 5, 19), SelectBtnView);
        button->titleLabel()->setFont(Kit::systemFont(12));
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        button->setTag(1000 + i);
        button->setTitle(slot ? slot->area_name : QStringLiteral("请选择"));
        button->setTitleColor(slot ? QColor(Qt::black) : chooseAddressRed);
        button->addTarget(this, [this, i] { BtnAction(1000 + i); });
        // Qt keeps a child hidden when it is added to a parent already on screen, until it is
        // shown.
        button->show();
        // Runs for each tab, so the last one made keeps the underline.
        moveLineTo(i, false);
        if (!slot)
            break;
    }
}

// The bar moves right as the offset shrinks. With w = 300 and index 1 the offset is 300 - 60 =
// 240, which puts the holder at 300 - 240 = 60, the left edge of the second tab.
void ChooseAddressView::moveLineTo(int index, bool animated)
{
    const double w = frame().width();
    LineScrollView->setContentOffset(QPointF(w - index * w / 5, 0), animated);
}

void ChooseAddressView::BtnAction(int tag)
{
    const int i = tag - 1000;
    moveLineTo(i, true);
    MainScrollView->setContentOffset(QPointF(i * frame().width(), 0), true);
}

void ChooseAddressView::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    // The tables report to this delegate as well, and their vertical scrolling must not move the
    // underline.
    if (scrollView != MainScrollView)
        return;
    const double W = MainScrollView->frame().width();
    // Rounds to the nearest page. With W = 300, offset 300 gives floor(0.5) + 1 = 1, and offset
    // 140 gives floor(-0.03) + 1 = 0. A plain int cast would turn -0.03 into 0 and report page 1.
    const int page = int(std::floor((MainScrollView->contentOffset().x() - W / 2) / W)) + 1;
    moveLineTo(page, true);
}
