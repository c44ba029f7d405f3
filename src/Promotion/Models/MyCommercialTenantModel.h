#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

// One down-line merchant of the logged-in seller, filled key by key from a list or search entry:
// numbers take the entry's integer value (0 when missing, null or unreadable), texts come as
// given. A null remark is kept apart from an empty one (`hasRemarksName`, `hasRemarksNote`).
class MyCommercialTenantModel
{
public:
    // An entry of "seller_get_1downsellers": the remark, state and shop type come with it.
    static std::shared_ptr<MyCommercialTenantModel> fromListEntry(const QVariantMap &entry);
    // An entry of "search_down_machs": points and prestige instead.
    static std::shared_ptr<MyCommercialTenantModel> fromSearchEntry(const QVariantMap &entry);

    // The integer value of a reply value, within 32 bits; 0 for what reads as no number.
    static int intValue(const QVariant &value);
    static qint64 longValue(const QVariant &value);
    // A reply value as text: numbers without a fraction as whole numbers, null as the null text.
    static QString textValue(const QVariant &value);

    QString logoUrl;
    QString seller_name;
    QString shopName;
    int level = 0;
    QString mobileStr;
    QString seller_id;
    qint64 rank = 0;
    QString reg_time;
    int score = 0;
    int prestige = 0;
    int isPass = 0;
    int state = 0;
    QString remarks_name;
    bool hasRemarksName = false;
    QString remarks_note;
    bool hasRemarksNote = false;
    int online_offline = 0;

private:
    void fillCommon(const QVariantMap &entry);
};

using MyCommercialTenantModelList = QList<std::shared_ptr<MyCommercialTenantModel>>;
