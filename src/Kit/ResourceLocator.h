#pragma once

#include <QString>

namespace Kit {

// Where the bundle's resources are: $MALL_RESOURCES, else Resources/ of the source tree.
class ResourceLocator
{
public:
    static QString path(const QString &relative);
    // The image folder of the current edition (Resources/<Edition>), or empty.
    static QString editionImagesPath();
    // The edition folder name of a bundle identifier ("Tovima", "Lunebra", "Q7R2", "Velhar").
    static QString editionFolder(const QString &bundleIdentifier);
    static QString bundleIdentifier();
    static void setBundleIdentifier(const QString &identifier);
};

} // namespace Kit
