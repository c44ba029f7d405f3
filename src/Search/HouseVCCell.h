#pragma once

#include "Common/Models/PMInfo.h"
#include "Kit/TableViewCell.h"
#include "Search/HouseVCRules.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
class TableView;
} // namespace Kit
class HouseVCCellDelegate;
class ShareButton;

// What both goods result rows share: the picture with its corner mark, the name, the tag line,
// the market price with its strike line and the two buttons. A page fills a row with
// HouseVCRow::cellForRow, which also picks the layout and the reuse identifier.
class HouseVCRow : public Kit::TableViewCell
{
    Q_OBJECT

public:
    HouseVCRow(const QString &reuseIdentifier, bool specialGood, bool buyerLayout);

    // The row for goods i of a page: reused or built by the stored seller's layout and the goods'
    // special price, filled, and given the page as delegate when built.
    static HouseVCRow *cellForRow(Kit::TableView *tableView, HouseVCCellDelegate *delegate,
                                  const std::shared_ptr<PMInfo> &goods, int row,
                                  const HouseVCRules::PageChoices &choices);
    // Sets or resets every tag, mark, price and button of the row for the goods.
    void fill(const PMInfo &goods, int row, const HouseVCRules::PageChoices &choices,
              const HouseVCRules::Seller &seller);

    void ShareBtnClick(ShareButton *button);
    void setDelegate(HouseVCCellDelegate *delegate) { m_delegate = delegate; }
    HouseVCCellDelegate *delegate() const { return m_delegate; }

    const bool buyerLayout;
    const bool specialGood;
    Kit::ImageView *m_imageView = nullptr;
    Kit::ImageView *tjImage = nullptr;
    QString tjImageName; // the mark shown, for checks
    Kit::Label *NameLabel = nullptr;
    Kit::View *viewHoldSpace = nullptr;
    Kit::Label *SHJLabel = nullptr;
    Kit::View *lineView = nullptr;
    Kit::Label *KCLabel = nullptr; // written by some pages; never placed
    Kit::Label *SpecialTextlab = nullptr;
    Kit::Label *TJLabel = nullptr;
    Kit::Label *SpecialPriceLbl = nullptr;
    Kit::Label *CashDoughlab = nullptr;
    Kit::Label *cash_backTitle = nullptr;
    Kit::Label *cash_backLab = nullptr;
    ShareButton *SJBtn = nullptr;
    ShareButton *BuyBtn = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void fillPrices(const PMInfo &goods, const HouseVCRules::PageChoices &choices,
                            const HouseVCRules::Seller &seller) = 0;
    virtual void fillGold(const HouseVCRules::TagLine &) { }

private:
    // The name, the tag line and the buttons keep to the content's right edge, which moves in
    // when the table's selection marks come in.
    void placeByContentWidth();
    HouseVCCellDelegate *m_delegate = nullptr;
};

// The buyer layout: one price, the struck market price and the suggested markup.
class HouseVCCell : public HouseVCRow
{
    Q_OBJECT

public:
    HouseVCCell(Kit::TableViewCellStyle style, bool specialGood, const QString &reuseIdentifier);
    HouseVCCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    Kit::Label *JYJLabel = nullptr;
    Kit::Label *LRLabel = nullptr;
    Kit::Label *PJLabel = nullptr;
    Kit::Label *glodLabel = nullptr;

protected:
    void fillPrices(const PMInfo &goods, const HouseVCRules::PageChoices &choices,
                    const HouseVCRules::Seller &seller) override;
    void fillGold(const HouseVCRules::TagLine &line) override;
};

// The merchant layout: the struck market price over the member and the merchant price.
class HouseVCShopCell : public HouseVCRow
{
    Q_OBJECT

public:
    HouseVCShopCell(Kit::TableViewCellStyle style, bool specialGood, const QString &reuseIdentifier);
    HouseVCShopCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    Kit::Label *SellerPrize = nullptr;
    Kit::Label *ShopPrize = nullptr;
    Kit::Label *JYJLabel = nullptr; // written by some pages; never placed
    Kit::Label *PJLabel = nullptr; // written by some pages; never placed

protected:
    void fillPrices(const PMInfo &goods, const HouseVCRules::PageChoices &choices,
                    const HouseVCRules::Seller &seller) override;
};
