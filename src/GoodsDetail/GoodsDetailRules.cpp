/*
 * Works out what the goods page shows, keeping no state between calls. rows() picks the rows and
 * stores a value in each one's obj; rowHeight() later reads that value back according to the row's
 * Type, so both must agree on the type strings and the stored C++ types. The remaining functions
 * turn reply values into texts, frames and numbers, and those returning an optional leave it empty
 * when the input can't be read. For the web page, the result of parseWebDetail() is what
 * fillTemplate() takes.
 */
#include "GoodsDetail/GoodsDetailRules.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsStageRules.h"
#include "Kit/Bundle.h"
#include "Kit/Font.h"
#include "Network/ReplyValue.h"

#include <cmath>

namespace GoodsDetailRules {

QString fenQiText(const GoodsDetailModel &model)
{
    if (GoodsStageRules::reachesFloor(model.minPriceMoney()))
        return model.stage_remark;
    return kFenQiTooLow.toString();
}

bool fenQiOpens(const QString &text)
{
    // The decision rests on the exact wording, so a row text meant to keep the sheet closed must
    // be one of these two constants. Any other text opens it, an empty one included.
    return text != kFenQiTooLow && text != kFenQiNone;
}

GoodsDetailShowModelList rows(const std::shared_ptr<GoodsDetailModel> &model,
                              const RowOptions &options)
{
    GoodsDetailShowModelList list;
    if (!model)
        return list;
    // The list holds shared pointers, so the returned row is the one already in the list and can
    // still be changed after the append, as the service row's flag is.
    auto add = [&list](const QString &title, const QString &type, const QVariant &obj) {
        auto row = std::make_shared<GoodsDetailShowModel>();
        row->Titile = title;
        row->Type = type;
        row->obj = obj;
        list.append(row);
        return row;
    };
    // The order of these calls is the order of the list. Coupon and promotion rows appear when
    // there is something to show; the size, freight and service rows are added even when their
    // values are empty.
    add(QStringLiteral("名称"), QStringLiteral("Name"), QVariant::fromValue(model));
    if (options.installments)
        add(QStringLiteral("分期"), QStringLiteral("FenQi"), fenQiText(*model));
    if (!model->coupon.isEmpty())
        add(QStringLiteral("领劵"), QStringLiteral("YHJ"), QVariant::fromValue(model->coupon));
    if (!model->promotion.isEmpty())
        add(QStringLiteral("促销"), QStringLiteral("Promotion"), QVariant::fromValue(model->promotion));
    add(options.sizeTitle, QStringLiteral("Size"), options.sizeText);
    add(QStringLiteral("运费"), QStringLiteral("Freight"), QVariant::fromValue(model->vendor));
    add(QStringLiteral("服务"), QStringLiteral("Service"), QVariant::fromValue(model->vendor))
        ->IsAllCoungh = options.allCoungh ? 1 : 0;
    add(QString(), QStringLiteral("ServiceIMG"), model->service_img);
    return list;
}

double textHeight(const QString &text, double pointSize, double width)
{
    // An empty text takes no room at all, not the height of one blank line.
    if (text.isEmpty())
        return 0;
    return ShareMethod::sizeWithString(text, Kit::systemFont(pointSize), width, 1000).height();
}

double nameRowHeight(const GoodsDetailModel &model, double W)
{
    const double nameH = textHeight(model.pName, 15, W - 20);
    const double captionH = textHeight(model.caption, 13, W - 20);
    // The fixed part leaves room for the price, and a sale gets 30 points more. With a name 18
    // high and a caption 16 high, the row is 124 for a sale and 94 otherwise.
    return nameH + captionH + (model.isSale() ? 90 : 60);
}

QList<QPair<QString, QString>> serviceBlocks(const GoodsDeailVendorModelList &vendors,
                                             bool allCoungh)
{
    QList<QPair<QString, QString>> blocks;
    if (vendors.isEmpty() || !vendors.first())
        return blocks;
    const auto &vendor = *vendors.first();
    if (!ShareMethod::isEmpty(vendor.sales_service))
        blocks.append({ QStringLiteral("服务"), vendor.sales_service });
    if (!ShareMethod::isEmpty(vendor.prompt))
        blocks.append({ QStringLiteral("提示"), vendor.prompt });
    // The note depends on the flag alone, but it still needs a first vendor, because the check
    // above has returned by then without one.
    if (allCoungh)
        blocks.append({ QStringLiteral("说明"), kAllCoughNote.toString() });
    return blocks;
}

double serviceRowHeight(const GoodsDeailVendorModelList &vendors, bool allCoungh, double W)
{
    if (vendors.isEmpty())
        return 40;
    double height = 0;
    // Width W - 80 and the 20 points per block repeat the layout of GoodsDetailServiceCell, so
    // change both together or texts overlap or get cut. Blocks 16 and 32 high give 36 + 52 = 88.
    for (const auto &block : serviceBlocks(vendors, allCoungh))
        height += textHeight(block.second, 13, W - 80) + 20;
    return height;
}

double rowHeight(const GoodsDetailShowModel &row, double W)
{
    if (row.Type == u"Name") {
        // QVariant::value() gives a default value when the stored type differs. A name row holding
        // something else thus yields a null model and falls back to 60.
        const auto model = row.obj.value<std::shared_ptr<GoodsDetailModel>>();
        return model ? nameRowHeight(*model, W) : 60;
    }
    if (row.Type == u"FenQi" || row.Type == u"YHJ" || row.Type == u"Freight")
        return 40;
    if (row.Type == u"Promotion")
        return 30.0 * row.obj.value<GoodsDetailPromotionModelList>().size() + 10;
    if (row.Type == u"Size")
        return 60;
    if (row.Type == u"Service")
        return serviceRowHeight(row.obj.value<GoodsDeailVendorModelList>(), row.IsAllCoungh == 1, W);
    if (row.Type == u"ServiceIMG")
        return W / 8.3;
    // A Type unknown here gets no height, so a new row kind added in rows() stays invisible until
    // it has a branch above.
    return 0;
}

double namePricePointSize(const QString &priceText)
{
    constexpr double kRoom = 29;
    double size = 21;
    // Steps down one point at a time and stops at 12 even if the line is still too tall. If 21
    // points measured 31 high and 20 points 29, the result would be 20.
    while (size > 12 && textHeight(priceText, size, 1000) > kRoom)
        size -= 1;
    return size;
}

QList<CouponTag> couponTags(const GoodsDetailCouponModelList &coupons, double W)
{
    QList<CouponTag> tags;
    double x = 45;
    for (const auto &coupon : coupons) {
        if (!coupon)
            break;
        CouponTag tag;
        tag.text = coupon->tagText();
        const double width
            = ShareMethod::sizeWithString(tag.text, Kit::systemFont(11), 10000, 20).width();
        // Each tag is its text plus 20 of padding, followed by a gap of 20. With W = 375 the limit
        // is 255: texts 50 wide give tags at 45 and 135, and a third at 225 would end at 295. The
        // first tag that doesn't fit ends the run, even if a later one is narrower.
        if (x + width + 20 > W - 120)
            break;
        tag.frame = QRectF(x, 10, width + 20, 20);
        tag.claimed = coupon->isClaimed();
        tags.append(tag);
        x += width + 20 + 20;
    }
    return tags;
}

std::optional<Countdown> countdown(const QString &endText, qint64 nowMs)
{
    const auto ms = ShareMethod::millisecondsFromServerDate(endText);
    // An unreadable end gives no countdown at all, which callers can tell apart from the all-zero
    // countdown of a window that has ended.
    if (!ms)
        return std::nullopt;
    const qint64 end = *ms / 1000;
    // Integer division rounds toward zero, so times before 1970 are rounded down by hand: -1 ms
    // becomes second -1, not 0.
    const qint64 now = nowMs >= 0 ? nowMs / 1000 : -((-nowMs + 999) / 1000);
    qint64 left = end - now;
    Countdown c;
    if (left <= 0)
        return c; // the window is over: all zero
    // Beijing time keeps no summer time, so the calendar difference is the plain one.
    c.days = left / 86400;
    // Each step works on what the larger unit left over. 93784 seconds are 1 day with 7384 left,
    // then 2 hours, 3 minutes and 4 seconds.
    left %= 86400;
    c.hours = int(left / 3600);
    c.minutes = int(left % 3600 / 60);
    c.seconds = int(left % 60);
    return c;
}

QString countdownText(qint64 value)
{
    if (value < 0)
        value = 0;
    return value > 9 ? QString::number(value) : QStringLiteral("0%1").arg(value);
}

float flashShare(const GoodsDetailModel &model)
{
    const float sold = float(ReplyValue::doubleValue(model.b_number));
    const float offered = float(ReplyValue::doubleValue(model.p_number));
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts;
    // NaN would pass a plain "offered <= 0" test.
    if (!(offered > 0) || !std::isfinite(sold))
        return 0;
    const float share = sold / offered;
    // The share has no upper cap: 150 sold of 100 offered gives 1.5, which flashShareText() shows
    // as 150%.
    return std::isfinite(share) && share > 0 ? share : 0;
}

QString flashShareText(float share)
{
    return QStringLiteral("%1%已被抢啦").arg(QString::number(double(share) * 100, 'f', 0));
}

QList<BarButton> bottomButtons(bool addCart, double W, double H)
{
    // The bar is counted in fifths and the buttons start after the first two. With W = 375 the
    // pair sits at 150 and 262.5, each 112.5 wide; a lone buy button takes the whole 225.
    const double F = W / 5;
    if (addCart) {
        return { { 1602, QRectF(2 * F, H - 50, 1.5 * F, 50), QStringLiteral("加入购物车") },
                 { 1603, QRectF(3.5 * F, H - 50, 1.5 * F, 50), QStringLiteral("立即购买") } };
    }
    return { { 1603, QRectF(2 * F, H - 50, W - 2 * F, 50), QStringLiteral("立即购买") } };
}

qint64 goodID(const PMInfo &info)
{
    // The id in goods_bid counts when onseller is filled in, is not zero and is not the word
    // "false"; failing one of these, good_id is used.
    if (!ShareMethod::isEmpty(info.onseller) && ReplyValue::intValue(info.onseller) != 0
        && ReplyValue::text(info.onseller) != u"false")
        return ReplyValue::longValue(info.goods_bid);
    return info.good_id;
}

QString shareLink(const QString &address, qint64 goodId)
{
    const int marker = address.indexOf(QStringLiteral("{pid}"));
    // Whatever follows the marker is dropped with it: "p/{pid}/x" and id 42 give "p/42".
    return (marker < 0 ? address : address.left(marker)) + QString::number(goodId);
}

QString shareTitle(const PMInfo &info, const QString &shopName, const QString &editionName)
{
    return ShareMethod::isEmpty(info.goods_bid) ? editionName : shopName;
}

std::optional<QString> sharePrize(const QVariant &data, bool specialPrice)
{
    const auto price = Money::fromVariant(data);
    if (!price)
        return std::nullopt;
    return (specialPrice ? QStringLiteral("特价：￥%1") : QStringLiteral("￥：%1")).arg(price->toString());
}

double indicatorOffset(double offsetX, double width, double W)
{
    if (width <= 0)
        return W / 3;
    // Rounds to the nearest page, a stop exactly halfway counting as the next one. With both
    // widths 360, offset 400 is page 1 and the strip moves from 120 to 60. The check above keeps a
    // zero width out of the division.
    const int page = int(std::floor((offsetX - width / 2) / width)) + 1;
    return W / 3 - page * W / 6;
}

QString webDetailPath(bool firstEdition)
{
    return firstEdition ? QStringLiteral("/m/json/product_demo.json")
                        : QStringLiteral("/json/product_demo.json");
}

QString serviceNotesName()
{
    switch (Kit::Bundle::edition()) {
    case Kit::Bundle::Edition::Tovima:
    case Kit::Bundle::Edition::Lunebra:
        return QStringLiteral("TVMserviceintro");
    case Kit::Bundle::Edition::Q7R2:
        return QStringLiteral("Q7R2serviceintro");
    case Kit::Bundle::Edition::Velhar:
        return QStringLiteral("VelHarserviceintro");
    case Kit::Bundle::Edition::None:
        break;
    }
    return QString();
}

std::optional<WebDetail> parseWebDetail(const QByteArray &bytes)
{
    const QVariant parsed = GoodsDetailModel::toArrayOrNSDictionary(bytes);
    // Each level is checked for being an object before it is read, so a reply that is an array, or
    // whose product is empty, gives nothing instead of a blank detail.
    if (parsed.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant product = parsed.toMap().value(QStringLiteral("product"));
    if (product.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(product))
        return std::nullopt;
    const QVariantMap map = product.toMap();
    WebDetail detail;
    detail.pIntro = ReplyValue::text(map.value(QStringLiteral("pIntro")));
    const QVariant images = map.value(QStringLiteral("introImage"));
    if (images.typeId() == QMetaType::QVariantList) {
        for (const QVariant &image : images.toList()) {
            // Entries that are not strings or are blank are skipped, so they leave no broken
            // picture in the page.
            if (image.typeId() == QMetaType::QString && !image.toString().trimmed().isEmpty())
                detail.introImage.append(image.toString());
        }
    }
    return detail;
}

QString fillTemplate(const QString &html, const WebDetail &detail, const QString &serviceNotes)
{
    QString pictures;
    for (const QString &address : detail.introImage) {
        // Addresses go into an attribute: escaped, so that none can close it.
        pictures += QStringLiteral("<img src=\"%1\" alt=>\n").arg(address.toHtmlEscaped());
    }
    QString out = html;
    // Each marker is replaced wherever it occurs, and a template lacking one simply goes without
    // that part. The marker strings must match the template letter for letter.
    out.replace(QStringLiteral("<SpecificationParameterModulesInsetID>"), detail.pIntro);
    out.replace(QStringLiteral("<GoodsDetailModulesInsetID>"), pictures);
    out.replace(QStringLiteral("<serviceIntro>"), serviceNotes);
    return out;
}

} // namespace GoodsDetailRules
