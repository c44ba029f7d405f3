/*
 * Runs the goods catalogue: a category bar, a sort row that slides in beneath it, and a paged
 * table whose rows can be selected together. viewDidLoad builds the views before it starts the
 * loads, because the replies write into them. Pull-down and load-more pass through
 * refreshViewBeginRefreshing, which picks the request, to loadPage, which puts the reply into
 * m_dataArray. Category, sort code and search conditions are kept as members, so later page
 * requests go on using them. m_listGeneration numbers the lists so that a late reply cannot
 * overwrite a newer one. The same page can also show the score mall in place of the goods.
 */
#include "Home/HouseVC.h"

#include "App/CodeAwareNet.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Home/BYArrow.h"
#include "Home/BYListBar.h"
#include "Home/CatalogueRules.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/ImageView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/SegmentedControl.h"
#include "Kit/SwipeRecognizer.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Points/ScoreMall.h"
#include "Search/BYListItem.h"
#include "Search/SearchTableView.h"
#include "Search/SortBarRules.h"

#include <QtMath>

namespace {

// Starts hidden because these buttons lie over others: the select-all button covers the scan
// button's place and the one at W − 40 covers the message button. The caller has to show the
// button when its turn comes.
Kit::Button *houseTopButton(const QRectF &frame, const QString &title)
{
    auto *button = new Kit::Button(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    button->titleLabel()->setFont(Kit::systemFont(14));
    button->setBackgroundColor(Qt::transparent);
    button->setHidden(true);
    return button;
}

} // namespace

HouseVC::HouseVC(const QRectF &frame)
    : ShareVC(frame)
{
}

// The observers added in viewDidLoad capture this, so they must be gone before the page is, or a
// later notification would call into a destroyed object.
HouseVC::~HouseVC()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

// overPages has to be set before the view loads, since viewDidLoad and buildTopBar read it for the
// list inset, the search bar's width and the back button. A step of 0 opens the catalogue without
// the novice overlay; any other step has it shown after the first list reply.
HouseVC *HouseVC::openForShelf(int noviceStep)
{
    auto *page = new HouseVC(Kit::Screen::bounds());
    page->overPages = true;
    page->isNOviceTaskView = noviceStep;
    page->m_noviceOnLoad = noviceStep != 0;
    page->present();
    return page;
}

void HouseVC::viewDidLoad()
{
    ShareVC::viewDidLoad();
    const double W = Kit::Screen::width();
    // Over the pages no tab bar lies below the list.
    const auto screen = overPages ? CatalogueRules::ScreenValues { Kit::Screen::height(), 0 }
                                  : CatalogueRules::screenValues(Kit::Screen::height());
    // Set before buildLists, which takes it off the table's height. arrowTapped and
    // hySegmentedControlSelectAtIndex use it again, so the bottom edge they give the table stays
    // the same.
    listInset = screen.listInset;
    setFrame(QRectF(0, 0, W, screen.viewHeight));
    setBackgroundColor(QColor(240, 240, 240));

    buildTopBar();
    // The list state is reset before the first load, which would otherwise start from an old sort
    // code, old conditions or old selected rows.
    m_selected = 0;
    pxType = 0;
    conditionArray.clear();
    SelectData.clear();
    buildLists();

    auto &center = Kit::NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("putawayViewNotification"), [this](const Kit::Notification &) {
        putawayViewNotification();
    });
    center.addObserver(this, QStringLiteral("RefreshHouse"), [this](const Kit::Notification &n) {
        reLoadData(n.userInfo);
    });
    center.addObserver(this, QStringLiteral("ShowChoose"), [this](const Kit::Notification &) { ShowChoose(); });
    center.addObserver(this, QStringLiteral("ShowScoremall"), [this](const Kit::Notification &) { ShowScoremall(); });
    center.addObserver(this, QStringLiteral("ShowBigRotary"), [this](const Kit::Notification &) { ShowBigRotary(); });

    loadAndRefreshData();
    HVTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
        refreshViewBeginRefreshing(true);
    }));
    HVTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] {
        refreshViewBeginRefreshing(false);
    }));

    // Starts one full width to the left of the screen. arrowTapped takes a negative x as the sign
    // that the row is closed, so its position is also its state.
    listItem = new BYListItem(QRectF(-W, listBar->frame().bottom(), W, 30), this);
    listItem->setSortButtonClicked([this](int index, bool flag) { sortChosen(index, flag); });
    listItem->show();

    loadAssortData();
    GetAdsData();
    addSlide();
}

void HouseVC::buildTopBar()
{
    const double W = Kit::Screen::width();
    // Over the pages the field ends at W − 110, which leaves room for the shelf button starting at
    // W − 105; otherwise it ends at W − 50, short of the message button at W − 30.
    SearchBar = new Kit::SearchBar(QRectF(50, 5, W - (overPages ? 160 : 100), 30), topImageView);
    SearchBar->setDelegate(this);
    const QColor grey(240, 240, 240);
    SearchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    SearchBar->setBarTintColor(grey);
    SearchBar->setFieldColor(grey);
    SearchBar->show();

    const double y = (topImageView->frame().height() - 20) / 2;
    Editbtn = new Kit::Button(QRectF(10, y, 25, 25));
    Editbtn->setImage(QStringLiteral("scan_gray"));
    Editbtn->setBackgroundColor(Qt::transparent);
    Editbtn->setTag(10000);
    Editbtn->addTarget(this, [this] { GetErWeiMa(); });
    const auto &defaults = Kit::UserDefaults::standardUserDefaults();
    if (overPages) {
        BackBtn = new Kit::Button(QRectF(10, y, 25, 25));
        BackBtn->setImage(QStringLiteral("ic_menu_back"));
        BackBtn->setBackgroundColor(Qt::transparent);
        BackBtn->addTarget(this, [this] { back(); });
        topImageView->addSubview(BackBtn);
        ShelfBtn = houseTopButton(QRectF(W - 105, 5, 70, 30), QStringLiteral("批量上架"));
        ShelfBtn->setTitleColor(QColor(255, 61, 0));
        ShelfBtn->setTag(10000);
        ShelfBtn->addTarget(this, [this] { BtnClicked(ShelfBtn); });
        ShelfBtn->setHidden(false);
        topImageView->addSubview(ShelfBtn);
    }
    if (!overPages && CatalogueRules::scanShown(defaults.objectForKey(QStringLiteral("seller_type")),
                                                defaults.objectForKey(QStringLiteral("is_pass")))) {
        // Being a child of topImageView also marks the button as allowed:
        // hySegmentedControlSelectAtIndex compares the parent before it shows the button again.
        // Moving it to another parent would keep it hidden there.
        topImageView->addSubview(Editbtn);
    } else {
        // Made for an uncertified merchant too, and over the pages (the back button has its
        // place), but never shown.
        Editbtn->setParent(this);
        Editbtn->setHidden(true);
    }

    // One button carries both titles; its selected state decides which one shows, and selectAll
    // reads the same state to know whether to mark or unmark.
    SelectAllBtn = houseTopButton(QRectF(0, 5, 80, 30), QStringLiteral("全选"));
    SelectAllBtn->setTitle(QStringLiteral("取消全选"), Kit::ControlState::Selected);
    SelectAllBtn->addTarget(this, [this] { selectAll(); });
    topImageView->addSubview(SelectAllBtn);

    SearchBtn = new Kit::Button(QRectF(W - 30, y, 25, 25));
    SearchBtn->setImage(QStringLiteral("index_massage_gray"));
    SearchBtn->setBackgroundColor(Qt::transparent);
    SearchBtn->setTag(10001);
    SearchBtn->addTarget(this, [this] { BtnClicked(SearchBtn); });
    topImageView->addSubview(SearchBtn);

    GoTopBtn = houseTopButton(QRectF(W - 40, 5, 40, 30), QStringLiteral("上架"));
    GoTopBtn->addTarget(this, [this] { GoTop(); });
    topImageView->addSubview(GoTopBtn);
    CancelBtn = houseTopButton(QRectF(W - 100, 5, 40, 30), QStringLiteral("取消"));
    CancelBtn->addTarget(this, [this] { CanCel(); });
    topImageView->addSubview(CancelBtn);
}

void HouseVC::buildLists()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The bar and the arrow share one line, W − 40 and 40 wide. The bar's bottom, 60 + 30 = 90, is
    // the reference from which sortRowBottom places the sort row and the table.
    listBar = new BYListBar(QRectF(0, 60, W - 40, 30), this);
    listBar->setListBarItemClickBlock([this](const QString &, int index) { categoryChosen(index); });
    listBar->show();
    arrow = new BYArrow(QRectF(W - 40, 60, 40, 30), this);
    arrow->setArrowBtnClick([this] { arrowTapped(); });
    arrow->show();

    HVTableView = new Kit::TableView(QRectF(0, 92, W, H - 90 - listInset), Kit::TableViewStyle::Plain, this);
    HVTableView->setTag(1300);
    HVTableView->setDataSource(this);
    HVTableView->setDelegate(this);
    HVTableView->setShowsVerticalScrollIndicator(false);
    HVTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    HVTableView->setAllowsMultipleSelectionDuringEditing(true);
    HVTableView->show();

    // This table has the same data source and delegate as HVTableView, so the callbacks must tell
    // the two apart; their tags differ for that. The height is worked out once from the entries
    // sortArray has at this moment.
    SortTableView = new Kit::TableView(QRectF(0, 92, W, CatalogueRules::dropDownHeight(int(sortArray.size()))),
                                       Kit::TableViewStyle::Plain, this);
    SortTableView->setTag(100000);
    SortTableView->setBackgroundColor(Qt::white);
    SortTableView->setDataSource(this);
    SortTableView->setDelegate(this);
    SortTableView->setHidden(true);

    sortBtn = new Kit::Button(QRectF(10, 260, W / 2, 30), this);
    sortBtn->setTitle(QStringLiteral("确定"));
    sortBtn->setTitleColor(Qt::black);
    sortBtn->setBackgroundColor(Qt::gray);
    sortBtn->setTag(10004);
    sortBtn->addTarget(this, [this] { BtnClicked(sortBtn); });
    sortBtn->setHidden(true);
}

// Returning false keeps the field here from taking input; a tap opens the search page instead,
// with an empty keyword.
bool HouseVC::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    auto *search = new SearchTableView(Kit::Screen::bounds(), 1);
    search->setKeyWord(QString());
    search->present(ShareMethod::getRootView());
    return false;
}

void HouseVC::loadAssortData()
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &reply, bool, bool networkError) {
        // A reply that is not an object converts to an empty map, so it takes the same way out as
        // a refused request, and the categories already held stay as they are.
        const QVariantMap map = reply.toMap();
        if (map.isEmpty() || map.value(QStringLiteral("Code")).toString() != u"0000") {
            // The bar stays empty; the user hears why.
            if (const auto notice = net->loadVerdict(networkError).notice)
                Kit::Toast::show(*notice);
            return;
        }
        assortData = map.value(QStringLiteral("Data")).toList();
        // Entries that are no objects would shift the ids against the titles: keep objects only.
        QVariantList objects;
        for (const QVariant &entry : std::as_const(assortData)) {
            if (entry.typeId() == QMetaType::QVariantMap)
                objects << entry;
        }
        // categoryChosen looks the id up by the index of the tapped title, so titles and ids must
        // come from this same filtered list. With an object, a null and an object, the second
        // title is index 1 and must find the third entry.
        assortData = objects;
        if (!assortData.isEmpty())
            listBar->setVisibleItemList(CatalogueRules::categoryNames(assortData));
    };
    net->RequestData(42, { { QStringLiteral("goodAction"), QStringLiteral("get_category") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("is_choose"), 43 } });
}

// An index without a category id changes nothing. Otherwise editing ends first, while the old list
// is still in place, and the new category is stored before the load that needs it.
void HouseVC::categoryChosen(int index)
{
    const auto id = CatalogueRules::categoryId(assortData, index);
    if (!id)
        return;
    if (HVTableView->isEditing())
        CanCel();
    assortType = *id;
    loadAndRefreshData();
    // The selection is kept as row positions, not as goods. Row 3 of the old category would be a
    // different item in the new one, so both the button and the stored rows are reset.
    SelectAllBtn->setSelected(false);
    SelectData.clear();
}

double HouseVC::sortRowBottom() const
{
    return listBar->frame().bottom();
}

void HouseVC::arrowTapped()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double bar = sortRowBottom();
    // The arrow turns half a turn on each tap.
    if (Kit::ImageView *image = arrow->imageView())
        image->setRotation(image->rotation() + 180);
    // Both frames change in one animation so that the table follows the sort row. With H = 800, a
    // bar bottom of 90 and no inset, opening moves the table to y = 122 with height 678, closing
    // to y = 92 with height 708; its bottom stays at 800.
    Kit::animate(1.0, [this, W, H, bar] {
        if (listItem->frame().x() < 0) {
            listItem->setFrame(QRectF(0, bar, W, 30));
            HVTableView->setFrame(QRectF(0, bar + 32, W, H - bar - listInset - 32));
        } else {
            listItem->setFrame(QRectF(-W, bar, W, 30));
            HVTableView->setFrame(QRectF(0, bar + 2, W, H - bar - listInset - 2));
        }
    });
}

// The code is stored as well as applied, because later pull-downs and load-mores build their
// parameters from pxType.
void HouseVC::sortChosen(int index, bool flag)
{
    pxType = SortBarRules::sortCode(index, flag);
    PX(pxType);
}

// Index 1 brings the score mall forward and index 0 the goods; another index does nothing.
// IsFromScore is stored as 1 or 0 to match. The mall may not exist yet, so it is checked before
// each use.
void HouseVC::hySegmentedControlSelectAtIndex(int index)
{
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    if (index == 1) {
        defaults.setObject(1, QStringLiteral("IsFromScore"));
        Editbtn->setHidden(true);
        Editbtn->setUserInteractionEnabled(false);
        listBar->setHidden(true);
        listBar->setUserInteractionEnabled(false);
        arrow->setEnabled(false);
        HVTableView->setHidden(true);
        HVTableView->setUserInteractionEnabled(false);
        if (mall) {
            mall->setHidden(false);
            mall->setUserInteractionEnabled(true);
        }
        const double bar = sortRowBottom();
        // The sort row is closed while the goods are hidden, so on return the table has its full
        // height and the next tap on the arrow opens the row.
        listItem->setFrame(QRectF(-W, bar, W, 30));
        HVTableView->setFrame(QRectF(0, bar + 2, W, H - bar - listInset - 2));
    } else if (index == 0) {
        if (mall) {
            mall->setHidden(true);
            mall->setUserInteractionEnabled(false);
        }
        Editbtn->setHidden(Editbtn->parentWidget() != topImageView); // never for an uncertified merchant
        Editbtn->setUserInteractionEnabled(true);
        HVTableView->setHidden(false);
        HVTableView->setUserInteractionEnabled(true);
        listBar->setHidden(false);
        listBar->setUserInteractionEnabled(true);
        arrow->setEnabled(true);
        defaults.setObject(0, QStringLiteral("IsFromScore"));
    }
}

// The switch is made directly and the segment control only follows if there is one, so the
// notification works on a page without it.
void HouseVC::ShowChoose()
{
    hySegmentedControlSelectAtIndex(0);
    if (segmentView)
        segmentView->setSelectedSegmentIndex(0);
}

void HouseVC::ShowScoremall()
{
    hySegmentedControlSelectAtIndex(1);
    if (segmentView)
        segmentView->setSelectedSegmentIndex(1);
}

void HouseVC::ShowBigRotary()
{
    // The mall is brought forward before the second notification goes out, so what answers
    // GoBigRotary acts on a page that already shows the mall.
    ShowScoremall();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoBigRotary"));
}

// Takes over a search made elsewhere. The conditions are replaced or cleared even when no goods
// came along, so the next pull-down follows the new search; the visible list changes only if at
// least one non-null item was found.
void HouseVC::reLoadData(const QVariantMap &userInfo)
{
    const QVariant conditions = userInfo.value(QStringLiteral("SortSearchKeyWordDictionary"));
    if (conditions.typeId() == QMetaType::QVariantMap && !conditions.toMap().isEmpty())
        mDic2 = conditions.toMap();
    else
        mDic2.clear();
    const QVariant found = userInfo.value(QStringLiteral("PMinfo"));
    PMInfoList goods;
    if (found.metaType() == QMetaType::fromType<PMInfoList>()) {
        for (const auto &g : found.value<PMInfoList>()) {
            if (g)
                goods << g;
        }
    }
    if (goods.isEmpty())
        return;
    ++m_listGeneration; // a load still on its way would replace what the search found
    m_dataArray = goods;
    HVTableView->reloadData();
}

// With dataFrom = 3 a pull-down asks for page 1 and a load-more for page 4. dataFrom is not raised
// here: loadPage does that once the page has brought goods, so a failed page 4 is asked for again.
void HouseVC::refreshViewBeginRefreshing(bool header)
{
    const int page = header ? 1 : dataFrom + 1;
    if (header)
        dataFrom = 1;
    QVariantMap params { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                         { QStringLiteral("goodAction"), QStringLiteral("get_classgoods") },
                         { QStringLiteral("offset"), page },
                         { QStringLiteral("rows"), dataLength } };
    // Search conditions take precedence: while mDic2 is filled, the request is built from it and
    // leaves out the sort code and category used below.
    if (!mDic2.isEmpty()) {
        loadPage(44, paramsWith(params), !header, !header);
        return;
    }
    params = CatalogueRules::listParams(Singleton::shareInstance()->sellerId(), pxType, false, assortType, page,
                                        dataLength);
    loadPage(45, params, !header, !header);
}

// append adds a further page to the list; otherwise the reply replaces it. keepSelection matters
// only for a replacement, as appended rows leave the positions of the earlier ones untouched.
void HouseVC::loadPage(qint64 requestType, const QVariantMap &params, bool append, bool keepSelection)
{
    if (!append) {
        // Only a new list gets a new number; a load-more carries the current one. If it was sent
        // under number 4 and a category change makes it 5, its reply no longer matches and is
        // dropped instead of being added to the wrong goods.
        ++m_listGeneration;
        // A new list may have more pages again.
        if (auto *footer = HVTableView->refreshFooter())
            footer->resetNoMoreData();
    }
    const quint64 generation = m_listGeneration;
    const int page = params.value(QStringLiteral("offset")).toInt();
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, generation, page, append, keepSelection](const QVariant &reply, bool, bool networkError) {
        if (generation != m_listGeneration)
            return; // overtaken by a later category, sort, filter or pull-down
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        PMInfoList goods;
        // The type is checked because a failed request may deliver something else; goods then
        // stays empty and the verdict decides what that means. Null items are left out so that
        // each row has an item behind it.
        if (reply.metaType() == QMetaType::fromType<PMInfoList>()) {
            for (const auto &g : reply.value<PMInfoList>()) {
                if (g)
                    goods << g;
            }
        }
        if (verdict.notice)
            Kit::Toast::show(*verdict.notice);
        if (auto *header = HVTableView->refreshHeader(); header && !append)
            header->endRefreshing();
        if (append) {
            auto *footer = HVTableView->refreshFooter();
            if (verdict.answered) {
                m_dataArray.append(goods);
                if (!goods.isEmpty())
                    dataFrom = page; // the next load-more asks the page after this one
            }
            if (footer) {
                // An answered but empty page means the end of the list, so the footer stops
                // asking. After a failure it only ends its refresh, and the user can try again.
                if (verdict.answered && goods.isEmpty())
                    footer->endRefreshingWithNoMoreData();
                else
                    footer->endRefreshing();
            }
        } else {
            if (!keepSelection)
                SelectData.clear();
            // A failed first page empties the list rather than leaving goods of the former
            // category or search under the new choice.
            m_dataArray = verdict.answered ? goods : PMInfoList();
            dataFrom = 1;
        }
        HVTableView->reloadData();
        if (m_noviceOnLoad && !append) {
            // Cleared before the overlay is shown, so later reloads do not bring it up again. The
            // first replacing reply triggers it, even a failed one.
            m_noviceOnLoad = false;
            NoviceTaskViewShow();
        }
        if (append || keepSelection) {
            for (const Kit::IndexPath &path : std::as_const(SelectData)) {
                // The rows are marked again after the reload. A replacing list can be shorter than
                // the old one, so stored rows past its end are passed over.
                if (path.row < m_dataArray.size())
                    HVTableView->selectRowAtIndexPath(path, false);
            }
        }
    };
    net->RequestData(requestType, params);
}

void HouseVC::addSlide()
{
    auto *swipe = new Kit::SwipeRecognizer(HVTableView);
    connect(swipe, &Kit::SwipeRecognizer::swiped, this, [this](bool towardsLeft) { handleSwipeFrom(towardsLeft); });
}

// The selection is dropped before the bar moves to its neighbouring category, because its row
// positions belong to the list being left.
void HouseVC::handleSwipeFrom(bool towardsLeft)
{
    SelectData.clear();
    SelectAllBtn->setSelected(false);
    listBar->itemClickNext(towardsLeft);
}

// Works on the loaded rows only: with 20 goods loaded it marks rows 0 to 19, and pages fetched
// later are not included. SelectData is not written here. On an empty list just the button changes
// state.
void HouseVC::selectAll()
{
    if (!SelectAllBtn->isSelected()) {
        for (int row = 0; row < m_dataArray.size(); ++row)
            HVTableView->selectRowAtIndexPath(Kit::IndexPath { 0, row }, false);
        SelectAllBtn->setSelected(true);
    } else {
        SelectAllBtn->setSelected(false);
        for (int row = 0; row < m_dataArray.size(); ++row)
            HVTableView->deselectRowAtIndexPath(Kit::IndexPath { 0, row }, false);
    }
}
