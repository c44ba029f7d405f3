/*
 * Shows goods as a grid that loads page by page and is its own data source and delegate.
 * IsRefreshData and IsReloadData set the page number, GetGoodsInfo sends the request, and
 * handleReply adds the goods, resizes the grid and tells the host through its callbacks. The grid
 * does not scroll itself: it grows to its full height and can sit as a table's footer, where
 * hostInTable connects it and followTable reports the visible part. A round number ties replies to
 * the refresh they belong to.
 */
#include "GoodsDetail/GoodsGridView.h"

#include "App/LoginKind.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GuessLikeCell.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/RecordMapper.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/TableView.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/CollectionReusableView.h"
#include "Network/X_Net.h"

#include <QMouseEvent>

namespace {

const QString kGridCellId = QStringLiteral("CollectCell");
const QString kGridHeaderId = QStringLiteral("CollectionHeader");
const QString kGridFooterId = QStringLiteral("CollectionFooter");

// Gives an invalid QVariant when there is no seller record; the header passes the result to the
// guest test.
QVariant gridSellerId()
{
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    return seller ? seller->seller_id : QVariant();
}

// A plain view that runs an action when tapped.
class GridTapStrip : public Kit::View
{
public:
    GridTapStrip(const QRectF &frame, std::function<void()> action)
        : Kit::View(frame)
        , m_action(std::move(action))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release and only inside the strip, so a press can be called off by sliding away.
        if (rect().contains(event->position().toPoint()) && m_action)
            m_action();
    }
    // An ignored press would pass to the parent widget, and the release would then not arrive
    // here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    std::function<void()> m_action;
};

} // namespace

GoodsGridView::GoodsGridView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout, int type)
    : Kit::CollectionView(frame, layout)
    , Type(type)
{
    registerClass<GuessLikeCell>(kGridCellId);
    registerClassForSupplementaryViewOfKind<Kit::CollectionReusableView>(
        Kit::CollectionElementKindSectionHeader, kGridHeaderId);
    registerClassForSupplementaryViewOfKind<Kit::CollectionReusableView>(
        Kit::CollectionElementKindSectionFooter, kGridFooterId);
    // The surrounding view does the scrolling; a second scroller inside it would compete for the
    // same drag.
    setScrollEnabled(false);
    setShowsVerticalScrollIndicator(false);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    setDataSource(this);
    setDelegate(this);
    Page = 1;
}

// Raising the round makes replies still on their way count as outdated. The old goods stay on
// screen until the new first page arrives.
void GoodsGridView::IsRefreshData()
{
    ++m_round;
    Page = 1;
    GetGoodsInfo();
}

// The round stays the same, because a further page adds to the list already shown.
void GoodsGridView::IsReloadData()
{
    Page += 1;
    GetGoodsInfo();
}

void GoodsGridView::GetGoodsInfo()
{
    // Round and page are copied now, since both members may have moved on by the time the reply
    // comes.
    const int round = m_round;
    const int page = Page;
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, round, page](const QVariant &reply, bool, bool) {
        handleReply(reply, round, page);
    };
    requestPage(net, page);
}

void GoodsGridView::handleReply(const QVariant &value, int round, int page)
{
    if (round != m_round)
        return; // a reply of a round a refresh has replaced
    // If page 3 fails while Page is 3, Page drops to 2 and the next load-more asks for 3 again.
    // Page 1 stays 1, and if a later page has been asked for meanwhile, Page is left alone.
    auto failed = [this, page] {
        // The page is asked again by the next load-more rather than skipped.
        if (Page == page && Page > 1)
            Page -= 1;
        if (FailLoadBlock)
            FailLoadBlock();
    };
    if (value.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(value)) {
        failed();
        return;
    }
    const QVariantMap reply = value.toMap();
    if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
        const QString message = reply.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
        failed();
        return;
    }
    // The list is emptied here and not when the refresh starts, so a failed refresh keeps the old
    // goods. The title comes from the first page; later pages do not change it.
    if (page == 1) {
        ListDataSource.clear();
        TitleArr = FirstPageAdsModel::listFromJson(reply.value(QStringLiteral("TITLE")));
    }
    const QVariant data = reply.value(QStringLiteral("DATA"));
    QList<std::shared_ptr<GuessLikeModel>> goods;
    if (data.typeId() == QMetaType::QVariantList) {
        for (const QVariant &element : data.toList()) {
            // Entries that are no map, or that give no record, are left out without failing the
            // page.
            if (element.typeId() != QMetaType::QVariantMap)
                continue;
            if (auto record = Kit::mapRecord<GuessLikeModel>(element))
                goods.append(std::move(record));
        }
    }
    // A page that yields no goods marks the end, including one whose entries were all left out
    // above.
    IsOver = goods.isEmpty();
    ListDataSource.append(goods);
    if (!showsEmptyCartStrip()) {
        const double W = Kit::Screen::width();
        // The height covers all goods loaded so far, not just this page. It is set before the
        // callback, in which a host puts the grid into its table.
        setFrame(QRectF(0, 0, W, heightForLoaded(int(ListDataSource.size()), W)));
    }
    // The callback is the host's code and may delete the grid, so the grid is tested before it is
    // touched again.
    QPointer<GoodsGridView> alive(this);
    if (ReLoadTableBlock)
        ReLoadTableBlock(IsOver);
    if (alive)
        reloadData();
}

bool GoodsGridView::showsEmptyCartStrip() const
{
    return Type == 1
        && Kit::defaults().integerForKey(QStringLiteral("EmptyShoppingCart")) == 0;
}

// `open` gets true for a tap on a tile and false for its buy button, and must not be empty, as it
// is called untested. A given `afterPage` replaces followTable, so such a host has to report the
// visible area itself.
void GoodsGridView::hostInTable(Kit::TableView *table, std::function<void(const QVariant &, bool)> open,
                                std::function<void()> afterPage)
{
    QPointer<Kit::TableView> host(table);
    QPointer<GoodsGridView> self(this);
    setReLoadTableBlock([host, self, afterPage](bool isOver) {
        if (!host || !self)
            return;
        // Installed again after each page, since the grid's height has just changed.
        host->setTableFooterView(self);
        if (afterPage)
            afterPage();
        else
            self->followTable(host);
        if (auto *footer = host->refreshFooter()) {
            if (isOver)
                footer->endRefreshingWithNoMoreData();
            else
                footer->endRefreshing();
        }
    });
    setFailLoadBlock([host] {
        if (!host)
            return;
        // A failure ends the spinner without marking the end of the list, so the user can pull
        // again.
        if (auto *footer = host->refreshFooter()) {
            if (footer->isRefreshing())
                footer->endRefreshing();
        }
    });
    setClickItemBlock([open](const QVariant &goodsId) { open(goodsId, true); });
    setCallBackGoodsIDBlock([open](const QVariant &goodsId) { open(goodsId, false); });
}

// Two tiles to a row. With W = 380 and a ratio of 1.5 a tile is 180 wide and 180 * 1.5 + 20 = 290
// high; two tiles and the side insets take 370, leaving 10 between them. The header is 380 / 7.6 +
// 20 = 70 high.
Kit::CollectionViewFlowLayout GoodsGridView::hostedLayout(double W, double tileRatio)
{
    Kit::CollectionViewFlowLayout layout;
    const double tileW = W / 2 - 10;
    layout.itemSize = QSizeF(tileW, tileW * tileRatio + 20);
    layout.sectionInset = Kit::EdgeInsets { 5, 5, 5, 5 };
    layout.headerReferenceSize = QSizeF(W, W / 7.6 + 20);
    return layout;
}

void GoodsGridView::followTable(Kit::TableView *table)
{
    // The sum below holds only while the grid is this table's footer.
    if (!table || table->tableFooterView() != this)
        return;
    // With the grid at 600 and the table scrolled to 700, the visible part starts at 100 in the
    // grid. Scrolled to 400 it gives -200, meaning the grid begins 200 below the table's upper
    // edge.
    const double top = table->contentOffset().y() - frame().y();
    setVisibleArea(QRectF(0, top, Kit::Screen::width(), table->bounds().height()));
}

void GoodsGridView::tapAction()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("JumpToFirstPage"));
}

int GoodsGridView::numberOfItemsInSection(Kit::CollectionView *, int)
{
    return int(ListDataSource.size());
}

Kit::CollectionViewCell *GoodsGridView::cellForItemAtIndexPath(Kit::CollectionView *,
                                                                      const Kit::IndexPath &indexPath)
{
    // The cast relies on GuessLikeCell being the class registered for this id.
    auto *cell = static_cast<GuessLikeCell *>(dequeueReusableCellWithReuseIdentifier(kGridCellId, indexPath));
    const QSizeF size = collectionViewLayout().itemSize;
    cell->setFrame(QRectF(cell->frame().topLeft(), size));
    if (indexPath.row >= 0 && indexPath.row < ListDataSource.size())
        cell->FillCellWith(ListDataSource.at(indexPath.row));
    cell->setBackgroundColor(Qt::white);
    QPointer<GoodsGridView> self(this);
    // Set on each use of the cell; the host's callback is looked up at the tap, so one set later
    // still works.
    cell->BuyBtnClick = [self](const QVariant &goodsId) {
        if (self && self->CallBackGoodsIDBlock)
            self->CallBackGoodsIDBlock(goodsId);
    };
    return cell;
}

void GoodsGridView::didSelectItemAtIndexPath(Kit::CollectionView *, const Kit::IndexPath &indexPath)
{
    deselectItemAtIndexPath(indexPath, false);
    // A refresh can shorten the list, so the row is checked before it is read.
    if (indexPath.row < 0 || indexPath.row >= ListDataSource.size())
        return;
    if (ClickItemBlock)
        ClickItemBlock(ListDataSource.at(indexPath.row)->goods_id);
}

Kit::CollectionReusableView *GoodsGridView::viewForSupplementaryElementOfKind(
    Kit::CollectionView *, const QString &kind, const Kit::IndexPath &indexPath)
{
    if (kind != Kit::CollectionElementKindSectionHeader)
        return nullptr;
    auto *header = dequeueReusableSupplementaryViewOfKind(kind, kGridHeaderId, indexPath);
    // Headers are reused, so the old contents go first. Direct children suffice, because deleting
    // a widget deletes what it contains; listing deeper ones would delete them twice.
    for (QWidget *child : header->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    const double W = Kit::Screen::width();
    double titleTop = 0;
    if (Type == 1) {
        // Has to come before the strip is tested: a guest's flag is set to 0, and 0 is what makes
        // the strip show.
        if (LoginKind::isGuest(gridSellerId()))
            Kit::defaults().setObject(0, QStringLiteral("EmptyShoppingCart"));
        if (showsEmptyCartStrip()) {
            auto *strip = new GridTapStrip(QRectF(0, 0, W, 60), [this] { tapAction(); });
            strip->setBackgroundColor(Qt::white);
            auto *image = new Kit::ImageView(QRectF(W / 6, 10, 45, 45));
            image->setImageNamed(QStringLiteral("konggouwuche"));
            strip->addSubview(image);
            auto *label = new Kit::Label(QRectF(image->frame().right() + 5,
                                                image->frame().center().y() - 5,
                                                W - image->frame().right() - 15, 20));
            label->setFont(Kit::systemFont(12));
            label->setAdjustsFontSizeToFitWidth(true);
            label->setText(QStringLiteral("购物车有点空，塞点东西进去吧！"));
            strip->addSubview(label);
            header->addSubview(strip);
            // The strip is 60 high and the title picture follows after a gap of 5. A value other
            // than 0 also tells the code below that the strip is there.
            titleTop = 65;
        }
    }
    if (!TitleArr.isEmpty() && TitleArr.first()) {
        const QRectF frame(0, titleTop, W, W / 7.6);
        const QUrl picture(TitleArr.first()->img_url.trimmed());
        // Under the empty-cart strip the title picture does not react to taps.
        std::function<void()> action = titleTop == 0 ? titleAction() : std::function<void()>();
        // Without an action the title is a plain picture and not a button.
        if (action) {
            auto *title = new Kit::Button(frame);
            title->setImageWithURL(picture);
            title->addTarget(title, std::move(action));
            header->addSubview(title);
        } else {
            auto *title = new Kit::ImageView(frame);
            title->setImageWithURL(picture);
            header->addSubview(title);
        }
    }
    return header;
}

QSizeF GoodsGridView::referenceSizeForHeaderInSection(Kit::CollectionView *, int)
{
    const double W = Kit::Screen::width();
    // With W = 380 the picture is 50 high. Under the strip it spans 65 to 115 in a header of 120;
    // without the strip it fills the header of 50.
    return showsEmptyCartStrip() ? QSizeF(W, W / 7.6 + 70) : QSizeF(W, W / 7.6);
}

QSizeF GoodsGridView::referenceSizeForFooterInSection(Kit::CollectionView *, int)
{
    // The height of 0 goes with viewForSupplementaryElementOfKind, which returns no view for a
    // footer.
    return QSizeF(Kit::Screen::width(), 0);
}
