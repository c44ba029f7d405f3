#pragma once

#include "Home/Models/FirstPageAdsModel.h"
#include "Plaza/Models/PlayGroundModel.h"

#include <QRectF>
#include <QVariant>

// The rules of the native plaza page that need no window: its shop sections from the reply,
// row heights and the picture buttons of each row kind, where a shop-type item leads, and the
// hot-goods grid's height. W is the screen width in points.
namespace PlazaPageRules {

// The shop sections of a "DATA" value, in reply order. A value that is no list gives none;
// shops that are no object are skipped; rows that are no object, or whose "Data" is no list
// or holds no item, are dropped (a shop keeps its header without rows).
PlayGroundModelList sectionsFromData(const QVariant &data);

// "A" W/2.67, "C" W/3, "D" W·0.25/0.75; any other type 0.
double rowHeight(const QString &type, double W);
// The cell of a row type: "TypeA", "TypeC" or "TypeD"; other types get an unfilled "TypeA".
QString reuseIdentifier(const QString &type);
// The picture buttons of a cell kind ("TypeA", "TypeC", "TypeD"), left to right.
QList<QRectF> buttonFrames(const QString &identifier, double W);
// The one-point dividers between the buttons.
QList<QRectF> dividerFrames(const QString &identifier, double W);

// The section header: W/9.86 high; its logo, name and arrow s = W/9.86 − 10 square.
double headerHeight(double W);

// The item a button of tag `tag` hands on: the last item of the row whose `Id` equals the tag,
// or a new empty item.
std::shared_ptr<FirstPageAdsModel> itemForTag(const FirstPageAdsModelList &items, int tag);

// The shop a shop-type item leads to: the `vid` of the last section holding an item with the
// same `Id`, 0 when none does (or the item has no whole `Id`).
QVariant shopForItem(const PlayGroundModelList &sections, const FirstPageAdsModel &item);

// The hot-goods grid with n goods: rows of two, each (W·0.5 − 10)·1.25 + 30 high, under its
// W/7.6 title and insets.
double gridHeight(qsizetype goodsCount, double W);

} // namespace PlazaPageRules
