#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// A pay channel the server offers for an order: 7 Alipay, 9 WeChat Pay, 16 bank card, 17 and 24
// installment partners, 20 Alipay transfer. Every field may be missing.
class PayTypeModel
{
    Q_GADGET
    Q_PROPERTY(QVariant payment_id MEMBER payment_id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(QVariant isRecommend MEMBER isRecommend)
    Q_PROPERTY(QVariant sort MEMBER sort)

public:
    QVariant payment_id;
    QString name;
    QString imgurl;
    QVariant isRecommend;
    QVariant sort;
};

using PayTypeModelList = QList<std::shared_ptr<PayTypeModel>>;
