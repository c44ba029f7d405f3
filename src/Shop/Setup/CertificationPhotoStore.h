#pragma once

#include <QHash>
#include <QString>

// The identity-card and licence photos confirmed during one visit of a certification form
// ("ShopIDCard1" front, "ShopIDCard2" back, "ShopIDCard3" licence), as Base64 JPEG text. They
// live in memory only: identity documents never reach the preferences file.
class CertificationPhotoStore
{
public:
    static QString keyForType(int type);
    static QString photo(const QString &key);
    static void setPhoto(const QString &key, const QString &base64);
    // Every certification page calls this when it opens.
    static void removeAll();

private:
    static QHash<QString, QString> &photos();
};
