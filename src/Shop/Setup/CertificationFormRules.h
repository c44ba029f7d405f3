#pragma once

#include "Shop/Setup/Models/ShopRenZhenModel.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

class ShopInfoModel;

// The rows, opening parameters and button looks of the merchant and promoter certification
// pages, by shop kind and review state (0 uploaded, 1 under review, 2 certified, 3 rejected).
class CertificationFormRules
{
public:
    // A record's state as a whole number: a missing, null or unreadable status counts as 0.
    static int statusOf(const QVariant &status);
    // Whether a record's kind is the offline store (online_offline 2); anything else is online.
    static bool isOffline(const QVariant &onlineOffline);

    // The merchant's first-time form: empty rows (section 0 with 4 rows for an offline store, 6
    // for an online shop; the three photos; the three contact rows) and the fixed parameters.
    static ShopRenZhenRows merchantRows(bool online);
    static QVariantMap merchantParams(const QString &sellerId, const QString &shopId, bool online);

    // The merchant's view page: rows filled from the record by state, and the parameters sent
    // as they stand (21 keys for a rejected record, else the 4 fixed ones).
    static ShopRenZhenRows merchantRecordRows(const ShopInfoModel &record, bool online);
    static QVariantMap merchantRecordParams(const ShopInfoModel &record, const QString &sellerId, bool online);

    // The promoter's form and its status page.
    static ShopRenZhenRows promoterRows();
    static QVariantMap promoterParams(const QString &sellerId);
    static ShopRenZhenRows promoterRecordRows(const ShopInfoModel &record);
    static QVariantMap promoterRecordParams(const ShopInfoModel &record, const QString &sellerId);

    // The submit button of a page showing a record: its title and whether it (and the code
    // button) take taps.
    struct SubmitLook
    {
        QString title;
        bool active = true;
    };
    static SubmitLook merchantSubmitLook(int status);
    static SubmitLook promoterSubmitLook(int status);

    // The "CONTENT" of a rejection text (line breaks removed first); nothing when the text does
    // not read as an object with that key.
    static std::optional<QString> rejectReason(const QString &rejectContent);

    // The photo page's picture and choose button.
    enum class OpeningPicture { Stored, Sample, OnRecord };
    static OpeningPicture openingPicture(bool hasStoredPhoto, bool canXiuGai);
    static bool canChoosePhoto(bool canXiuGai, const std::shared_ptr<ShopInfoModel> &record);
};
