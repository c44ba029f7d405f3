#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The merchant details table of the business information page, free of widgets.
namespace BusinessInformationRules {

// The shop's details as the page shows them.
struct Details
{
    bool arrived = false;
    // The ten values: platform, web address, shop, company, registration day, legal person,
    // contact, phone, e-mail, contact address; a null value is a value not filled in.
    QVariantList values;
    int online_offline = 0;
    QString phoneNum;
    QString licenseUrl;
    QString card_photo;
    QString card_photo_back;
    QString AddressTitleStr;
    QString AddressStr;
};

// Reads a details reply ("Data" an object); `registrationDay` is the day shown for row 4.
// Anything else leaves `arrived` false.
Details readDetails(const QVariant &reply, const QString &registrationDay);
// The refusal's "Message" of a reply whose "Code" is not "0000"; empty otherwise.
QString refusalMessage(const QVariant &reply);

// The address line and title of a "shops_address" JSON text: "%@ %@ %@ %@ %@" of province, city,
// district, street and address (missing or null ones empty), and "titile". Nothing for a text that
// is no JSON object.
bool addressOf(const QVariant &shopsAddress, QString *title, QString *address);

QStringList rowTitles(bool online);
// Rows of the table: the titles and the address row; eight before the details arrive.
int rowCount(const Details &details);
bool isOnline(const Details &details);
// The index of the value shown on title row `row`.
int valueIndex(int row, bool online);
// The value text of a title row: the value or "未填写".
QString valueText(const Details &details, int row);

enum class RowLink { None, License, Card, Phone };
RowLink linkFor(int row, bool online);

// The address box's height: 70 online, 60 otherwise.
double addressBoxHeight(bool online);

} // namespace BusinessInformationRules
