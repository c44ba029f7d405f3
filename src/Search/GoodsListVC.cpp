/*
 * Shows a paged goods list whose requests are built from the order in sort, the confirmed filter
 * in ListFiltrateModel and the page in data. A new order or filter ends in reloadFromFirstPage(),
 * as does a pull-down; load-more moves data on and then asks directly. The replies reach the
 * completion in GetNormalGoodsData(), where data judges them by ticket before the table is
 * redrawn. The drop-down and the filter panel share one dimming mask, ListMaskView, so whoever
 * opens one deletes the mask left before it.
 */
#include "Search/GoodsListVC.h"
#include "App/CodeAwareNet.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Animation.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SearchBar.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Search/FiltrateView.h"
#include "Search/GoodsListQuery.h"
#include "Search/ListTableViewCell.h"
#include "Search/PullDownMenu.h"
#include "Search/SearchTableView.h"
#include "Search/SudokuTableViewCell.h"

#include <QLineEdit>
#include <algorithm>

namespace {

const QColor goodsListGrey(240, 240, 240);
const QColor goodsListRed(255, 61, 0);

// A tab icon drawn at the width the tab's layout counts on (side c), whatever the artwork's
// own size: larger artwork would lie over the title's last character.
// The icon width the tab layout counts on.
double goodsListIconSide(double barHeight)
{
    // A bar 43 high gives 40 / 2.9125, about 13.7. The hidden bar of height 0 gives 0 instead of a
    // negative side.
    return std::max(0.0, barHeight - 3) / 2.9125;
}

// The side an icon is drawn at so that it starts 2 points right of the title's end: the
// layout's insets shift title and icon by half their difference, which for titles of two
// characters leaves less room than `c` (the insets themselves stay as laid down).
double goodsListDrawnIconSide(double c, double titleWidth, double K, double M)
{
    // With c 13.7, a title 28 wide, K 26 and M 5 the side is (13.7 + 26 + 5 + 5 - 28) / 2 - 2,
    // about 8.9. The inner max keeps the upper bound from falling below 6, which std::clamp
    // requires; for c = 0 the result is therefore 6.
    return std::clamp((c + K + M + 5 - titleWidth) / 2 - 2, 6.0, std::max(6.0, c));
}

QPixmap goodsListTabIcon(const QString &name, double side)
{
    const QPixmap art = Kit::Image::named(name);
    if (art.isNull() || side <= 0)
        return art;
    // The size is worked out in device pixels and the ratio set again afterwards, so a side of 9
    // at ratio 2 becomes an 18-pixel picture drawn 9 points wide. Artwork that is not square has
    // its longer side fitted.
    const qreal dpr = art.devicePixelRatio();
    QPixmap icon = art.scaled(QSize(qRound(side * dpr), qRound(side * dpr)), Qt::KeepAspectRatio,
                              Qt::SmoothTransformation);
    icon.setDevicePixelRatio(dpr);
    return icon;
}

} // namespace

GoodsListVC::GoodsListVC(const QRectF &frame, bool isBrand, const QString &keyWord,
                         const QVariant &brandId, bool shopGoods)
    : ShareView(frame, 1)
    , IsBrand(isBrand)
    , isShopGoods(shopGoods)
    , KeyWord(keyWord)
    , Brand_id(brandId)
{
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    defaults.setObject(0, QStringLiteral("IsFromScore"));
    defaults.setObject(0, QStringLiteral("IsFromGoodsDetail"));
    setIsBackBtn(true);
    setBackgroundColor(goodsListGrey);
    // The first request copies *ListFiltrateModel, so a model has to exist before GetDataFromNet()
    // runs below.
    ListFiltrateModel = std::make_shared<GoodsDetailFiltrateModel>();
    // The views come before the request because its completion works on MainTableView.
    CreatUI();

    const double W = Kit::Screen::bounds().width();
    edit = new Kit::Button(QRectF(W - 35, 5, 25, 25), topImageView);
    edit->setImage(QStringLiteral("Goodsico_net"));
    edit->setImage(QStringLiteral("Goodsico_list"), Kit::ControlState::Selected);
    edit->addTarget(this, [this] { ChangeStats(); });
    edit->show();
    GetDataFromNet();
}

Kit::Control *GoodsListVC::makeMask(const QRectF &frame, std::function<void()> tapped)
{
    // The caller keeps the mask in ListMaskView and then raises its own panel above it, or the
    // panel would lie under the dimming and its taps would go to the mask.
    auto *mask = new Kit::Control(frame, this);
    mask->setBackgroundColor(QColor(0, 0, 0));
    mask->setAlpha(0.3);
    mask->addTarget(this, std::move(tapped));
    mask->show();
    return mask;
}

void GoodsListVC::CreatUI()
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();

    SearchBar = new Kit::SearchBar(QRectF(40, 5, W - 80, 30), topImageView);
    SearchBar->setDelegate(this);
    SearchBar->setText(KeyWord);
    SearchBar->setPlaceholder(Kit::Bundle::appSetValue(QStringLiteral("SearchTitle")));
    SearchBar->setBarTintColor(goodsListGrey);
    SearchBar->setFieldColor(goodsListGrey);
    SearchBar->show();

    const double barTop = topImageView->frame().bottom() + 1;
    // For shop goods the bar is still built, with height 0 and hidden. segButtons, FilterBtn and
    // LineScrollView thus exist in both cases, and the table moves up into the free space.
    SegView = SegViewWithFrame(QRectF(0, barTop, W, isShopGoods ? 0 : 43));
    SegView->setHidden(isShopGoods);
    const double listTop = SegView->frame().bottom();

    MainTableView = new Kit::TableView(QRectF(0, listTop, W, H - listTop), Kit::TableViewStyle::Plain, this);
    MainTableView->setBackgroundColor(goodsListGrey);
    MainTableView->setTableFooterView(new Kit::View(QRectF(0, 0, W, 0)));
    MainTableView->registerClass<ListTableViewCell>(QStringLiteral("ListCell"));
    MainTableView->registerClass<SudokuTableViewCell>(QStringLiteral("SudokuCell"));
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    MainTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] {
        reloadFromFirstPage();
    }));
    MainTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] {
        // loadMore() has to come first, because the request reads data.OffSet and takes its ticket
        // from data.
        data.loadMore();
        GetDataFromNet();
    }));
    MainTableView->show();

    MenuView = new PullDownMenu(QRectF(0, listTop, W, 0),
                                { PullDownMenuModel::make(QStringLiteral("综合"), 0, true),
                                  PullDownMenuModel::make(QStringLiteral("新品"), 7),
                                  PullDownMenuModel::make(QStringLiteral("促销"), 8) },
                                this);
    MenuView->ViewNeedsMiss(true);
    // The tab takes the entry's title for each report, but the list loads again only if
    // chooseEntry() accepts the entry's order. It refuses while a tab other than the first was the
    // last one tapped.
    MenuView->BackBlock = [this](const std::shared_ptr<PullDownMenuModel> &entry) {
        if (!segButtons.isEmpty()) {
            segButtons[0]->setTitle(entry->KeyWord);
            segButtons[0]->setTitle(entry->KeyWord, Kit::ControlState::Selected);
        }
        MenuHide();
        if (sort.chooseEntry(*entry))
            reloadFromFirstPage();
    };
    MenuView->show();
    sort.menuReset = [this] { MenuReset(); };

    // The panel waits just outside the right edge: its left side is at W. FiltrateViewHide()
    // brings it back to the same horizontal place.
    filtrateView = new FiltrateView(QRectF(W, -20, W * 5 / 6, H + 20), this);
    filtrateView->SureBackModel = [this](const std::shared_ptr<GoodsDetailFiltrateModel> &model) {
        filterConfirmed(model);
    };
    filtrateView->show();

    GoTopBtn = new Kit::Button(QRectF(W - 50, H - 99, 40, 40), this);
    GoTopBtn->setBackgroundColor(Qt::transparent);
    GoTopBtn->setImage(QStringLiteral("ico_top"));
    GoTopBtn->setAlpha(0.8);
    GoTopBtn->setHidden(true);
    GoTopBtn->addTarget(this, [this] { ViewGOTop(); });
}

Kit::View *GoodsListVC::SegViewWithFrame(const QRectF &frame)
{
    const double W = Kit::Screen::bounds().width();
    const double h = frame.height();
    auto *bar = new Kit::View(frame, this);
    bar->setBackgroundColor(goodsListGrey);
    const QStringList titles { QStringLiteral("综合"), QStringLiteral("销量"), QStringLiteral("价格"),
                               QStringLiteral("筛选") };
    const double M = (ShareMethod::isIPhone4() || ShareMethod::isIPhone5()) ? 10 : 5;
    const double c = goodsListIconSide(h);
    for (int i = 0; i < 4; ++i) {
        auto *button = new Kit::Button(QRectF(i * W / 4, 0, W / 4, std::max(0.0, h - 3)), bar);
        button->setBackgroundColor(Qt::white);
        button->setTitle(titles[i]);
        button->titleLabel()->setFont(Kit::systemFont(14));
        button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        button->setTitleColor(Qt::black);
        button->setTitleColor(goodsListRed, Kit::ControlState::Selected);
        // Tags 100 to 103 match GoodsListSort::Tag, so a tag goes straight to tapTab(), and tag -
        // 100 is the index in segButtons.
        button->setTag(100 + i);
        button->addTarget(this, [this, button] { SegBtnClick(button); });
        double side = c;
        // The second tab has no icon and keeps its title centred. For the others K is the margin
        // on either side of icon and title together. With W 375, h 43 and a title 28 wide, c is
        // 13.7, K 26 and L 39.7; with M 5 the image insets are 59 left and 21 right, which leaves
        // a slot of 13.7, just c. With M 10 the slot is 5 narrower.
        if (i != 1) {
            const double t = ShareMethod::sizeWithString(titles[i], Kit::systemFont(14), 1000, h - 3).width();
            const double K = (W / 4 - (c + t)) / 2;
            const double L = c + K;
            button->setTitleEdgeInsets(Kit::EdgeInsets { 0, -L, 0, 0 });
            button->setImageEdgeInsets(Kit::EdgeInsets { 0, W / 4 - L + M, 0, K - 5 });
            side = goodsListDrawnIconSide(c, t, K, M);
        }
        if (i == 0) {
            button->setImage(goodsListTabIcon(QStringLiteral("ico_arrow_all_normal"), side));
            button->setImage(goodsListTabIcon(QStringLiteral("ico_arrow_all_pressed"), side), Kit::ControlState::Selected);
            button->setSelected(true);
        } else if (i == 2) {
            priceIconSide = side;
            // There is no selected image yet: it depends on the direction, which is known only
            // after a tap, when SegBtnClick() sets it.
            button->setImage(goodsListTabIcon(QStringLiteral("ico_up-down_normal"), side));
        } else if (i == 3) {
            button->setImage(goodsListTabIcon(QStringLiteral("Goodsico_screen_normal"), side));
            button->setImage(goodsListTabIcon(QStringLiteral("Goodsico_screen_pressed"), side), Kit::ControlState::Selected);
            FilterBtn = button;
        }
        segButtons.append(button);
    }
    LineScrollView = new Kit::ScrollView(QRectF(0, std::max(0.0, h - 3), W, 3), bar);
    LineScrollView->setBackgroundColor(Qt::transparent);
    LineScrollView->setShowsHorizontalScrollIndicator(false);
    LineScrollView->setShowsVerticalScrollIndicator(false);
    LineScrollView->setBounces(false);
    LineScrollView->setScrollEnabled(false);
    // The underline stands still at x = W in a content 2W wide, and the offset moves it. Offset W
    // shows it under the first tab; with W 400, the third tab needs offset 400 - 200 = 200, which
    // shows the line at 200. Scrolling by hand is off, so a drag cannot part the line from its
    // tab.
    LineScrollView->setContentSize(QSizeF(W * 2, 3));
    LineScrollView->setContentOffset(QPointF(W, 0));
    auto *line = new Kit::View(QRectF(W, 0, W / 4, 2), LineScrollView);
    line->setBackgroundColor(goodsListRed);
    line->show();
    bar->show();
    return bar;
}

void GoodsListVC::GetDataFromNet()
{
    GetNormalGoodsData();
}

void GoodsListVC::GetNormalGoodsData()
{
    GoodsListQuery query;
    query.IsBrand = IsBrand;
    query.KeyWord = KeyWord;
    query.Brand_id = Brand_id;
    query.Sort = sort.Sort;
    query.OffSet = data.OffSet;
    query.sellerId = Singleton::shareInstance()->sellerId();
    query.filter = *ListFiltrateModel;
    // The ticket is taken when the request is made and handed back with the reply, so data can
    // tell goods asked for under an earlier order or filter from those of the current load.
    const GoodsListData::Ticket ticket = data.current();
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, ticket](const QVariant &reply, bool, bool networkError) {
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        PMInfoList goods;
        // An answer of another type leaves goods empty and is then handled like an empty page.
        if (reply.metaType() == QMetaType::fromType<PMInfoList>())
            goods = reply.value<PMInfoList>();
        const GoodsListData::Outcome outcome = verdict.answered ? data.receive(ticket, goods) : data.fail(ticket);
        // Leaving before the header and footer are touched keeps their refreshing state for the
        // newer load.
        if (outcome == GoodsListData::Outcome::Stale)
            return; // a load made before the latest reload
        MainTableView->reloadData();
        if (auto *header = MainTableView->refreshHeader())
            header->endRefreshing();
        // An empty page and a failed one leave the footer ready: the next load-more asks for
        // the same page again.
        if (auto *footer = MainTableView->refreshFooter())
            footer->endRefreshing();
        // A failed load keeps the rows shown and says why; "暂无数据" is for an empty answer.
        if (outcome == GoodsListData::Outcome::Failed) {
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
        } else if (outcome == GoodsListData::Outcome::Empty && data.DataSource.isEmpty()) {
            // An empty later page stays silent, since the rows already loaded are still shown.
            Kit::Toast::show(QStringLiteral("暂无数据"));
        }
    };
    net->RequestData(44, query.params());
}

void GoodsListVC::reloadFromFirstPage()
{
    // data is reset before the request so that the request carries the new ticket and page. The
    // table is redrawn at once, without waiting for the reply, so that its rows agree with the
    // emptied data.
    data.reload();
    if (auto *footer = MainTableView->refreshFooter())
        footer->resetNoMoreData();
    MainTableView->reloadData();
    GetDataFromNet();
}

void GoodsListVC::SegBtnClick(Kit::Button *button)
{
    const double W = Kit::Screen::bounds().width();
    const int tag = button->tag();
    const GoodsListSort::Step step = sort.tapTab(tag);
    if (step.moveUnderline) {
        LineScrollView->setContentOffset(QPointF(W - (tag - 100) * W / 4, 0), true);
        // The loop leaves out the filter tab: its selected state follows the confirmed model's
        // isEdit and is set in filterConfirmed().
        for (int i = 0; i < 3; ++i)
            segButtons[i]->setSelected(i == tag - 100);
    }
    // This has to follow tapTab(), which has just chosen priceImage for the new direction.
    if (tag == GoodsListSort::Price)
        button->setImage(goodsListTabIcon(sort.priceImage, priceIconSide), Kit::ControlState::Selected);
    if (step.toggleMenu) {
        if (MenuView->ViewisShow()) {
            MenuHide();
        } else {
            MenuView->ViewNeedsMiss(false);
            const double top = SegView->frame().bottom();
            // ListMaskView is a QPointer, so it turns null when its mask is deleted, and deleting
            // it again does nothing. The new mask starts below the bar, which leaves the tabs free
            // for a second tap that closes the menu.
            delete ListMaskView;
            ListMaskView = makeMask(QRectF(0, top, W, frame().height() - top), [this] { MenuHide(); });
            bringSubviewToFront(MenuView);
        }
    }
    if (step.openFilter) {
        filtrateView->CheckData();
        const double H = Kit::Screen::bounds().height();
        // The panel is 5W/6 wide, so this centre leaves the left sixth of the page uncovered: with
        // W 360 the centre is 210 and the panel reaches from 60 to 360. The mask is added only
        // when the slide has ended; a tap on the free strip then closes the panel.
        Kit::animate(
            0.3, [this, W, H] { filtrateView->setCenter(QPointF(W * 5 / 12 + W / 6, (H + 20) / 2)); },
            [this, W, H](bool) {
                delete ListMaskView;
                ListMaskView = makeMask(QRectF(0, 0, W, H), [this] { FiltrateViewHide(); });
                bringSubviewToFront(filtrateView);
            });
    }
    if (step.reload)
        reloadFromFirstPage();
}

void GoodsListVC::MenuReset()
{
    MenuView->ViewNeedsMiss(true);
    // The reset reports the first entry through BackBlock, which calls MenuHide() itself. The mask
    // may thus be gone already when the delete below is reached.
    MenuView->MenuReset();
    delete ListMaskView;
}

void GoodsListVC::MenuHide()
{
    MenuView->ViewNeedsMiss(true);
    delete ListMaskView;
}

void GoodsListVC::FiltrateViewHide()
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    filtrateView->HideKeyBoard();
    // With W 360 the centre moves to 510, which puts the panel's left edge at 360, just out of
    // sight. The mask stays until the slide is over.
    Kit::animate(
        0.3, [this, W, H] { filtrateView->setCenter(QPointF(W * 5 / 12 + W, (H + 20) / 2)); },
        [this](bool) { delete ListMaskView; });
}

void GoodsListVC::filterConfirmed(const std::shared_ptr<GoodsDetailFiltrateModel> &model)
{
    FiltrateViewHide();
    // The model must not be null, and it has to be stored before the reload, whose request copies
    // it.
    ListFiltrateModel = model;
    FilterBtn->setSelected(model->isEdit);
    reloadFromFirstPage();
}

void GoodsListVC::ChangeStats()
{
    // The button's selected state decides the mode. No request is sent here; the table has to be
    // redrawn because cell class, row height and row contents depend on the mode.
    edit->setSelected(!edit->isSelected());
    data.setGrid(edit->isSelected());
    MainTableView->setSeparatorStyle(data.isGrid() ? Kit::TableViewCellSeparatorStyle::None
                                                   : Kit::TableViewCellSeparatorStyle::SingleLine);
    MainTableView->reloadData();
}

void GoodsListVC::GoGoodsDetailForPMInfo(const std::shared_ptr<PMInfo> &info)
{
    // A null goods can come from value(0) on an empty row and is ignored.
    if (info)
        ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), info);
}

void GoodsListVC::ViewGOTop()
{
    // Zeroing the tracked offset keeps the button hidden during the ride up: scrollViewDidScroll()
    // ignores offsets a screen or more away from it and follows again below that.
    ContentSizeY = 0;
    GoTopBtn->setHidden(true);
    MainTableView->setContentOffset(QPointF(0, 0), true);
}

bool GoodsListVC::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("IsFromGoodsDetail"));
    auto *search = new SearchTableView(Kit::Screen::bounds(), false, KeyWord, 0, false, false);
    search->setKeyWord(KeyWord);
    search->present();
    // Refusing to edit keeps the keyboard away from this bar; typing happens on the search page,
    // which gets the current keyword.
    return false;
}

int GoodsListVC::numberOfRowsInSection(Kit::TableView *, int)
{
    return data.rowCount();
}

Kit::TableViewCell *GoodsListVC::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // A row is a list of goods in both modes: the grid cell takes all of it, the list cell only
    // the first. The casts rely on the classes registered under these identifiers in CreatUI().
    const PMInfoList &row = data.DataSource.at(indexPath.row);
    if (data.isGrid()) {
        auto *cell = static_cast<SudokuTableViewCell *>(
            tableView->dequeueReusableCellWithIdentifier(QStringLiteral("SudokuCell"), indexPath));
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(goodsListGrey);
        cell->FillCellWithModel(row);
        cell->ClickBack = [this](const std::shared_ptr<PMInfo> &info) { GoGoodsDetailForPMInfo(info); };
        return cell;
    }
    auto *cell = static_cast<ListTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("ListCell"), indexPath));
    cell->FillCellWithModel(row.value(0));
    return cell;
}

double GoodsListVC::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    const double W = Kit::Screen::bounds().width();
    // With W 400 a grid row is 255 high and a list row 132.
    return data.isGrid() ? W / 1.6 + 5 : W * 0.33;
}

bool GoodsListVC::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return true;
}

void GoodsListVC::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // Grid taps arrive through the cell's ClickBack, which knows the goods tapped, so selecting
    // the whole row opens nothing.
    if (data.isGrid() || data.DataSource.isEmpty() || indexPath.row >= data.rowCount())
        return;
    GoGoodsDetailForPMInfo(data.DataSource.at(indexPath.row).value(0));
}

void GoodsListVC::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    if (scrollView != MainTableView)
        return;
    const double H = Kit::Screen::bounds().height();
    const double o = scrollView->contentOffset().y();
    // The tracked offset follows only moves shorter than one screen. With H 800, going from 700 to
    // 900 is taken and shows the button, while a jump from 700 to 1600 is ignored and leaves it
    // hidden.
    if (ContentSizeY >= o && ContentSizeY - o < H)
        ContentSizeY = o;
    else if (ContentSizeY <= o && o - ContentSizeY < H)
        ContentSizeY = o;
    GoTopBtn->setHidden(!(ContentSizeY >= H));
}
