/*
 * Shows a two-level category menu: a table of entries on the left, the selected entry's children
 * in a grid on the right, and a strip of ads as the grid's header. Selecting a row empties the
 * grid and sends two requests, whose replies fill `CollectData` and `AdsData` and reload it.
 * `m_selection` numbers each load so that late replies are dropped. The right side's offset is
 * kept per entry, and `m_pendingOffset` carries it until the replies have made the grid tall
 * enough. Taps leave through `block` and `IMGBlock`.
 */
#include "Search/MultilevelMenu.h"

#include "App/CodeAwareNet.h"
#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Search/MultilevelMenuRules.h"

#include <QUrl>

namespace {

const QColor multilevelRed(255, 61, 0);
// These identifiers link registration in the constructor to the later dequeue calls, so both sides
// must use the same one.
const QString multilevelCellId = QStringLiteral("MultilevelTableViewCell");
const QString multilevelItemId = QStringLiteral("MultilevelCollectionViewCell");
const QString multilevelHeaderId = QStringLiteral("CollectionHeader");

// The image name shown for a child category until its logo is there depends on the edition;
// editions not listed get an empty name.
QString multilevelPlaceholder()
{
    switch (Kit::Bundle::edition()) {
    case Kit::Bundle::Edition::Tovima:
    case Kit::Bundle::Edition::Q7R2:
        return QStringLiteral("TVMYULIU");
    case Kit::Bundle::Edition::Lunebra:
        return QStringLiteral("LNB80");
    case Kit::Bundle::Edition::Velhar:
        return QStringLiteral("velhar80");
    default:
        return {};
    }
}

} // namespace

// The fixed numbers assume the column of 100 by rows of 44 set up in `MultilevelMenu`: the
// selection bar covers 10 to 34 of the height, and the dividing line ends exactly at 100.
MultilevelTableViewCell::MultilevelTableViewCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    titile = new Kit::Label(QRectF(5, 0, 90, 44), contentView());
    titile->setFont(Kit::systemFont(14));
    titile->setTextAlignment(Qt::AlignCenter);
    titile->setBackgroundColor(Qt::transparent);
    LineView = new Kit::View(QRectF(0, 10, 3, 24), contentView());
    LineView->setBackgroundColor(Qt::transparent);
    rightLine = new Kit::View(QRectF(99.5, 0, 0.5, 44), contentView());
    rightLine->setTag(100);
}

MultilevelCollectionViewCell::MultilevelCollectionViewCell()
{
    setBackgroundColor(Qt::transparent);
}

void MultilevelCollectionViewCell::FillCellWithModel(const std::shared_ptr<GoodsRightModel> &model)
{
    // The views are rebuilt on every fill, so a reused cell keeps no text or picture of the
    // earlier category, and pointers to the old `imageView` and `titleLabel` must not be held
    // across fills.
    for (QWidget *child : contentView()->subviews())
        delete child;
    // A cell 80 wide gets a picture of 70 by 70 at 5 and a title from 75 to 95, so the item height
    // has to be at least the width plus 15.
    const double w = frame().width();
    imageView = new Kit::ImageView(QRectF(5, 5, w - 10, w - 10), contentView());
    imageView->setBackgroundColor(Qt::transparent);
    titleLabel = new Kit::Label(QRectF(0, imageView->frame().bottom(), w, 20), contentView());
    titleLabel->setFont(Kit::systemFont(12));
    titleLabel->setTextColor(Qt::black);
    titleLabel->setTextAlignment(Qt::AlignCenter);
    titleLabel->setBackgroundColor(Qt::transparent);
    if (model) {
        titleLabel->setText(model->name);
        imageView->setImageWithURL(QUrl(model->logo), multilevelPlaceholder());
    }
    imageView->show();
    titleLabel->show();
}

MultilevelMenu *MultilevelMenu::create(const QRectF &frame, const rightMeunList &data, ChildBlock block,
                                       QWidget *parent)
{
    // A menu without entries is not created at all, so callers must be ready for a null pointer.
    if (data.isEmpty())
        return nullptr;
    return new MultilevelMenu(frame, data, std::move(block), parent);
}

MultilevelMenu::MultilevelMenu(const QRectF &frame, const rightMeunList &data, ChildBlock childBlock,
                               QWidget *parent)
    : Kit::View(frame, parent)
    , allData(data)
    , block(std::move(childBlock))
{
    const double W = Kit::Screen::bounds().width();
    const double h = frame.height();
    setBackgroundColor(leftSelectBgColor);

    leftTablew = new Kit::TableView(QRectF(0, 0, 100, h), Kit::TableViewStyle::Plain, this);
    leftTablew->setRowHeight(44);
    leftTablew->setTableFooterView(new Kit::View(QRectF(0, 0, 100, 0)));
    leftTablew->setBackgroundColor(leftBgColor);
    leftTablew->setSeparatorColor(leftSeparatorColor);
    leftTablew->setSeparatorInset(Kit::EdgeInsets { 0, 0, 0, 0 });
    leftTablew->registerCellFactory(multilevelCellId,
                                    [](const QString &id) { return new MultilevelTableViewCell(id); });
    leftTablew->setDataSource(this);
    leftTablew->setDelegate(this);

    Kit::CollectionViewFlowLayout layout;
    layout.itemSize = MultilevelMenuRules::itemSize(W);
    layout.minimumLineSpacing = 0;
    layout.minimumInteritemSpacing = 0;
    layout.sectionInset = Kit::EdgeInsets { 10, 10, 10, 10 };
    // The grid takes what the screen leaves beside the left column of 100; its width follows the
    // screen and not the width of `frame`.
    rightCollection = new Kit::CollectionView(QRectF(100, 0, W - 100, h), layout, this);
    rightCollection->setBackgroundColor(leftSelectBgColor);
    rightCollection->registerClass<MultilevelCollectionViewCell>(multilevelItemId);
    rightCollection->registerClassForSupplementaryViewOfKind<CollectionHeader>(
        Kit::CollectionElementKindSectionHeader, multilevelHeaderId);
    rightCollection->setDataSource(this);
    rightCollection->setDelegate(this);

    // This comes after both views exist, since the replies reload the grid and set its offset.
    GetDataFromNet();
}

void MultilevelMenu::setNeedToScorllerIndex(int index)
{
    // An index outside the data changes nothing, which keeps the selection on an existing entry.
    if (index < 0 || index >= allData.size())
        return;
    selectIndex = index;
    needToScorllerIndex = index;
    leftTablew->reloadData();
    leftTablew->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(index, 0),
                                       Kit::TableViewScrollPosition::Top, true);
    rightCollection->reloadData();
}

void MultilevelMenu::setIMGBlock(std::function<void(const std::shared_ptr<FLIMGModel> &)> imgBlock)
{
    IMGBlock = std::move(imgBlock);
}

void MultilevelMenu::setLeftBgColor(const QColor &color)
{
    leftBgColor = color;
    leftTablew->setBackgroundColor(color);
}

void MultilevelMenu::setLeftSelectBgColor(const QColor &color)
{
    // The grid and the menu's background change at once, but the selected row takes the new colour
    // only when `applyLook` runs again, for example through `reloadData`.
    leftSelectBgColor = color;
    rightCollection->setBackgroundColor(color);
    setBackgroundColor(color);
}

void MultilevelMenu::setLeftSeparatorColor(const QColor &color)
{
    // The table's own separators change at once; the line at the right edge of each unselected row
    // follows at the next reload.
    leftSeparatorColor = color;
    leftTablew->setSeparatorColor(color);
}

void MultilevelMenu::reloadData()
{
    leftTablew->reloadData();
    rightCollection->reloadData();
}

void MultilevelMenu::GetDataFromNet()
{
    // Each load takes a new number and its replies compare against it. If entry A is loaded as 5
    // and then B as 6, A's late reply still carries 5 and is ignored, so it cannot mix A's
    // children into B's grid. The number is raised even when nothing is requested below, which
    // also outdates earlier replies.
    const quint64 selection = ++m_selection;
    CollectData.clear();
    AdsData.clear();
    if (AdsScroll) { // the strip of the earlier entry
        AdsScroll->deleteLater();
        // Deletion is put off to the event loop, so the pointer is cleared now to keep later code
        // from using a strip that is about to go.
        AdsScroll = nullptr;
    }
    if (selectIndex < 0 || selectIndex >= allData.size())
        return;
    const QVariant pid = allData.at(selectIndex)->PID;
    if (pid.isNull())
        return; // a category without an id has nothing to load
    const QVariant sellerId = Singleton::shareInstance()->sellerId();

    auto *children = new CodeAwareNet(this);
    children->completion = [this, children, selection](const QVariant &reply, bool, bool networkError) {
        if (selection != m_selection)
            return; // the entry is no longer selected
        // The entry's sub-categories did not come: say why rather than stand empty as if it had none.
        if (const ListLoadRules::Verdict verdict = children->loadVerdict(networkError); !verdict.answered) {
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        // The list was emptied when this load began, so appending amounts to filling it afresh.
        CollectData.append(MultilevelReplies::children(reply));
        rightCollection->reloadData();
        returnToRememberedOffset();
    };
    children->RequestData(42, { { QStringLiteral("goodAction"), QStringLiteral("get_category_children_all") },
                                { QStringLiteral("seller_id"), sellerId },
                                { QStringLiteral("pid"), pid } });

    // The ads are a separate request and may arrive before or after the children. A reply without
    // usable ads leaves the list empty and shows no notice, because the children are useful
    // without them.
    auto *ads = new X_Net(this);
    ads->completion = [this, selection](const QVariant &reply, bool, bool) {
        if (selection != m_selection)
            return;
        AdsData.append(MultilevelReplies::ads(reply));
        rightCollection->reloadData();
        returnToRememberedOffset();
    };
    ads->RequestData(42, { { QStringLiteral("goodAction"), QStringLiteral("get_category_advertisement") },
                           { QStringLiteral("seller_id"), sellerId },
                           { QStringLiteral("pid"), pid } });
}

// Called after each of the two replies, since either may change the grid's height. With a
// remembered offset of 450, content of 900 in a frame of 600 allows only 300; if the second reply
// brings the content to 1200, the same pending value then gives 450. That is why the value is not
// cleared here.
void MultilevelMenu::returnToRememberedOffset()
{
    if (!m_pendingOffset)
        return;
    const double reach = std::max(0.0, rightCollection->contentSize().height() - rightCollection->frame().height());
    rightCollection->setContentOffset(QPointF(0, std::min(*m_pendingOffset, reach)), false);
}

void MultilevelMenu::applyLook(MultilevelTableViewCell *cell, bool selected)
{
    if (selected) {
        cell->rightLine->setBackgroundColor(cell->backgroundColor());
        cell->titile->setTextColor(leftSelectColor);
        cell->setBackgroundColor(leftSelectBgColor);
        cell->LineView->setBackgroundColor(multilevelRed);
    } else {
        // Cells are reused, so the unselected look has to set every part the selected look
        // changes, or the red bar would turn up on other rows.
        cell->titile->setTextColor(leftUnSelectColor);
        cell->setBackgroundColor(leftUnSelectBgColor);
        cell->rightLine->setBackgroundColor(leftSeparatorColor);
        cell->LineView->setBackgroundColor(Qt::transparent);
    }
}

int MultilevelMenu::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(allData.size());
}

Kit::TableViewCell *MultilevelMenu::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                          const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<MultilevelTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(multilevelCellId, indexPath));
    // `value` gives a null pointer for a row outside the list, which ends in an empty title.
    cell->titile->setText(allData.value(indexPath.row) ? allData.value(indexPath.row)->meunName : QString());
    applyLook(cell, indexPath.row == selectIndex);
    return cell;
}

void MultilevelMenu::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= allData.size())
        return;
    selectIndex = indexPath.row;
    tableView->reloadData();
    tableView->scrollToRowAtIndexPath(indexPath, Kit::TableViewScrollPosition::Top, true);
    // The flag must be down before the grid is emptied and scrolled. `selectIndex` already names
    // the new entry, so `scrollViewDidScroll` would otherwise overwrite that entry's remembered
    // offset with movements made by code.
    isReturnLastOffset = false;
    // The grid empties at once, so no tap reaches the earlier entry's children.
    CollectData.clear();
    AdsData.clear();
    rightCollection->reloadData();
    // With recording switched off, each newly selected entry starts at the top.
    const double remembered = isRecordLastScroll ? allData.at(selectIndex)->offsetScorller : 0;
    // The grid is empty at this point, so the value is kept for `returnToRememberedOffset` to
    // apply once there is content to scroll.
    m_pendingOffset = remembered;
    rightCollection->scrollRectToVisible(
        QRectF(0, remembered, rightCollection->frame().width(), rightCollection->frame().height()),
        isRecordLastScrollAnimated);
    GetDataFromNet();
}

int MultilevelMenu::numberOfItemsInSection(Kit::CollectionView *, int)
{
    return int(CollectData.size());
}

Kit::CollectionViewCell *MultilevelMenu::cellForItemAtIndexPath(Kit::CollectionView *collectionView,
                                                                const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<MultilevelCollectionViewCell *>(
        collectionView->dequeueReusableCellWithReuseIdentifier(multilevelItemId, indexPath));
    cell->FillCellWithModel(CollectData.value(indexPath.item()));
    return cell;
}

QSizeF MultilevelMenu::referenceSizeForHeaderInSection(Kit::CollectionView *collectionView, int)
{
    const QSizeF size = MultilevelMenuRules::headerReferenceSize(Kit::Screen::bounds().width(),
                                                                 int(AdsData.size()));
    // An empty size means no header, so an entry without ads starts directly with its children.
    if (size.isEmpty())
        return QSizeF(0, 0);
    return QSizeF(collectionView->frame().width(), size.height());
}

Kit::CollectionReusableView *MultilevelMenu::viewForSupplementaryElementOfKind(
    Kit::CollectionView *collectionView, const QString &kind, const Kit::IndexPath &indexPath)
{
    auto *header = collectionView->dequeueReusableSupplementaryViewOfKind(kind, multilevelHeaderId, indexPath);
    if (kind == Kit::CollectionElementKindSectionHeader)
        buildStrip(header);
    return header;
}

// Fills the header with one page per strip position, each holding a tappable ad. It runs whenever
// the grid asks for its header, so it starts from nothing each time and the strip returns to its
// first ad.
void MultilevelMenu::buildStrip(Kit::CollectionReusableView *header)
{
    for (QWidget *child : header->subviews())
        delete child;
    // A strip that sat in this header has just been deleted with the other children, so the
    // pointer must not outlive it, even when there are no ads to show.
    AdsScroll = nullptr;
    const int n = int(AdsData.size());
    if (n == 0)
        return;
    const QSizeF headerSize(rightCollection->frame().width(), Kit::Screen::bounds().width() / 3);
    const QRectF strip = MultilevelMenuRules::stripFrame(headerSize);
    const double c = strip.width();
    const double d = strip.height();
    AdsScroll = new Kit::ScrollView(strip, header);
    AdsScroll->setPagingEnabled(true);
    AdsScroll->setBounces(false);
    AdsScroll->setShowsHorizontalScrollIndicator(false);
    AdsScroll->setShowsVerticalScrollIndicator(false);
    AdsScroll->setBorderWidth(1);
    AdsScroll->setBorderColor(QColor(220, 220, 220));
    AdsScroll->setDelegate(static_cast<Kit::CollectionViewDelegate *>(this));
    const int pages = MultilevelMenuRules::pageCount(n);
    for (int page = 0; page < pages; ++page) {
        // Page number and ad number are separate things: the page sets the position, while the tag
        // and the tap carry the index into `AdsData`.
        const int ad = MultilevelMenuRules::adIndexForPage(page, n);
        auto *control = new Kit::Control(QRectF(c * page, 0, c, d), AdsScroll);
        control->setTag(ad);
        control->addTarget(this, [this, ad] { selectIMG(ad); });
        auto *image = new Kit::ImageView(QRectF(0, 0, c, d), control);
        // The picture covers the whole control, so it lets touches through for the control to
        // receive the tap.
        image->setUserInteractionEnabled(false);
        image->setImageWithURL(QUrl(AdsData.at(ad)->img_url), QStringLiteral("tvm_sp6"));
    }
    AdsScroll->setContentSize(QSizeF(c * pages, d));
    AdsScroll->setContentOffset(QPointF(0, 0));
    // The strip is placed at 0 without animation and then slides to the first ad's page.
    AdsScroll->setContentOffset(QPointF(MultilevelMenuRules::firstAdOffset(c), 0), true);
    AdsScroll->show();
}

void MultilevelMenu::selectIMG(int tag)
{
    // The index was fixed when the strip was built, and `AdsData` may have been emptied since by a
    // new selection, so it is checked against the current list.
    if (IMGBlock && tag >= 0 && tag < AdsData.size())
        IMGBlock(AdsData.at(tag));
}

void MultilevelMenu::didSelectItemAtIndexPath(Kit::CollectionView *, const Kit::IndexPath &indexPath)
{
    const int i = indexPath.item();
    if (!block || i < 0 || i >= CollectData.size())
        return;
    // The receiver gets the selected entry's index, the child's index within the grid, a constant
    // 1 and the child itself.
    block(selectIndex, i, 1, CollectData.at(i));
}

// Keeps the offset in the shared entry record, so other holders of the same entries see it too. It
// is stored whether or not `isRecordLastScroll` is set; that flag only decides if it is used on
// the next selection.
void MultilevelMenu::storeOffset()
{
    if (selectIndex >= 0 && selectIndex < allData.size())
        allData.at(selectIndex)->offsetScorller = float(rightCollection->contentOffset().y());
}

void MultilevelMenu::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    // Only movement under the user's finger counts. Scrolling started by code, such as returning
    // to an offset, runs with the flag down and is not recorded.
    if (scrollView == rightCollection && isReturnLastOffset)
        storeOffset();
}

void MultilevelMenu::scrollViewWillBeginDragging(Kit::ScrollView *scrollView)
{
    if (scrollView != rightCollection)
        return;
    isReturnLastOffset = true;
    m_pendingOffset.reset(); // the user's own scrolling wins
}

void MultilevelMenu::scrollViewDidEndDragging(Kit::ScrollView *scrollView, bool)
{
    if (scrollView != rightCollection)
        return;
    // Stores the position at release, which is final if the grid does not glide on. Released at
    // 120 and gliding to 300, it stores 120 here and 300 in `scrollViewDidEndDecelerating`.
    storeOffset();
    isReturnLastOffset = false;
}

void MultilevelMenu::scrollViewDidEndDecelerating(Kit::ScrollView *scrollView)
{
    if (scrollView == rightCollection) {
        storeOffset();
        isReturnLastOffset = false;
        return;
    }
    if (scrollView == AdsScroll) {
        // Once the strip rests, a page at its end may need to jump to the matching ad elsewhere in
        // the strip, which makes paging endless. No value means the strip stays where it is.
        const auto jump = MultilevelMenuRules::wrapTarget(scrollView->contentOffset().x(),
                                                          scrollView->frame().width(), int(AdsData.size()));
        // The jump is not animated, because a visible slide back across the pages would spoil the
        // impression of an endless strip.
        if (jump)
            scrollView->setContentOffset(QPointF(*jump, 0), false);
    }
}
