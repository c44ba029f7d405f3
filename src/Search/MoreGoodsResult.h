#pragma once

#include "Search/ResultListPage.h"

namespace Kit {
class Button;
}

// The goods of one shop or brand, all of them (brand mode) or those matching a keyword, ten a
// page. A row and its cart open the goods page; the search icon opens the brand search.
class MoreGoodsResult : public ResultListPage
{
    Q_OBJECT

public:
    MoreGoodsResult(const QRectF &frame, const QVariant &parentID, bool isFromBrand, const QString &Title,
                    const QString &KeyWord);

    void sureOKClicked(const ResultListRules::Ticket &ticket) override;
    void Seach();

    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QString Title;
    QVariant parent_id;
    bool isFromBrand = true;
    QString KeyWord;
    Kit::Button *SearchBtn = nullptr;

protected:
    void openRow(const std::shared_ptr<PMInfo> &goods) override;
    void openCart(const std::shared_ptr<PMInfo> &goods) override;
};
