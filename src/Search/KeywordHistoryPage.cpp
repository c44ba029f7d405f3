/*
 * Shows a search bar above a table of earlier keywords and turns a typed or chosen keyword into a
 * call of openResults. The keywords are read from SearchHistory once, when the page is built, and
 * the table draws from that copy in HistoryData. A typed search is added to the store alone, while
 * clearing empties both the store and the copy. The page is data source and delegate of its table
 * and delegate of its search bar.
 */
#include "Search/KeywordHistoryPage.h"

#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Search/SearchHistory.h"

namespace {

const QColor keywordPageGrey(240, 240, 240);
const QString keywordHistoryCellId = QStringLiteral("KeywordHistory");

} // namespace

KeywordHistoryPage::KeywordHistoryPage(const QRectF &frame, const QString &historyKey, const Look &look)
    : ShareView(frame)
    , m_historyKey(historyKey)
    , m_look(look)
{
    build();
}

// Differs from the other constructor only in handing showType to ShareView; build makes the same
// page for both.
KeywordHistoryPage::KeywordHistoryPage(const QRectF &frame, qint64 showType, const QString &historyKey,
                                       const Look &look)
    : ShareView(frame, showType)
    , m_historyKey(historyKey)
    , m_look(look)
{
    build();
}

void KeywordHistoryPage::build()
{
    const double W = frame().width();
    const double H = frame().height();
    // Read before the table gets its data source, because the row count and the cell texts come
    // from HistoryData.
    HistoryData = SearchHistory(m_historyKey).stored();

    // At a width of 320 the bar runs from 10 to 270 and the cancel button from 275 to 315.
    searchBar = new Kit::SearchBar(QRectF(10, 5, W - 60, 30), topImageView);
    searchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    searchBar->setBarTintColor(keywordPageGrey);
    searchBar->setFieldColor(keywordPageGrey);
    searchBar->setDelegate(this);
    searchBar->show();
    cancelButton = new Kit::Button(QRectF(W - 45, 5, 40, 30), topImageView);
    cancelButton->setTitle(QStringLiteral("取消"));
    cancelButton->setTitleColor(Qt::black);
    cancelButton->titleLabel()->setFont(Kit::systemFont(14));
    cancelButton->addTarget(this, [this] { CanCel(); });
    cancelButton->show();

    // The table takes the height left below the top view.
    const double top = topImageView->frame().bottom();
    historyTable = new Kit::TableView(QRectF(0, top, W, H - top), m_look.style, this);
    historyTable->registerClass<Kit::TableViewCell>(keywordHistoryCellId);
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

// Fills the field and KeyWord only; the text is neither added to the history nor searched for
// here.
void KeywordHistoryPage::setKeyWord(const QString &text)
{
    KeyWord = text;
    searchBar->setText(text);
}

void KeywordHistoryPage::searchBarSearchButtonClicked(Kit::SearchBar *)
{
    const QString text = searchBar->text();
    // An empty field ends here with a notice, before the history is touched.
    if (text.isEmpty()) {
        Kit::Toast::show(QStringLiteral("请输入搜索关键字"));
        return;
    }
    // Stored before the results open, under the key this page was given.
    SearchHistory(m_historyKey).add(text);
    openResults(text);
}

void KeywordHistoryPage::CanCel()
{
    removeFromSuperview();
}

// The store, the copy and the table change together: without the reload the table would go on
// showing rows that HistoryData no longer has.
void KeywordHistoryPage::ClearHistory()
{
    SearchHistory(m_historyKey).clear();
    HistoryData.clear();
    historyTable->reloadData();
}

int KeywordHistoryPage::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(HistoryData.size());
}

Kit::TableViewCell *KeywordHistoryPage::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                              const Kit::IndexPath &indexPath)
{
    auto *cell = tableView->dequeueReusableCellWithIdentifier(keywordHistoryCellId, indexPath);
    // The label is made on a cell's first use and found again by its type afterwards, so reuse
    // never stacks a second one. This relies on it being the only Kit::Label in the content view.
    auto *label = cell->contentView()->findChild<Kit::Label *>();
    if (!label) {
        label = new Kit::Label(QRectF(15, 0, frame().width() - 30, 30), cell->contentView());
        label->setFont(Kit::systemFont(12));
        label->setTextColor(m_look.text);
        label->show();
    }
    // value() gives an empty text for a row outside the list, where at() would require a valid
    // index.
    label->setText(HistoryData.value(indexPath.row));
    return cell;
}

// Matches the height of the label placed in each cell, so the two have to change together.
double KeywordHistoryPage::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 30;
}

double KeywordHistoryPage::heightForHeaderInSection(Kit::TableView *, int)
{
    return 30;
}

// Builds a new header on each call instead of keeping one, with the title in the same colour as
// the rows.
QWidget *KeywordHistoryPage::viewForHeaderInSection(Kit::TableView *, int)
{
    auto *header = new Kit::View(QRectF(0, 0, frame().width(), 30));
    header->setBackgroundColor(Qt::white);
    auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20), header);
    icon->setImageNamed(QStringLiteral("ico_history"));
    icon->show();
    auto *title = new Kit::Label(QRectF(35, 5, 200, 20), header);
    title->setFont(Kit::systemFont(14));
    title->setTextColor(m_look.text);
    title->setText(QStringLiteral("历史记录"));
    title->show();
    return header;
}

void KeywordHistoryPage::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Deselected first, so that the row is not left highlighted whichever way the method ends.
    tableView->deselectRowAtIndexPath(indexPath, false);
    // Guards the at() below, which needs an index inside the list.
    if (indexPath.row < 0 || indexPath.row >= HistoryData.size())
        return;
    // A chosen keyword opens its results directly and, unlike a typed one, is not added to the
    // history here.
    openResults(HistoryData.at(indexPath.row));
}
