/*
 * Collects a keyword from the field, the hot words or the history and swaps the page for the goods
 * list. Construction reads the history and sends the hot-word request; its completion calls
 * CreatUI(), so until then the bar, table and buttons are null. A typed or hot keyword passes
 * SearchHistory::refusal() and is added to the history before openResults(), while a history row
 * goes there directly. HistoryData is the page's copy of the stored list, newest first, and feeds
 * the table; ClearHistory() empties both.
 */
#include "Search/SearchTableView.h"
#include "Search/SearchTopBar.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Common/Singleton.h"
#include "Network/X_Net.h"
#include "Search/GoodsListVC.h"
#include "Search/HotWordLayout.h"

namespace {

const QColor searchPageGrey(240, 240, 240);
const QColor searchPageText(116, 116, 116);

class SearchHistoryCell : public Kit::TableViewCell
{
public:
    explicit SearchHistoryCell(const QString &identifier)
        : Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier)
    {
        label = new Kit::Label(QRectF(15, 0, 300, 30), contentView());
        label->setFont(Kit::systemFont(12));
        label->setTextColor(searchPageText);
    }
    // Keeps 15 points free on each side of the label; at a cell width of 320 it gets 290, and the
    // floor of 0 covers cells narrower than 30.
    void layoutSubviews() override
    {
        Kit::TableViewCell::layoutSubviews();
        label->setFrame(QRectF(15, 0, std::max(0.0, contentView()->frame().width() - 30), 30));
    }
    Kit::Label *label = nullptr;
};

} // namespace

SearchTableView::SearchTableView(const QRectF &frame, bool, const QString &keyWord, qint64 brandId,
                                 bool shopGoods, bool isBrand2)
    : ShareView(frame, 1)
    , KeyWord(keyWord)
    , Brand_id(brandId)
    , isBrand(isBrand2)
    , isShopGoods(shopGoods)
{
    load();
}

// The members not set here keep their defaults: no brand, an invalid Brand_id and isShopGoods
// false, so the hot words appear above the history.
SearchTableView::SearchTableView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    load();
}

// Works before and after the controls exist: without a bar the keyword only waits in KeyWord,
// where CreatUI() picks it up.
void SearchTableView::setKeyWord(const QString &keyWord)
{
    KeyWord = keyWord;
    if (SearchBar)
        SearchBar->setText(keyWord);
}

void SearchTableView::load()
{
    HistoryData = history.shown();
    HotData.clear();
    GetHotData();
}

void SearchTableView::GetHotData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        HotData.append(KeyWordModel::fromReply(reply));
        // Built on every outcome, so that a failed request still leaves the cancel button.
        CreatUI();
    };
    net->RequestData(42, { { QStringLiteral("goodAction"), QStringLiteral("get_key_words") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void SearchTableView::CreatUI()
{
    // SearchBar doubles as the mark that the page is built. A second completion would otherwise
    // stack another bar and table over the first.
    if (SearchBar)
        return; // built once
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();

    SearchBar = SearchTopBar::addSearchBar(topImageView, KeyWord, this);
    cancelButton = SearchTopBar::addCancelButton(topImageView, SearchBar, [this] { CanCel(); });

    const double top = topImageView->frame().bottom();
    HistoryTableView = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Grouped, this);
    HistoryTableView->setRowHeight(30);
    HistoryTableView->setSectionHeaderHeight(30);
    HistoryTableView->registerCellFactory(QStringLiteral("cell"),
                                          [](const QString &id) { return new SearchHistoryCell(id); });
    HistoryTableView->setDataSource(this);
    HistoryTableView->setDelegate(this);

    HotView = makeHotView(W);
    // For shop goods the hot view does not become the table's header; makeHotView() has then
    // parented it to the page and hidden it.
    if (!isShopGoods)
        HistoryTableView->setTableHeaderView(HotView);

    auto *footer = new Kit::View(QRectF(0, 0, W, 40));
    footer->setBackgroundColor(Qt::transparent);
    clearButton = new Kit::Button(QRectF(W * 0.25, 5, W * 0.5, 30), footer);
    clearButton->setBackgroundColor(Qt::transparent);
    clearButton->setTitle(QStringLiteral("清除搜索历史"));
    clearButton->setTitleColor(searchPageText);
    clearButton->setBorderColor(searchPageText);
    clearButton->setBorderWidth(1);
    clearButton->titleLabel()->setFont(Kit::systemFont(14));
    clearButton->addTarget(this, [this] { ClearHistory(); });
    HistoryTableView->setTableFooterView(footer);
    HistoryTableView->show();
}

// Builds from top to bottom, each frame taken from the one above: title down to 25, line at 35,
// box from 36. The box and the outer view start with height 0 and get their size once the words
// are placed; a box 60 high makes the outer view 36 + 60 + 10 = 106.
Kit::View *SearchTableView::makeHotView(double W)
{
    auto *hot = new Kit::View(QRectF(0, 0, W, 0), isShopGoods ? this : nullptr);
    hot->setBackgroundColor(searchPageGrey);
    auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20), hot);
    icon->setImageNamed(QStringLiteral("ico_hot"));
    auto *title = new Kit::Label(QRectF(icon->frame().right() + 10, 5, W - 50, 20), hot);
    title->setText(QStringLiteral("热门搜索"));
    title->setTextColor(searchPageText);
    title->setFont(Kit::systemFont(14));
    auto *line = new Kit::View(QRectF(0, title->frame().bottom() + 10, W, 1), hot);
    line->setBackgroundColor(QColor(220, 220, 220));
    auto *box = new Kit::View(QRectF(0, line->frame().bottom(), W, 0), hot);
    box->setBackgroundColor(Qt::white);

    // Each word is measured with the font its button uses, and the layout turns the widths into
    // frames. The loop below relies on the frames being in the order of HotData and no more than
    // its words.
    QList<double> widths;
    for (const auto &word : HotData)
        widths.append(ShareMethod::sizeWithString(word->name2, Kit::systemFont(12), 1000, 20).width());
    const QList<QRectF> frames = HotWordLayout::frames(W, widths);
    for (int i = 0; i < frames.size(); ++i) {
        auto *button = new Kit::Button(frames[i], box);
        button->setTitle(HotData[i]->name2);
        button->setTitleColor(searchPageText);
        button->setBorderColor(searchPageText);
        button->setBorderWidth(1);
        button->setCornerRadius(10);
        button->setClipsToBounds(true);
        button->setBackgroundColor(Qt::transparent);
        button->titleLabel()->setFont(Kit::systemFont(12));
        // SelectHot() gets the word back from the tag: the third button has tag 102, which gives
        // index 2.
        button->setTag(100 + i);
        button->addTarget(this, [this, button] { SelectHot(button); });
        // Ends up as the last button; stays null when there are no hot words.
        HotBtn = button;
    }
    box->setFrame(QRectF(0, line->frame().bottom(), W, HotWordLayout::boxHeight(frames)));
    hot->setFrame(QRectF(0, 0, W, box->frame().bottom() + 10));
    if (isShopGoods)
        hot->setHidden(true);
    return hot;
}

void SearchTableView::searchBarSearchButtonClicked(Kit::SearchBar *searchBar)
{
    const QString text = searchBar->text();
    if (const auto refusal = SearchHistory::refusal(text)) {
        Kit::Toast::show(*refusal);
        return;
    }
    history.add(text);
    openResults(text);
}

void SearchTableView::SelectHot(Kit::Button *button)
{
    const int index = button->tag() - 100;
    if (index < 0 || index >= HotData.size())
        return;
    const QString word = HotData[index]->name2;
    if (SearchHistory::refusal(word))
        return; // a hot word without a text searches nothing
    history.add(word);
    openResults(word);
}

void SearchTableView::ClearHistory()
{
    history.clear();
    HistoryData.clear();
    HistoryTableView->reloadData();
}

void SearchTableView::CanCel()
{
    removeFromSuperview();
}

// Takes away a goods list lying directly under this page. It relies on this page being the last of
// the root's subviews: with three of them, index 1 is looked at. The cast gives null for another
// class, so such a page stays.
void SearchTableView::RemoveLastView()
{
    Kit::View *root = ShareMethod::getRootView();
    if (!root)
        return;
    const QList<QWidget *> pages = root->subviews();
    const qsizetype below = pages.size() - 2;
    if (below < 0)
        return;
    if (auto *list = qobject_cast<GoodsListVC *>(pages.at(below)))
        list->removeFromSuperview();
}

void SearchTableView::openResults(const QString &keyword)
{
    // The flag counts only as a number: the text "1" would convert to 1 as well, so the type is
    // tested first. numeric is read after toInt() has set it, since && evaluates from left to
    // right.
    const QVariant from = Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("IsFromGoodsDetail"));
    bool numeric = false;
    if (from.typeId() != QMetaType::QString && from.toInt(&numeric) == 1 && numeric)
        RemoveLastView();
    auto *list = new GoodsListVC(Kit::Screen::bounds(), isBrand, keyword, Brand_id, isShopGoods);
    // RemoveLastView() has to run before this page leaves the root, or its count from the end
    // would hit another page. The root too is fetched while the page is still attached.
    Kit::View *root = ShareMethod::getRootView();
    removeFromSuperview();
    list->present(root);
}

int SearchTableView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(HistoryData.size());
}

Kit::TableViewCell *SearchTableView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<SearchHistoryCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"), indexPath));
    cell->label->setText(HistoryData.value(indexPath.row));
    return cell;
}

double SearchTableView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

QWidget *SearchTableView::viewForHeaderInSection(Kit::TableView *, int)
{
    const double W = Kit::Screen::bounds().width();
    auto *header = new Kit::View(QRectF(0, 0, W, 30));
    header->setBackgroundColor(Qt::white);
    auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20), header);
    icon->setImageNamed(QStringLiteral("ico_history"));
    auto *title = new Kit::Label(QRectF(icon->frame().right() + 10, 5, W - 50, 20), header);
    title->setText(QStringLiteral("历史记录"));
    title->setTextColor(searchPageText);
    title->setFont(Kit::systemFont(14));
    return header;
}

void SearchTableView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= HistoryData.size())
        return;
    // The keyword is in the history already, so it is not added again and keeps its place.
    openResults(HistoryData.at(indexPath.row));
}
