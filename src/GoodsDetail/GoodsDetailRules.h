#pragma once

#include "GoodsDetail/Models/GoodsDetailModel.h"
#include "GoodsDetail/Models/GoodsDetailShowModel.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class PMInfo;

// The goods page's rules that touch no widget: its rows and their heights, the countdown, the
// flash-sale share, coupon tags, the bottom bar, the sharing texts and the web detail.
namespace GoodsDetailRules {

inline constexpr QStringView kFenQiTooLow = u"金额大于或等于600才能使用分期";
inline constexpr QStringView kFenQiNone = u"当前商品暂不支持分期";
inline constexpr QStringView kAllCoughNote
    = u"当前商品价格为私房钱全额购买价格，不支持使用优惠劵、积分、红包、余额等其他方式支付";

// The installment row's text: `stage_remark` from 600.00 up, else the too-low text.
QString fenQiText(const GoodsDetailModel &model);
// Whether the installment row shows its mark and opens the sheet.
bool fenQiOpens(const QString &text);

struct RowOptions
{
    bool installments = false; // the edition offers installments
    QString sizeTitle; // "" until the spec sheet reported, then "已选"
    QString sizeText;
    bool allCoungh = false; // pocket money only
};
GoodsDetailShowModelList rows(const std::shared_ptr<GoodsDetailModel> &model,
                              const RowOptions &options);

// Heights, W being the screen width.
double nameRowHeight(const GoodsDetailModel &model, double W);
double serviceRowHeight(const GoodsDeailVendorModelList &vendors, bool allCoungh, double W);
double rowHeight(const GoodsDetailShowModel &row, double W);
// The name row's price type: 21 points, or the largest size below it whose line fits the 29
// points between the price's top and the row's separator (fonts taller than the phone's).
double namePricePointSize(const QString &priceText);
// The measured height of a text in a system font of this size within width × 1000.
double textHeight(const QString &text, double pointSize, double width);

// The service blocks' titles and texts, in order, of the first vendor.
QList<QPair<QString, QString>> serviceBlocks(const GoodsDeailVendorModelList &vendors,
                                             bool allCoungh);

// Coupon tags: the frames of the coupons that fit before W - 120, in list order.
struct CouponTag
{
    QRectF frame;
    QString text;
    bool claimed = false;
};
QList<CouponTag> couponTags(const GoodsDetailCouponModelList &coupons, double W);

// The countdown to a server end text at `nowMs` (milliseconds since 1970): days, hours,
// minutes, seconds; nothing for an end text without a readable number.
struct Countdown
{
    qint64 days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool over() const { return days + hours + minutes + seconds < 1; }
};
std::optional<Countdown> countdown(const QString &endText, qint64 nowMs);
// "%d" above 9, "0%d" otherwise; negative values show "00".
QString countdownText(qint64 value);

// The flash-sale share b_number / p_number (0 when p_number is 0 or missing) and its label.
float flashShare(const GoodsDetailModel &model);
QString flashShareText(float share);

// The bottom bar's buy buttons: tag, frame and title.
struct BarButton
{
    int tag = 0;
    QRectF frame;
    QString title;
};
QList<BarButton> bottomButtons(bool addCart, double W, double H);

// The goods id used for sharing: the whole value of `goods_bid` when the goods is on the
// seller's shelf, else `good_id`.
qint64 goodID(const PMInfo &info);

// The share link: the address before the first "{pid}" (all of it without one) and the id.
QString shareLink(const QString &address, qint64 goodId);
// The share title: the shop name for goods on the seller's shelf, else the edition's name.
QString shareTitle(const PMInfo &info, const QString &shopName, const QString &editionName);
// The price line of a share price reply "Data"; nothing when it is no amount.
std::optional<QString> sharePrize(const QVariant &data, bool specialPrice);

// The indicator strip's offset after the paging area stopped at `offsetX` of `width`.
double indicatorOffset(double offsetX, double width, double W);

// The web detail: the address on the mall host, the template filled from the detail's JSON.
QString webDetailPath(bool firstEdition);
QString serviceNotesName();
struct WebDetail
{
    QString pIntro;
    QStringList introImage;
};
// Nothing for bytes that are no JSON or hold no "product" object.
std::optional<WebDetail> parseWebDetail(const QByteArray &bytes);
QString fillTemplate(const QString &html, const WebDetail &detail, const QString &serviceNotes);

} // namespace GoodsDetailRules
