/*
 * Builds and refills the goods rows of the result tables. cellForRow picks one of two layouts from
 * the stored seller type, asks the table for a reusable row under an identifier that encodes
 * layout and special price, and builds one when none fits. New and reused rows then both pass
 * through fill, which sets picture, mark, tags and buttons from HouseVCRules and calls the virtual
 * fillGold and fillPrices for what differs between the layouts. Taps on the two buttons go through
 * ShareBtnClick to the delegate.
 */
#include "Search/HouseVCCell.h"

#include "Common/ShareButton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Search/HouseVCCellDelegate.h"

#include <QEvent>
#include <QUrl>

#include <algorithm>

namespace {

const QColor houseRowRed(255, 61, 0);
const QColor houseRowBlue(0, 147, 252);
const QColor houseRowGrey(116, 116, 116);
const QColor houseRowGold(240, 182, 10);

// The background starts out transparent so that the row's own colour shows through; tags and
// captions that need a fill set it afterwards.
Kit::Label *houseRowLabel(const QRectF &frame, QWidget *parent, const QFont &font, const QColor &color,
                          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

// A tag of the tag line: 15 high at y 0, bold 10, centred.
Kit::Label *houseRowTag(QWidget *parent, const QString &text, const QColor &textColor,
                        const QColor &background, const QColor &border = QColor())
{
    // The width starts at 0 because fill sets it from the tag line computed for the goods.
    auto *label = houseRowLabel(QRectF(0, 0, 0, 15), parent, Kit::boldSystemFont(10), textColor,
                                Qt::AlignCenter);
    label->setText(text);
    label->setBackgroundColor(background);
    // A default QColor is invalid, so a tag made without a border colour gets no border.
    if (border.isValid()) {
        label->setBorderWidth(1);
        label->setBorderColor(border);
    }
    label->setHidden(true);
    return label;
}

// Sets frame and visibility together, so that a reused row keeps neither from the goods it showed
// before.
void houseRowPlace(Kit::View *view, const QRectF &frame, bool shown)
{
    view->setFrame(frame);
    view->setHidden(!shown);
}

// Passed to tagLine as its measure, which keeps the rules free of fonts and views. The limit of
// 3000 leaves the text room to stay on one line.
double houseRowCashWidth(const QString &text)
{
    return Kit::Label::textSize(text, Kit::boldSystemFont(12), QSizeF(3000, 20)).width();
}

} // namespace

// Creates the shared views once; what depends on the goods comes later with fill. The name and the
// tag line end at W - 50, exactly where the buttons begin. The layout constructors run after this
// one and move SHJLabel to their own place.
HouseVCRow::HouseVCRow(const QString &reuseIdentifier, bool special, bool buyer)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
    , buyerLayout(buyer)
    , specialGood(special)
{
    const double W = Kit::Screen::bounds().width();
    Kit::View *content = contentView();
    m_imageView = new Kit::ImageView(QRectF(5, 15, 70, 70), content);
    // A child of the picture, so its frame counts from the picture's top left corner.
    tjImage = new Kit::ImageView(QRectF(0, 0, 40, 40), m_imageView);
    tjImage->setHidden(true);
    NameLabel = houseRowLabel(QRectF(80, 5, W - 130, 20), content, Kit::systemFont(15), Qt::black);
    viewHoldSpace = new Kit::View(QRectF(80, 25, W - 130, 20), content);
    // Clear on the white row, so that a chosen row's grey runs under the name unbroken.
    viewHoldSpace->setBackgroundColor(Qt::transparent);
    SHJLabel = houseRowLabel(QRectF(80, 45, 200, 20), content, Kit::systemFont(12), houseRowGrey);
    // A child of the market price label, so it moves and hides with it; y 10 is the middle of the
    // label's height of 20.
    lineView = new Kit::View(QRectF(0, 10, 100, 1), SHJLabel);
    lineView->setBackgroundColor(houseRowGrey);
    KCLabel = new Kit::Label(QRectF(), content);
    KCLabel->setHidden(true);

    SpecialTextlab = houseRowTag(viewHoldSpace, QString(), Qt::white, houseRowRed);
    TJLabel = houseRowTag(viewHoldSpace, QString(), houseRowRed, Qt::transparent, houseRowRed);
    // This tag, the cash dough tag and the cash-back title have fixed texts; the tags with an
    // empty text here get theirs in fill.
    SpecialPriceLbl = houseRowTag(viewHoldSpace, QStringLiteral("限"), Qt::black, Qt::transparent, Qt::black);
    CashDoughlab = houseRowTag(viewHoldSpace, QStringLiteral("私"), Qt::white, houseRowRed);
    cash_backTitle = houseRowTag(viewHoldSpace, QStringLiteral("返现"), Qt::white, houseRowRed);
    cash_backLab = houseRowTag(viewHoldSpace, QString(), houseRowRed, Qt::transparent, houseRowRed);

    SJBtn = new ShareButton(QRectF(W - 50, 15, 30, 22), content);
    SJBtn->setTag(10004);
    SJBtn->setBackgroundImage(QStringLiteral("ico-on sale"));
    SJBtn->setBackgroundImage(QStringLiteral("ico-off sale"), Kit::ControlState::Selected);
    BuyBtn = new ShareButton(QRectF(W - 50, 60, 30, 22), content);
    BuyBtn->setTag(10005);
    BuyBtn->setBackgroundImage(QStringLiteral("ico-cart"));
    for (ShareButton *button : { SJBtn, BuyBtn }) {
        button->setBackgroundColor(Qt::transparent);
        // One handler serves both buttons, so the button itself is passed on for the delegate to
        // read its tag and row.
        button->addTarget(this, [this, button] { ShareBtnClick(button); });
    }
    // The frames above come from the screen width; watching the content view lets them follow its
    // real width later.
    content->installEventFilter(this);
}

// Only reacts to the resize and leaves the result to the base class, so the content view still
// gets the event.
bool HouseVCRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize)
        placeByContentWidth();
    return Kit::TableViewCell::eventFilter(watched, event);
}

// Repeats the constructor's offsets with the content's own width: at 335 the name runs from 80 to
// 285 and the buttons start at 285. A change to an offset has to be made in both places.
void HouseVCRow::placeByContentWidth()
{
    const double w = contentView()->bounds().width();
    // A content narrower than 130 would otherwise give a negative width.
    NameLabel->setFrame(QRectF(80, 5, std::max(0.0, w - 130), 20));
    viewHoldSpace->setFrame(QRectF(80, 25, std::max(0.0, w - 130), 20));
    SJBtn->setFrame(QRectF(w - 50, 15, 30, 22));
    BuyBtn->setFrame(QRectF(w - 50, 60, 30, 22));
}

// Without a delegate the tap is dropped. The pointer is plain and not owned, so the delegate has
// to outlive the row or be reset.
void HouseVCRow::ShareBtnClick(ShareButton *button)
{
    if (m_delegate)
        m_delegate->btnClick(button);
}

HouseVCRow *HouseVCRow::cellForRow(Kit::TableView *tableView, HouseVCCellDelegate *delegate,
                                   const std::shared_ptr<PMInfo> &goods, int row,
                                   const HouseVCRules::PageChoices &choices)
{
    // Null goods are shown as an empty PMInfo, so nothing further down has to test for null.
    static const PMInfo noGoods;
    const PMInfo &g = goods ? *goods : noGoods;
    const HouseVCRules::Seller seller = HouseVCRules::Seller::stored();
    const bool merchant = seller.merchantLayout();
    const QString identifier = HouseVCRules::reuseIdentifier(g, merchant);
    // The cast gives null both when the table has no row to reuse and when the row is of another
    // class; either way a new one is built.
    auto *cell = qobject_cast<HouseVCRow *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        const bool special = g.ISSpecialPrice();
        if (merchant)
            cell = special ? new HouseVCShopCell(Kit::TableViewCellStyle::Default, true, identifier)
                           : new HouseVCShopCell(Kit::TableViewCellStyle::Default, identifier);
        else
            cell = special ? new HouseVCCell(Kit::TableViewCellStyle::Default, true, identifier)
                           : new HouseVCCell(Kit::TableViewCellStyle::Default, identifier);
        // Set only on building, so a reused row keeps the delegate it got first. All rows of one
        // table therefore need the same delegate.
        cell->setDelegate(delegate);
    }
    cell->fill(g, row, choices, seller);
    return cell;
}

// The row may have shown other goods before, so each state is written whether it is on or off.
// fillPrices comes last because the buyer layout overwrites the market text and the strike line
// set here.
void HouseVCRow::fill(const PMInfo &goods, int row, const HouseVCRules::PageChoices &choices,
                      const HouseVCRules::Seller &seller)
{
    SJBtn->m_tag = row;
    BuyBtn->m_tag = row;
    // The placeholder rule asks for the merchant layout, which is the opposite of buyerLayout.
    m_imageView->setImageWithURL(QUrl(goods.img_url), HouseVCRules::picturePlaceholder(choices, !buyerLayout));
    NameLabel->setText(goods.good_name);
    SHJLabel->setText(HouseVCRules::marketText(goods.market_price));
    // Shown again for each goods, since the buyer layout's fillPrices hides it when the prices are
    // masked.
    lineView->setHidden(false);

    const HouseVCRules::Mark mark = HouseVCRules::mark(goods);
    tjImageName = mark.image;
    tjImage->setHidden(!mark.shown);
    if (mark.shown)
        tjImage->setImageNamed(mark.image);

    const HouseVCRules::TagLine line = HouseVCRules::tagLine(goods, buyerLayout, houseRowCashWidth);
    SpecialTextlab->setText(line.specialText);
    // The colour is invalid when the goods are neither special nor on promotion. The old colour
    // then stays on the two labels, which are hidden below.
    if (line.tagColor.isValid()) {
        SpecialTextlab->setBackgroundColor(line.tagColor);
        TJLabel->setTextColor(line.tagColor);
        TJLabel->setBorderColor(line.tagColor);
    }
    TJLabel->setText(line.closingText);
    cash_backLab->setText(line.cashBackText);
    houseRowPlace(SpecialTextlab, line.special, line.specialShown);
    houseRowPlace(TJLabel, line.closing, line.closingShown);
    houseRowPlace(SpecialPriceLbl, line.limit, line.limitShown);
    houseRowPlace(CashDoughlab, line.cashDough, line.cashDoughShown);
    houseRowPlace(cash_backTitle, line.cashBackTitle, line.cashBackShown);
    houseRowPlace(cash_backLab, line.cashBack, line.cashBackShown);
    fillGold(line);

    // Goods already on sale select the button, which brings up its "ico-off sale" image. m_touch
    // holds the opposite value, so the two have to change together.
    SJBtn->setSelected(goods.onseller.toBool());
    SJBtn->m_touch = !goods.onseller.toBool();
    SJBtn->setHidden(!choices.shelfShown);
    fillPrices(goods, choices, seller);
}

// Moves the market price to x 185 to leave room for the price on its left. The gold tag is created
// in this layout alone, which is why fillGold is empty in the base class.
HouseVCCell::HouseVCCell(Kit::TableViewCellStyle, bool special, const QString &reuseIdentifier)
    : HouseVCRow(reuseIdentifier, special, true)
{
    Kit::View *content = contentView();
    JYJLabel = houseRowLabel(QRectF(80, 45, 100, 20), content, Kit::systemFont(18), houseRowRed);
    SHJLabel->setFrame(QRectF(185, 45, 200, 20));
    LRLabel = houseRowLabel(QRectF(80, 65, 52, 20), content, Kit::systemFont(12), houseRowGrey);
    LRLabel->setText(QStringLiteral("建议加价:"));
    PJLabel = houseRowLabel(QRectF(132, 65, 100, 20), content, Kit::systemFont(15), houseRowBlue);
    glodLabel = houseRowTag(viewHoldSpace, QStringLiteral("返金票"), Qt::white, houseRowGold);
}

HouseVCCell::HouseVCCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HouseVCCell(style, false, reuseIdentifier)
{
}

void HouseVCCell::fillGold(const HouseVCRules::TagLine &line)
{
    houseRowPlace(glodLabel, line.gold, line.goldShown);
}

// Writes the market text again after fill, because the price line may replace it with a mask.
void HouseVCCell::fillPrices(const PMInfo &goods, const HouseVCRules::PageChoices &choices,
                             const HouseVCRules::Seller &seller)
{
    const HouseVCRules::PriceLine line = HouseVCRules::priceLine(goods, seller, choices.priceRule);
    JYJLabel->setText(line.price);
    SHJLabel->setText(line.market);
    PJLabel->setText(line.markup);
    lineView->setHidden(!line.strikeShown);
    // The price label is cut to the width of its text, and its top follows the bottom of the tag
    // line, 25 + 20 = 45.
    const double width = Kit::Label::textSize(line.price, Kit::systemFont(18), QSizeF(3000, 20)).width();
    JYJLabel->setFrame(QRectF(80, viewHoldSpace->frame().bottom(), width, 20));
    // The caption and its value are shown or hidden as a pair.
    LRLabel->setHidden(!choices.markupShown);
    PJLabel->setHidden(!choices.markupShown);
    BuyBtn->setHidden(HouseVCRules::cartHidden(choices, seller, goods));
}

// Sets two price boxes side by side, each a quarter of the screen wide with 10 between them: at a
// width of 400 the member price runs from 80 to 180 and the merchant price from 190 to 290. Each
// caption is 10 high and sits directly on its box.
HouseVCShopCell::HouseVCShopCell(Kit::TableViewCellStyle, bool special, const QString &reuseIdentifier)
    : HouseVCRow(reuseIdentifier, special, false)
{
    const double W = Kit::Screen::bounds().width();
    Kit::View *content = contentView();
    SHJLabel->setFrame(QRectF(80, 40, 200, 20));
    // The captions never change after this, so they are not kept in fields; the content view is
    // their parent.
    auto *memberCaption = houseRowLabel(QRectF(80, 60, W / 4, 10), content, Kit::boldSystemFont(9),
                                        Qt::white, Qt::AlignCenter);
    memberCaption->setText(QStringLiteral("会员价"));
    memberCaption->setBackgroundColor(houseRowRed);
    SellerPrize = houseRowLabel(QRectF(80, 70, W / 4, 20), content, Kit::boldSystemFont(12), houseRowRed,
                                Qt::AlignCenter);
    SellerPrize->setBorderWidth(1);
    SellerPrize->setBorderColor(houseRowRed);
    auto *shopCaption = houseRowLabel(QRectF(90 + W / 4, 60, W / 4, 10), content, Kit::boldSystemFont(9),
                                      Qt::white, Qt::AlignCenter);
    shopCaption->setText(QStringLiteral("商户价"));
    shopCaption->setBackgroundColor(houseRowBlue);
    ShopPrize = houseRowLabel(QRectF(90 + W / 4, 70, W / 4, 20), content, Kit::boldSystemFont(12),
                              houseRowBlue, Qt::AlignCenter);
    ShopPrize->setBorderWidth(1);
    ShopPrize->setBorderColor(houseRowBlue);
    JYJLabel = new Kit::Label(QRectF(), content);
    JYJLabel->setHidden(true);
    PJLabel = new Kit::Label(QRectF(), content);
    PJLabel->setHidden(true);
}

HouseVCShopCell::HouseVCShopCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : HouseVCShopCell(style, false, reuseIdentifier)
{
}

// Shows both prices whatever the page or seller, so nothing is masked here. The strike line stays
// as fill left it and the cart button as it was built.
void HouseVCShopCell::fillPrices(const PMInfo &goods, const HouseVCRules::PageChoices &,
                                 const HouseVCRules::Seller &)
{
    SellerPrize->setText(HouseVCRules::yuanText(goods.sell_price));
    ShopPrize->setText(HouseVCRules::yuanText(goods.shops_price));
}
