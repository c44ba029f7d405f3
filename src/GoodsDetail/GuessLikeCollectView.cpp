/*
 * Gives the paged goods grid its guess-you-like request and its height; paging and replies stay
 * with the base class.
 */
#include "GoodsDetail/GuessLikeCollectView.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Network/X_Net.h"

GuessLikeCollectView::GuessLikeCollectView(const QRectF &frame, const Kit::CollectionViewFlowLayout &layout,
                                           int type)
    : GoodsGridView(frame, layout, type)
{
}

// An odd count rounds up to a full row. At W 380 a row takes 180 * 1.25 + 30 = 255, so 5 goods
// make 3 rows, 765, plus 50 for the title band: 815.
double GuessLikeCollectView::heightForCount(int n, double W)
{
    const int rows = (n + (n % 2)) / 2;
    return rows * ((W / 2 - 10) * 1.25 + 30) + W / 7.6;
}

void GuessLikeCollectView::requestPage(X_Net *net, int page)
{
    const auto &seller = Singleton::shareInstance()->sellerInfo;
    net->RequestData(180, { { QStringLiteral("ActionName"), QStringLiteral("get_guess_like_list") },
                            { QStringLiteral("seller_id"), seller ? seller->seller_id : QVariant() },
                            { QStringLiteral("CurPage"), page },
                            { QStringLiteral("PageSize"), 10 } });
}
