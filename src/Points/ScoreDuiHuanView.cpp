/*
 * Loads a list of coupons and shows it in a grid. The constructor builds the grid before sending
 * the request, because the reply reloads it. The reply goes into DataSource, from which the grid
 * takes its item count, its cells and the coupon of a tap, all by item index.
 */
#include "Points/ScoreDuiHuanView.h"

#include "App/CodeAwareNet.h"
#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Points/DuiHuanVIew.h"
#include "Points/ScoreDuiHuanCollectionViewCell.h"

namespace {
const QString scoreDuiHuanCellId = QStringLiteral("CollectCell");
} // namespace

ScoreDuiHuanView::ScoreDuiHuanView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("优惠劵兑换"));
    CreatUI();
    GetDataFromNet();
}

void ScoreDuiHuanView::CreatUI()
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    const double w = ScoreDuiHuanCollectionViewCell::itemWidth(W);
    Kit::CollectionViewFlowLayout layout;
    // The cell needs its square picture plus two labels of 20, which is w + 40. On a screen 375
    // wide w is 177.5, so 217.5 is used of a height of 230.75. Below a w of about 134 the factor
    // 1.3 would no longer cover the labels.
    layout.itemSize = QSizeF(w, w * 1.3);
    layout.sectionInset = Kit::EdgeInsetsMake(5, 5, 5, 5);
    const double top = topImageView->frame().bottom() + 10;
    // Subtracting top makes the grid end at H - 40 wherever it starts.
    CollectView = new Kit::CollectionView(QRectF(0, top, W, H - 40 - top), layout, this);
    CollectView->setBackgroundColor(QColor(240, 240, 240));
    CollectView->registerClass<ScoreDuiHuanCollectionViewCell>(scoreDuiHuanCellId);
    CollectView->setDataSource(this);
    CollectView->setDelegate(this);
}

void ScoreDuiHuanView::GetDataFromNet()
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &data, bool, bool networkError) {
        // The completion's success flag is left unnamed: the verdict alone decides whether the
        // reply counts as an answer.
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            // The grid stays empty. The page has no message of its own: a refusal shows the
            // server's, a broken exchange what the service client says of it.
            if (net->replied() && verdict.notice)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        // append() relies on the single load from the constructor; another call would add its
        // coupons after those already held. A reply without a coupon list yields an empty one, so
        // the grid reloads with nothing new and no message.
        DataSource.append(data.value<ScoreDuiHuanModelList>());
        CollectView->reloadData();
    };
    net->RequestData(156, { { QStringLiteral("CouponsAction"), QStringLiteral("getcouponslist") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

int ScoreDuiHuanView::numberOfItemsInSection(Kit::CollectionView *, int)
{
    return int(DataSource.size());
}

Kit::CollectionViewCell *ScoreDuiHuanView::cellForItemAtIndexPath(Kit::CollectionView *collectionView,
                                                                  const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<ScoreDuiHuanCollectionViewCell *>(
        collectionView->dequeueReusableCellWithReuseIdentifier(scoreDuiHuanCellId, indexPath));
    // value() gives null for an index past the end, and the cell is then returned unfilled. The
    // cast above holds because CreatUI() registers this class under the identifier.
    if (const auto model = DataSource.value(indexPath.item()))
        cell->FillCellWihtModel(*model);
    return cell;
}

void ScoreDuiHuanView::didSelectItemAtIndexPath(Kit::CollectionView *, const Kit::IndexPath &indexPath)
{
    const auto model = DataSource.value(indexPath.item());
    if (!model)
        return;
    auto *page = new DuiHuanVIew(Kit::Screen::bounds(), model);
    page->present();
}
