#include "CrossBorder/SeaSearchView.h"

#include "Common/Singleton.h"
#include "CrossBorder/SeaResultView.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Search/SearchHistory.h"

namespace {

const QColor seaSearchGrey(240, 240, 240);
const QColor seaHistoryGrey(116, 116, 116);
const QString seaHistoryCellId = QStringLiteral("SeaSearchHistory");

SearchHistory seaSearchHistory()
{
    return SearchHistory(SeaSearchView::historyKey, SearchHistory::appendIfNew);
}

} // namespace

const QString SeaSearchView::historyKey = QStringLiteral("SeaSearchList");

SeaSearchView::SeaSearchView(const QRectF &frame, const QVariant &brandId)
    : ShareView(frame, 1)
    , BrandID(brandId)
{
    build();
}

SeaSearchView::SeaSearchView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    build();
}

void SeaSearchView::build()
{
    const double W = frame().width();
    const double H = frame().height();
    setBackgroundColor(Qt::white);
    HistoryData = seaSearchHistory().stored();

    SearchBar = new Kit::SearchBar(QRectF(10, 5, W - 60, 30), topImageView);
    SearchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    SearchBar->setBarTintColor(seaSearchGrey);
    SearchBar->setFieldColor(seaSearchGrey);
    SearchBar->setDelegate(this);
    SearchBar->show();
    cancelButton = new Kit::Button(QRectF(W - 45, 5, 40, 30), topImageView);
    cancelButton->setTitle(QStringLiteral("取消"));
    cancelButton->setTitleColor(Qt::black);
    cancelButton->titleLabel()->setFont(Kit::systemFont(14));
    cancelButton->addTarget(this, [this] { CanCel(); });
    cancelButton->show();

    const double top = topImageView->frame().bottom();
    HistoryTableView = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Plain, this);
    HistoryTableView->registerClass<Kit::TableViewCell>(seaHistoryCellId);
    HistoryTableView->setDataSource(this);
    HistoryTableView->setDelegate(this);
    auto *footer = new Kit::View(QRectF(0, 0, W, 40));
    clearButton = new Kit::Button(QRectF(W / 4, 5, W / 2, 30), footer);
    clearButton->setTitle(QStringLiteral("清除搜索历史"));
    clearButton->setTitleColor(Qt::gray);
    clearButton->titleLabel()->setFont(Kit::systemFont(14));
    clearButton->setBorderWidth(1);
    clearButton->setBorderColor(Qt::gray);
    clearButton->addTarget(this, [this] { ClearHistory(); });
    clearButton->show();
    HistoryTableView->setTableFooterView(footer);
    HistoryTableView->show();
}

void SeaSearchView::setKeyWord(const QString &text)
{
    KeyWord = text;
    SearchBar->setText(text);
}

void SeaSearchView::searchBarSearchButtonClicked(Kit::SearchBar *)
{
    const QString text = SearchBar->text();
    if (text.isEmpty()) {
        Kit::Toast::show(QStringLiteral("请输入搜索关键字"));
        return;
    }
    seaSearchHistory().add(text);
    openResults(text);
}

void SeaSearchView::openResults(const QString &keyword)
{
    auto *results = new SeaResultView(Kit::Screen::bounds(), keyword, BrandID, true);
    Kit::View *root = Singleton::getRootView();
    removeFromSuperview();
    results->present(root);
}

void SeaSearchView::CanCel()
{
    removeFromSuperview();
}

void SeaSearchView::ClearHistory()
{
    seaSearchHistory().clear();
    HistoryData.clear();
    HistoryTableView->reloadData();
}

int SeaSearchView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(HistoryData.size());
}

Kit::TableViewCell *SeaSearchView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = tableView->dequeueReusableCellWithIdentifier(seaHistoryCellId, indexPath);
    auto *label = cell->contentView()->findChild<Kit::Label *>();
    if (!label) {
        label = new Kit::Label(QRectF(15, 0, frame().width() - 30, 30), cell->contentView());
        label->setFont(Kit::systemFont(12));
        label->setTextColor(seaHistoryGrey);
        label->show();
    }
    label->setText(HistoryData.value(indexPath.row));
    return cell;
}

double SeaSearchView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 30;
}

double SeaSearchView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

QWidget *SeaSearchView::viewForHeaderInSection(Kit::TableView *, int)
{
    auto *header = new Kit::View(QRectF(0, 0, frame().width(), 30));
    header->setBackgroundColor(Qt::white);
    auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20), header);
    icon->setImageNamed(QStringLiteral("ico_history"));
    icon->show();
    auto *title = new Kit::Label(QRectF(35, 5, 200, 20), header);
    title->setFont(Kit::systemFont(14));
    title->setTextColor(seaHistoryGrey);
    title->setText(QStringLiteral("历史记录"));
    title->show();
    return header;
}

void SeaSearchView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= HistoryData.size())
        return;
    openResults(HistoryData.at(indexPath.row));
}
