#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// A shop's postage and invoice record within an order. The order confirmation writes the typed
// invoice title and note into it; a cart checkout hands over the cart's own object, so what is
// typed stays with the cart.
class PostageModel
{
    Q_GADGET
    Q_PROPERTY(QVariant vendor_id MEMBER vendor_id)
    Q_PROPERTY(QVariant free_postage MEMBER free_postage)
    Q_PROPERTY(QString postage_desc MEMBER postage_desc)
    Q_PROPERTY(QString vendor_name MEMBER vendor_name)
    Q_PROPERTY(QString vendor_logo MEMBER vendor_logo)
    Q_PROPERTY(QVariant IsSelect MEMBER IsSelect)
    Q_PROPERTY(QVariant vendor_postage MEMBER vendor_postage)
    Q_PROPERTY(QString InvoiceTitle MEMBER InvoiceTitle)
    Q_PROPERTY(QString SellerMessage MEMBER SellerMessage)

public:
    QVariant vendor_id;
    // Goods amount from which postage is waived; 0 or missing: the shop never charges postage.
    QVariant free_postage;
    QString postage_desc;
    QString vendor_name;
    QString vendor_logo;
    QVariant IsSelect;
    QVariant vendor_postage;
    QString InvoiceTitle;
    QString SellerMessage;
};
