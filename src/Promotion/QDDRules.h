#pragma once

#include "Promotion/Models/QddShowModel.h"
#include "Promotion/Models/ShareQddModel.h"

#include <QList>
#include <QVariant>

// The invitation page's reading of its reply and its share decision, free of widgets.
namespace QDDRules {

// Share records and their rows at the same positions. An element of "shareInfos" without both
// "shareInfo" and "showInfo" objects is left out whole, so the two lists stay aligned; anything
// but a list gives none.
struct Offers
{
    QList<std::shared_ptr<ShareQddModel>> shares;
    QList<std::shared_ptr<QddShowModel>> rows;
};
Offers offersFrom(const QVariant &shareInfos);

// The link as the share panel gets it: every "#" made "&".
QString shareLink(const QString &url);

enum class ShareStep { Nothing, ShareAtOnce, Choose };
ShareStep stepFor(qsizetype records);

// The poster's height at the screen's width; 0 for an image without size.
double posterHeight(double screenWidth, const QSizeF &imageSize);

} // namespace QDDRules
