#pragma once

#include "Plaza/ShopFront/Models/PGSectionModel.h"

#include <QVariantMap>

// The rules of a shop's front page that need no window: rows from the floors reply, row
// heights and cells, the go-to-top button, the hot-goods grid's height and the carousel's steps.
// W is the screen width and H the screen height in points.
namespace ShopFrontRules {

// Whether all five floors ("F1", "F2", "F3TITLE", "F3", "F4") are empty: the shop is still
// being set up.
bool allFloorsEmpty(const QVariantMap &reply);

struct Floors
{
    PGSectionModelList rows;
    // The header record when "F1" is an object (none otherwise: no header row).
    std::shared_ptr<ShopMessageModel> header;
};
// The rows in display order: header, carousel, every title, every section, every picture block.
Floors rowsFromReply(const QVariantMap &reply);

// "F4A" to "F4D" by which of "title_img" and "bottom_img" equal the empty text (an absent one
// counts as a picture).
QString pictureBlockType(const QVariantMap &item);

double rowHeight(const QString &type, double W);
// The reuse identifier of a row type; empty for types drawn as a blank row.
QString reuseIdentifier(const QString &type);

// The go-to-top button: the tracked offset follows the content offset `y` only in steps
// smaller than W / 1.79; the button hides while the tracked offset is above one screen height.
double trackedOffset(double y, double tracked, double W);
bool goTopHidden(double tracked, double H);

// The hot-goods grid: rows of two goods, each (W/2 − 10)·1.25 + 40 high, under its W/7.6 banner.
int gridRows(qsizetype goodsCount);
double gridHeight(qsizetype goodsCount, double W);

// The banner carousel of n items: the page after `current` (back to 0 after the last), and
// whether stepping to `page` is animated (the jump back to the first is not).
int nextCarouselPage(int current, int n);
bool carouselStepAnimates(int page);

} // namespace ShopFrontRules
