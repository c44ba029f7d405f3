/*
 * Lays out one cash-out record as caption and value pairs on a white panel. The constructor copies
 * the record and calls buildPanel, which takes both text lists from StatementRowRules and walks
 * them by index; later changes to the record do not reach the labels.
 */
#include "Wallet/DepositRecordDetailView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Wallet/StatementRowRules.h"
#include "Wallet/WalletViews.h"

DepositRecordDetailView::DepositRecordDetailView(const QRectF &frame, const DepositInfo &info)
    : ShareView(frame, qint64(1))
    , depositRecordDetailInfo(info)
{
    setTitleName(QStringLiteral("提现记录详情"));
    setIsBackBtn(true);
    buildPanel();
}

void DepositRecordDetailView::buildPanel()
{
    const double w = Kit::Screen::width();
    auto *panel = new Kit::View(QRectF(0, topImageView->frame().bottom() + 15, w, 240));
    panel->setBackgroundColor(Qt::white);
    addSubview(panel);
    // Without seller info the applicant's name is passed as empty text.
    const auto seller = Singleton::shareInstance()->sellerInfo;
    const QStringList captions = StatementRowRules::depositDetailCaptions();
    // Needs at least as many values as captions, in the same order, since the loop is bounded by
    // the captions alone.
    const QStringList values = StatementRowRules::depositDetail(depositRecordDetailInfo, seller ? seller->seller_name : QString());
    // Eight rows just fill the panel: they start at 10, 45, 70, 105, 130, 155, 180 and 215, and
    // the last ends at 240, the panel's height. Another row or line needs a taller panel.
    double y = 10;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        WalletViews::label(panel, QRectF(10, y, 80, 25), captions.at(i), 16, Kit::RGBColor(116, 116, 116));
        // The account name is the one value in the smaller font.
        valueLabels << WalletViews::label(panel, QRectF(100, y, w - 115, 25), values.at(i), i == 2 ? 12 : 14, Qt::black,
                                          Qt::AlignRight | Qt::AlignVCenter);
        y += 25;
        // Lines after the first, third and seventh rows; the next group starts 10 points lower.
        if (i == 0 || i == 2 || i == 6) {
            ShareMethod::AddLineWithFrame(QRectF(10, y, w - 20, 1), panel);
            y += 10;
        }
    }
}
