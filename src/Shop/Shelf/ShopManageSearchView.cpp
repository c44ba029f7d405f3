#include "Shop/Shelf/ShopManageSearchView.h"

#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Search/SearchHistory.h"
#include "Shop/Shelf/ShopSearchResultView.h"

namespace {

const QColor shelfSearchGrey(240, 240, 240);
const QString shelfHistoryCellId = QStringLiteral("ShopSearchHistory");

SearchHistory shelfSearchHistory()
{
    return SearchHistory(ShopManageSearchView::historyKey, SearchHistory::appendIfNew);
}

} // namespace

const QString ShopManageSearchView::historyKey = QStringLiteral("ShopSearhList");

ShopManageSearchView::ShopManageSearchView(const QRectF &frame)
    : ShareView(frame)
{
    build();
}

ShopManageSearchView::ShopManageSearchView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    build();
}

void ShopManageSearchView::build()
{
    const double W = frame().width();
    const double H = frame().height();
    setIsBackBtn(false);
    HistoryData = shelfSearchHistory().stored();

    searchBar = new Kit::SearchBar(QRectF(10, 5, W - 60, 30), topImageView);
    searchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    searchBar->setBarTintColor(shelfSearchGrey);
    searchBar->setFieldColor(shelfSearchGrey);
    searchBar->setDelegate(this);
    searchBar->show();
    cancelButton = new Kit::Button(QRectF(W - 45, 5, 40, 30), topImageView);
    cancelButton->setTitle(QStringLiteral("取消"));
    cancelButton->setTitleColor(Qt::black);
    cancelButton->titleLabel()->setFont(Kit::systemFont(14));
    cancelButton->addTarget(this, [this] { CanCel(); });
    cancelButton->show();

    const double top = topImageView->frame().bottom();
    historyTable = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Grouped, this);
    historyTable->registerClass<Kit::TableViewCell>(shelfHistoryCellId);
    historyTable->setDataSource(this);
    historyTable->setDelegate(this);
    auto *footer = new Kit::View(QRectF(0, 0, W, 40));
    clearButton = new Kit::Button(QRectF(W / 4, 5, W / 2, 30), footer);
    clearButton->setTitle(QStringLiteral("清除搜索历史"));
    clearButton->setTitleColor(Qt::gray);
    clearButton->titleLabel()->setFont(Kit::systemFont(14));
    clearButton->setBorderWidth(1);
    clearButton->setBorderColor(Qt::gray);
    clearButton->addTarget(this, [this] { ClearHistory(); });
    clearButton->show();
    historyTable->setTableFooterView(footer);
    historyTable->show();
}

void ShopManageSearchView::setKeyWord(const QString &text)
{
    KeyWord = text;
    searchBar->setText(text);
}

void ShopManageSearchView::searchBarSearchButtonClicked(Kit::SearchBar *)
{
    const QString text = searchBar->text();
    if (text.isEmpty()) {
        Kit::Toast::show(QStringLiteral("请输入搜索关键字"));
        return;
    }
    shelfSearchHistory().add(text);
    openResults(text);
}

void ShopManageSearchView::openResults(const QString &keyword)
{
    auto *results = new ShopSearchResultView(Kit::Screen::bounds(), keyword);
    Kit::View *root = Singleton::getRootView();
    removeFromSuperview();
    results->present(root);
}

void ShopManageSearchView::CanCel()
{
    removeFromSuperview();
}

void ShopManageSearchView::ClearHistory()
{
    shelfSearchHistory().clear();
    HistoryData.clear();
    historyTable->reloadData();
}

int ShopManageSearchView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(HistoryData.size());
}

Kit::TableViewCell *ShopManageSearchView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                const Kit::IndexPath &indexPath)
{
    auto *cell = tableView->dequeueReusableCellWithIdentifier(shelfHistoryCellId, indexPath);
    auto *label = cell->contentView()->findChild<Kit::Label *>();
    if (!label) {
        label = new Kit::Label(QRectF(15, 0, frame().width() - 30, 30), cell->contentView());
        label->setFont(Kit::systemFont(12));
        label->setTextColor(Qt::gray);
        label->show();
    }
    label->setText(HistoryData.value(indexPath.row));
    return cell;
}

double ShopManageSearchView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 30;
}

double ShopManageSearchView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

QWidget *ShopManageSearchView::viewForHeaderInSection(Kit::TableView *, int)
{
    auto *header = new Kit::View(QRectF(0, 0, frame().width(), 30));
    header->setBackgroundColor(Qt::white);
    auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20), header);
    icon->setImageNamed(QStringLiteral("ico_history"));
    icon->show();
    auto *title = new Kit::Label(QRectF(35, 5, 200, 20), header);
    title->setFont(Kit::systemFont(14));
    title->setTextColor(Qt::gray);
    title->setText(QStringLiteral("历史记录"));
    title->show();
    return header;
}

void ShopManageSearchView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const QString keyword = HistoryData.value(indexPath.row);
    openResults(keyword);
}
