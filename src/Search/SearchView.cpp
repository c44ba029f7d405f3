/*
 * Runs a keyword search for goods on one page, with two tables that share this object as data
 * source and delegate. SVTableview lists earlier keywords and shows during editing; SRTableView
 * lists the goods and takes its place when editing ends. The search button, the return key and a
 * tapped keyword meet in SBtnFlag(), which loads page 1 and records the keyword. Searches and
 * refreshes go through request(), which numbers them so that only the newest answer changes the
 * list.
 */
#include "Search/SearchView.h"

#include "App/CodeAwareNet.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "Common/UITextFieldSBar.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Search/HouseVCCell.h"
#include "Search/SearchTopBar.h"

#include <QPointer>

namespace {

const QString searchViewNoGoods = QStringLiteral("抱歉，没有找到符合条件的商品！");

class SearchViewHistoryCell : public Kit::TableViewCell
{
public:
    explicit SearchViewHistoryCell(const QString &identifier)
        : Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier)
    {
        label = new Kit::Label(QRectF(15, 0, Kit::Screen::bounds().width() - 30, 50), contentView());
        label->setFont(Kit::systemFont(16));
    }
    Kit::Label *label = nullptr;
};

} // namespace

SearchView::SearchView(const QRectF &frame, qint64 Type)
    : ShareView(frame, Type)
    , type(Type)
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);

    m_textField = SearchTopBar::addKeywordField(topImageView, W, this);
    SBtn = SearchTopBar::addSearchButton(topImageView, m_textField, this, [this] { SBtnFlag(); });
    // Needs SBtn, made just above. The button starts dimmed and takes no touches until the field
    // is edited.
    setEditingLook(false);

    SearchHistoryData = history.shown();

    const double top = topImageView->frame().bottom();
    SVTableview = new Kit::TableView(QRectF(0, top, W, H - top - 60), Kit::TableViewStyle::Plain, this);
    SVTableview->registerCellFactory(QStringLiteral("SearchCell"),
                                     [](const QString &id) { return new SearchViewHistoryCell(id); });
    auto *footer = new Kit::View(QRectF(0, 0, W, 50));
    auto *clear = new Kit::Button(QRectF(W / 3, 5, W / 3, 40), footer);
    clear->setTitle(QStringLiteral("清除搜索记录"));
    clear->setTitleColor(QColor(0, 122, 255));
    clear->setBackgroundColor(Qt::transparent);
    clear->addTarget(this, [this] { ClearSearchHistory(); });
    SVTableview->setTableFooterView(footer);
    SVTableview->setDataSource(this);
    SVTableview->setDelegate(this);
    SVTableview->setHidden(true);

    SRTableView = new Kit::TableView(QRectF(0, top, W, H - 70), Kit::TableViewStyle::Plain, this);
    SRTableView->setShowsVerticalScrollIndicator(false);
    SRTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    SRTableView->setDataSource(this);
    SRTableView->setDelegate(this);
    // The header asks for page 1 again, the footer for the next page; request() ends both
    // animations when the newest answer comes.
    SRTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
        refreshViewBeginRefreshing(true);
    }));
    SRTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] {
        refreshViewBeginRefreshing(false);
    }));
    SRTableView->setHidden(true);

    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("IsFromScore"));
    offset = 1;
}

void SearchView::setEditingLook(bool editing)
{
    SBtn->setUserInteractionEnabled(editing);
    SBtn->setAlpha(editing ? 1.0 : 0.4);
}

// An empty field still sends a request, without a keyword, but nothing is recorded and the edit is
// not ended. A keyword already stored is searched again without moving up in the history, so the
// history table is reloaded only for a new one.
void SearchView::SBtnFlag()
{
    SRTableView->setHidden(false);
    offset = 1;
    sureOKClicked();
    const QString text = m_textField->text();
    if (text.isEmpty())
        return;
    m_textField->resignFirstResponder();
    if (history.stored().contains(text))
        return;
    history.add(text);
    SearchHistoryData = history.shown();
    SVTableview->reloadData();
}

void SearchView::ClearSearchHistory()
{
    history.clear();
    SearchHistoryData.clear();
    SVTableview->reloadData();
}

void SearchView::sureOKClicked()
{
    request(1, true);
}

void SearchView::LoadData()
{
    request(offset, false);
}

void SearchView::refreshViewBeginRefreshing(bool isPullDown)
{
    if (isPullDown) {
        // The first page's answer replaces the goods; a failed pull-down leaves them.
        offset = 1;
        request(1, true);
        return;
    }
    // The page after the last one received; offset moves only when that page brings goods.
    request(offset + 1, false);
}

// Loads one page of ten goods for the text now in the field. With replace the goods take the place
// of the list, otherwise they are appended. After page 1 the footer asks for page 2; goods in the
// answer make offset 2, while an empty or failed answer leaves it at 1 and the next pull asks for
// page 2 again.
void SearchView::request(int page, bool replace)
{
    // If request 5 is still out when request 6 starts, the completion of 5 finds m_latestRequest
    // at 6 and drops its answer. It also skips ending the animations, which the completion of 6
    // does.
    const quint64 ticket = ++m_latestRequest;
    QVariantMap params { { QStringLiteral("goodAction"), QStringLiteral("get_classgoods") },
                         { QStringLiteral("offset"), page },
                         { QStringLiteral("rows"), QStringLiteral("10") },
                         { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } };
    const QString keyword = m_textField->text();
    if (!keyword.isEmpty())
        params.insert(QStringLiteral("keyword"), keyword);
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, ticket, page, replace](const QVariant &reply, bool, bool networkError) {
        if (ticket != m_latestRequest)
            return; // an earlier search or page, overtaken by a newer one
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        PMInfoList goods;
        // A reply of another type leaves goods empty, so it counts as nothing found when the load
        // was answered.
        if (reply.metaType() == QMetaType::fromType<PMInfoList>())
            goods = reply.value<PMInfoList>();
        if (!verdict.answered) {
            // A failed load found nothing out: the goods shown stay, and the page says why.
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
        } else if (goods.isEmpty()) {
            // A search answered without goods empties the list; a further page without goods
            // leaves the rows shown.
            if (replace)
                SRData.clear();
            Kit::Toast::show(searchViewNoGoods);
        } else if (replace) {
            SRData = goods;
            offset = page;
        } else {
            SRData.append(goods);
            offset = page;
        }
        // The field is read again at this point: when it is empty, the list ends up empty whatever
        // the answer brought.
        if (m_textField->text().isEmpty())
            SRData.clear();
        SRTableView->reloadData();
        if (auto *header = SRTableView->refreshHeader())
            header->endRefreshing();
        if (auto *footer = SRTableView->refreshFooter())
            footer->endRefreshing();
    };
    net->RequestData(44, params);
}

// A table other than SVTableview is taken for the goods table, here and in the callbacks below
// that tell the two apart.
int SearchView::numberOfRowsInSection(Kit::TableView *tableView, int)
{
    return tableView == SVTableview ? int(SearchHistoryData.size()) : int(SRData.size());
}

Kit::TableViewCell *SearchView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                      const Kit::IndexPath &indexPath)
{
    if (tableView == SVTableview) {
        auto *cell = static_cast<SearchViewHistoryCell *>(
            tableView->dequeueReusableCellWithIdentifier(QStringLiteral("SearchCell"), indexPath));
        cell->label->setText(SearchHistoryData.value(indexPath.row));
        return cell;
    }
    return HouseVCRow::cellForRow(tableView, this, SRData.value(indexPath.row), indexPath.row,
                                  HouseVCRules::PageChoices::goodsSearchPage());
}

double SearchView::heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &)
{
    // The 50 matches the label height in SearchViewHistoryCell; change both together.
    return tableView == SVTableview ? 50 : 125;
}

void SearchView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (tableView == SVTableview) {
        if (indexPath.row < 0 || indexPath.row >= SearchHistoryData.size())
            return;
        // SBtnFlag() takes the keyword from the field, so the text must be set first. It is in the
        // history already and is not added again.
        m_textField->setText(SearchHistoryData.at(indexPath.row));
        SBtnFlag();
        return;
    }
    if (indexPath.row < 0 || indexPath.row >= SRData.size())
        return;
    // The goods are fetched before the request and captured by the completion, so a list replaced
    // meanwhile cannot change what opens.
    const std::shared_ptr<PMInfo> goods = SRData.at(indexPath.row);
    auto *net = new X_Net(this);
    // Runs only for a non-empty value; the value itself is not used, but a reply object in
    // place of the text (the fallback of a failed exchange) opens nothing.
    net->completion = [goods](const QVariant &value, bool, bool) {
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), goods);
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}

// m_tag serves as the row index into SRData. The list may have become shorter since the button was
// laid out, hence the range test; a button with a tag other than 10005 does nothing.
void SearchView::btnClick(ShareButton *button)
{
    if (button->tag() != 10005 || button->m_tag < 0 || button->m_tag >= SRData.size())
        return;
    auto *panel = new BuyView(Kit::Screen::bounds(), SRData.at(button->m_tag), 0);
    panel->loadAndRefreshData();
    panel->present();
}

// Dragging either table ends the edit, since this page is the delegate of both.
void SearchView::scrollViewWillBeginDragging(Kit::ScrollView *)
{
    m_textField->resignFirstResponder();
}

void SearchView::textFieldDidBeginEditing(Kit::TextField *)
{
    SVTableview->setHidden(false);
    SRTableView->setHidden(true);
    setEditingLook(true);
}

// The tables swap back on every end of editing, also without a search; the goods table then shows
// whatever SRData holds.
void SearchView::textFieldDidEndEditing(Kit::TextField *)
{
    SVTableview->setHidden(true);
    SRTableView->setHidden(false);
    setEditingLook(false);
}

bool SearchView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    SBtnFlag();
    return true;
}
