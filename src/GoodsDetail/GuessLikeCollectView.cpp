#include "GoodsDetail/GuessLikeCollectView.h"

#include "App/LoginKind.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GuessLikeCell.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/RecordMapper.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/CollectionReusableView.h"
#include "Network/X_Net.h"

#include <QMouseEvent>

namespace {

const QString kGuessCellId = QStringLiteral("CollectCell");
const QString kGuessHeaderId = QStringLiteral("CollectionHeader");
const QString kGuessFooterId = QStringLiteral("CollectionFooter");

QVariant guessSellerId()
{
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    return seller ? seller->seller_id : QVariant();
}

// A plain view that runs an action when tapped.
class GuessTapStrip : public Kit::View
{
public:
    GuessTapStrip(const QRectF &frame, std::function<void()> action)
        : Kit::View(frame)
        , m_action(std::move(action))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()) && m_action)
            m_action();
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    std::function<void()> m_action;
};

} // namespace

GuessLikeCollectView::GuessLikeCollectView(const QRectF &frame,
                                           const Kit::CollectionViewFlowLayout &layout, int type)
    : Kit::CollectionView(frame, layout)
    , Type(type)
{
    registerClass<GuessLikeCell>(kGuessCellId);
    registerClassForSupplementaryViewOfKind<Kit::CollectionReusableView>(
        Kit::CollectionElementKindSectionHeader, kGuessHeaderId);
    registerClassForSupplementaryViewOfKind<Kit::CollectionReusableView>(
        Kit::CollectionElementKindSectionFooter, kGuessFooterId);
    setScrollEnabled(false);
    setShowsVerticalScrollIndicator(false);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    setDataSource(this);
    setDelegate(this);
    Page = 1;
}

double GuessLikeCollectView::heightForCount(int n, double W)
{
    const int rows = (n + (n % 2)) / 2;
    return rows * ((W / 2 - 10) * 1.25 + 30) + W / 7.6;
}

void GuessLikeCollectView::IsRefreshData()
{
    ++m_round;
    Page = 1;
    GetGoodsInfo();
}

void GuessLikeCollectView::IsReloadData()
{
    Page += 1;
    GetGoodsInfo();
}

void GuessLikeCollectView::GetGoodsInfo()
{
    const int round = m_round;
    const int page = Page;
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this, round, page](const QVariant &reply, bool, bool) {
        handleReply(reply, round, page);
    };
    net->RequestData(180, { { QStringLiteral("ActionName"), QStringLiteral("get_guess_like_list") },
                            { QStringLiteral("seller_id"), guessSellerId() },
                            { QStringLiteral("CurPage"), page },
                            { QStringLiteral("PageSize"), 10 } });
}

void GuessLikeCollectView::handleReply(const QVariant &value, int round, int page)
{
    if (round != m_round)
        return; // a reply of a round a refresh has replaced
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
    if (page == 1) {
        ListDataSource.clear();
        TitleArr = FirstPageAdsModel::listFromJson(reply.value(QStringLiteral("TITLE")));
    }
    const QVariant data = reply.value(QStringLiteral("DATA"));
    QList<std::shared_ptr<GuessLikeModel>> goods;
    if (data.typeId() == QMetaType::QVariantList) {
        for (const QVariant &element : data.toList()) {
            if (element.typeId() != QMetaType::QVariantMap)
                continue;
            if (auto record = Kit::mapRecord<GuessLikeModel>(element))
                goods.append(std::move(record));
        }
    }
    IsOver = goods.isEmpty();
    ListDataSource.append(goods);
    if (!showsEmptyCartStrip()) {
        const double W = Kit::Screen::width();
        setFrame(QRectF(0, 0, W, heightForCount(int(ListDataSource.size()), W)));
    }
    QPointer<GuessLikeCollectView> alive(this);
    if (ReLoadTableBlock)
        ReLoadTableBlock(IsOver);
    if (alive)
        reloadData();
}

bool GuessLikeCollectView::showsEmptyCartStrip() const
{
    return Type == 1
        && Kit::defaults().integerForKey(QStringLiteral("EmptyShoppingCart")) == 0;
}

void GuessLikeCollectView::tapAction()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("JumpToFirstPage"));
}

int GuessLikeCollectView::numberOfItemsInSection(Kit::CollectionView *, int)
{
    return int(ListDataSource.size());
}

Kit::CollectionViewCell *GuessLikeCollectView::cellForItemAtIndexPath(Kit::CollectionView *,
                                                                      const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<GuessLikeCell *>(dequeueReusableCellWithReuseIdentifier(kGuessCellId, indexPath));
    const QSizeF size = collectionViewLayout().itemSize;
    cell->setFrame(QRectF(cell->frame().topLeft(), size));
    if (indexPath.row >= 0 && indexPath.row < ListDataSource.size())
        cell->FillCellWith(ListDataSource.at(indexPath.row));
    cell->setBackgroundColor(Qt::white);
    QPointer<GuessLikeCollectView> self(this);
    cell->BuyBtnClick = [self](const QVariant &goodsId) {
        if (self && self->CallBackGoodsIDBlock)
            self->CallBackGoodsIDBlock(goodsId);
    };
    return cell;
}

void GuessLikeCollectView::didSelectItemAtIndexPath(Kit::CollectionView *, const Kit::IndexPath &indexPath)
{
    deselectItemAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= ListDataSource.size())
        return;
    if (ClickItemBlock)
        ClickItemBlock(ListDataSource.at(indexPath.row)->goods_id);
}

Kit::CollectionReusableView *GuessLikeCollectView::viewForSupplementaryElementOfKind(
    Kit::CollectionView *, const QString &kind, const Kit::IndexPath &indexPath)
{
    if (kind != Kit::CollectionElementKindSectionHeader)
        return nullptr;
    auto *header = dequeueReusableSupplementaryViewOfKind(kind, kGuessHeaderId, indexPath);
    for (QWidget *child : header->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    const double W = Kit::Screen::width();
    double titleTop = 0;
    if (Type == 1) {
        if (LoginKind::isGuest(guessSellerId()))
            Kit::defaults().setObject(0, QStringLiteral("EmptyShoppingCart"));
        if (showsEmptyCartStrip()) {
            auto *strip = new GuessTapStrip(QRectF(0, 0, W, 60), [this] { tapAction(); });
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
            titleTop = 65;
        }
    }
    if (!TitleArr.isEmpty() && TitleArr.first()) {
        auto *title = new Kit::ImageView(QRectF(0, titleTop, W, W / 7.6));
        title->setImageWithURL(QUrl(TitleArr.first()->img_url.trimmed()));
        header->addSubview(title);
    }
    return header;
}

QSizeF GuessLikeCollectView::referenceSizeForHeaderInSection(Kit::CollectionView *, int)
{
    const double W = Kit::Screen::width();
    return showsEmptyCartStrip() ? QSizeF(W, W / 7.6 + 70) : QSizeF(W, W / 7.6);
}

QSizeF GuessLikeCollectView::referenceSizeForFooterInSection(Kit::CollectionView *, int)
{
    return QSizeF(Kit::Screen::width(), 0);
}
