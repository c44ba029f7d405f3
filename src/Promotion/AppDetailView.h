#pragma once

#include "Common/ShareView.h"
#include "Promotion/Models/BountyInfo.h"

#include <memory>

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextView;
} // namespace Kit

// An app-promotion task's app: icon, name and version, four feature buttons, up to four
// screenshots and the description.
class AppDetailView : public ::ShareView
{
    Q_OBJECT

public:
    AppDetailView(const QRectF &frame, std::shared_ptr<BountyInfo> info);

    // The feature buttons have no behaviour yet: the tag is read and nothing more.
    void BtnClicked(Kit::Button *button);

    std::shared_ptr<BountyInfo> bountyInfo;
    QStringList dataArray; // the feature buttons' images
    Kit::ImageView *iconView = nullptr;
    Kit::Label *nameLabel = nullptr;
    Kit::Label *versionLabel = nullptr;
    Kit::ScrollView *screenshotsView = nullptr;
    QList<Kit::ImageView *> screenshots;
    Kit::TextView *introView = nullptr;
    int lastFeatureTag = 0;

private:
    void build();
};
