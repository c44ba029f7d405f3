#pragma once

#include "Common/Models/ZJInfo.h"

#include <QVariant>
#include <memory>

class ShopInfoModel;

// The personal centre's row model by seller type: for an ordinary seller a list of sections,
// for the other kinds one flat list shown as three sections (the first row, the middle rows,
// the last row). Each row is a ZJInfo (icon, title, detail) and runs the page's handler named
// after its title.
class MineRowModel
{
public:
    // canTotalAmount fills the "%@可提现" detail of the withdrawal rows; the certification
    // record gives the merchant's "商户认证" detail. A kind without rows gives an empty model.
    static MineRowModel build(int sellerType, const QVariant &canTotalAmount,
                              const std::shared_ptr<ShopInfoModel> &certification);

    int sellerType = 0;
    // Ordinary seller: its sections. Other kinds: one list holding all rows.
    QList<ZJInfoList> sections;

    bool isEmpty() const;
    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    // The row shown at a place; none outside the model.
    std::shared_ptr<ZJInfo> rowAt(int section, int row) const;
    // "MineView", "MineView2" or "MineView1".
    QString reuseIdentifier(int section) const;

    // The page handler a row title runs ("Deposit" for "提现", ...); empty for none.
    static QString handlerFor(const QString &title);
};
