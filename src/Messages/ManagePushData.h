#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

// The keeper of received push payloads: one list per message kind in the user defaults (the
// keys of the log-out's push lists, kind 0 to 4 for message types 1 to 5), with the flag list
// "flagarr" (1 once a kind's list was saved) and the count list "noticnumearr" of the older
// message centre.
class ManagePushData : public QObject
{
    Q_OBJECT

public:
    static ManagePushData &SharePushDataManage();

    // The kind's user-defaults key; kind 4 and any number above it: the account list.
    QString getStringFromType(uint kind) const;
    // The kind of a key: 0 to 3 for the first four, 4 for any other text.
    uint getIntegerValueFromSstring(const QString &key) const;
    // The kind of a message type written as text: types 1 to 4 give 0 to 3, anything else 4.
    uint getTypeFromString(const QString &text) const;
    // The kind's kept payloads; empty when none are kept.
    QVariantList GetpushDataWith(uint kind) const;
    // Replaces the kind's payloads, sets its flag, writes their number as the first count, then
    // posts "forshowPushNotice" ({"tag": kind}) and "showPushNoticebtn".
    void SavaPushData(const QVariantList &payloads, uint kind);
    // Posts "showPushNoticebtn" with the keeper as object.
    void setMessageNoticeShow();

    // Declared lists of the five kinds; the kept data lives in the user defaults.
    QVariantList maketCenterArr, platformMassageArr, newproductArr, orederInformArr,
        accountInformArr;

private:
    ManagePushData() = default;
};
