/*
 * Keeps the photo texts in one hash shared by the whole process, so a photo stored by one page can
 * be read by another until removeAll.
 */
#include "Shop/Setup/CertificationPhotoStore.h"

QHash<QString, QString> &CertificationPhotoStore::photos()
{
    static QHash<QString, QString> store;
    return store;
}

// Type 0 gives ShopIDCard1.
QString CertificationPhotoStore::keyForType(int type)
{
    return QStringLiteral("ShopIDCard%1").arg(type + 1);
}

QString CertificationPhotoStore::photo(const QString &key)
{
    return photos().value(key);
}

void CertificationPhotoStore::setPhoto(const QString &key, const QString &base64)
{
    photos().insert(key, base64);
}

void CertificationPhotoStore::removeAll()
{
    photos().clear();
}
