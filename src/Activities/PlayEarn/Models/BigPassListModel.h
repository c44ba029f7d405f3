#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// One stage of a level challenge. Values are kept as the reply gives them; `imgurl` and
// `IsShow` belong to the list page.
class BigPassListModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QVariant mast_id MEMBER mast_id)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QString createtime MEMBER createtime)
    Q_PROPERTY(QString updatetime MEMBER updatetime)
    Q_PROPERTY(QVariant no MEMBER no)
    Q_PROPERTY(QVariant finishedcount MEMBER finishedcount)
    Q_PROPERTY(QVariant totalcount MEMBER totalcount)
    Q_PROPERTY(QVariant todaycount MEMBER todaycount)
    Q_PROPERTY(QVariant type_id MEMBER type_id)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QVariant EntityState MEMBER EntityState)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(QString detal_name MEMBER detal_name)
    Q_PROPERTY(QString detal_request MEMBER detal_request)
    Q_PROPERTY(QVariant is_take MEMBER is_take)
    Q_PROPERTY(bool IsShow MEMBER IsShow)

public:
    QVariant Id;
    QVariant mast_id;
    QVariant state;
    QString createtime;
    QString updatetime;
    QVariant no;
    QVariant finishedcount;
    QVariant totalcount;
    QVariant todaycount;
    QVariant type_id;
    QVariant amount;
    QVariant EntityState;
    QString imgurl;
    QString detal_name;
    QString detal_request;
    QVariant is_take;
    bool IsShow = false;

    // A stage from its reply object: every key of the same name, values as given; "is_take"
    // only with `withTake` (the list's preview stages leave it empty).
    static std::shared_ptr<BigPassListModel> fromMap(const QVariantMap &map, bool withTake);
};

using BigPassListModelList = QList<std::shared_ptr<BigPassListModel>>;
