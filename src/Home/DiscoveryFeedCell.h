#pragma once

#include "Kit/TableViewCell.h"

class DiscoveryItem;
namespace Kit {
class Control;
class ImageView;
class Label;
}

// One row of the discovery feed, built for its entry: the picture and, for an article, its
// text, date, like button with count and share button. The buttons carry the row number as
// their tag; the page gives them their actions.
class DiscoveryFeedCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    DiscoveryFeedCell(const DiscoveryItem &item, int row, double width);

    // Shows the entry's like state: the red icon and count once liked, and no second like.
    void showLike(int isLike, const QString &count);

    static constexpr int PictureTag = 20001;
    static constexpr int DescTag = 20002;
    static constexpr int DateTag = 20003;
    static constexpr int CountTag = 10010;

    Kit::ImageView *picture = nullptr;
    // Articles only.
    Kit::Control *likeControl = nullptr;
    Kit::Control *shareControl = nullptr;
    Kit::ImageView *likeIcon = nullptr;
    Kit::Label *countLabel = nullptr;
};
