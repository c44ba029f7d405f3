#pragma once

#include "GoodsDetail/Models/GoodsDeailVendorModel.h"
#include "GoodsDetail/Models/GoodsDetailCouponModel.h"
#include "GoodsDetail/Models/GoodsDetailPromotionModel.h"
#include "GoodsDetail/Models/GoodsDetailStageModel.h"

#include "Common/Money.h"

#include <optional>

class GoodsDetailProductsModel;

// One goods as the goods page shows it: name, prices, the special-price and flash-sale windows,
// pictures, installment remark, service banner, vendor, coupons and promotions. Made from the
// "product" of the goods reply and then changed in place by the page (a spec choice, a claimed
// coupon).
class GoodsDetailModel
{
    Q_GADGET
    Q_PROPERTY(QVariant pid MEMBER pid)
    Q_PROPERTY(QString pName MEMBER pName)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString pLabel MEMBER pLabel)
    Q_PROPERTY(QVariant minPrice MEMBER minPrice)
    Q_PROPERTY(QVariant price MEMBER price)
    Q_PROPERTY(QVariant market_price MEMBER market_price)
    Q_PROPERTY(QString pIntro MEMBER pIntro)
    Q_PROPERTY(QString policy MEMBER policy)
    Q_PROPERTY(QVariant zis_special_price MEMBER zis_special_price)
    Q_PROPERTY(QStringList pImage MEMBER pImage)
    Q_PROPERTY(QStringList introImage MEMBER introImage)
    Q_PROPERTY(QString special_begin MEMBER special_begin)
    Q_PROPERTY(QString special_end MEMBER special_end)
    Q_PROPERTY(QVariant p_number MEMBER p_number)
    Q_PROPERTY(QVariant b_number MEMBER b_number)
    Q_PROPERTY(QVariant isjf MEMBER isjf)
    Q_PROPERTY(QVariant isxg MEMBER isxg)
    Q_PROPERTY(QString stage MEMBER stage)
    Q_PROPERTY(QVariant isqg MEMBER isqg)
    Q_PROPERTY(QString b_begin MEMBER b_begin)
    Q_PROPERTY(QString b_end MEMBER b_end)
    Q_PROPERTY(QString stage_remark MEMBER stage_remark)
    Q_PROPERTY(QString service_img MEMBER service_img)
    Q_PROPERTY(QVariant minPrice_product MEMBER minPrice_product)
    Q_PROPERTY(GoodsDeailVendorModelList vendor MEMBER vendor)
    Q_PROPERTY(GoodsDetailCouponModelList coupon MEMBER coupon)
    Q_PROPERTY(GoodsDetailPromotionModelList promotion MEMBER promotion)

public:
    QVariant pid;
    QString pName;
    QString caption;
    QString pLabel;
    QVariant minPrice;
    QVariant price;
    QVariant market_price;
    QString pIntro;
    QString policy;
    QVariant zis_special_price;
    QStringList pImage;
    QStringList introImage;
    QString special_begin;
    QString special_end;
    QVariant p_number;
    QVariant b_number;
    QVariant isjf;
    QVariant isxg;
    QString stage;
    QVariant isqg;
    QString b_begin;
    QString b_end;
    QString stage_remark;
    QString service_img;
    QVariant minPrice_product;
    GoodsDeailVendorModelList vendor;
    GoodsDetailCouponModelList coupon;
    GoodsDetailPromotionModelList promotion;

    // The record of a goods reply's "Data"."product"; null when the reply holds no product
    // object.
    static std::shared_ptr<GoodsDetailModel> fromReply(const QVariant &reply);
    static std::shared_ptr<GoodsDetailModel> fromProduct(const QVariant &product);

    // The installment rule read from `stage`; never null.
    std::shared_ptr<GoodsDetailStageModel> GetStageModel() const;
    // A JSON list or object (or a bare value) from UTF-8 bytes; nothing when they are no JSON.
    static QVariant toArrayOrNSDictionary(const QByteArray &data);

    bool isFlashSale() const; // isqg is 1
    bool isSpecialPrice() const; // zis_special_price is 1
    bool isSale() const { return isFlashSale() || isSpecialPrice(); }
    // The shown price and the market price as exact amounts (0.00 when missing or unreadable).
    Money minPriceMoney() const;
    Money marketPriceMoney() const;
    // The end text of the running window: `b_end` for a flash sale, else `special_end` for a
    // special price, else empty.
    QString saleEndText() const;

    // A spec choice: promotions, price and the first vendor's six fields from the product.
    void applyProduct(const GoodsDetailProductsModel &product);
    // A claimed coupon: every coupon of that id is marked claimed.
    void claimCoupon(const QVariant &couponId);
};
