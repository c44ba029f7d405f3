/*
 * Builds a page with a merchant's head above a table of shop details, and fills it in two steps.
 * The head is drawn at once from the record passed in; the table waits for the reply to request
 * 63. takeDetails stores that reply in details, shows the shop type badge and reloads the table,
 * which asks the row methods again. Those methods, the two picture pages and the phone call all
 * read the same details, so a new reply changes them together.
 */
#include "Promotion/BusinessInformationView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/PhoneCall.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/MyCommercialTenantRules.h"
#include "Promotion/QueryCodeView.h"
#include "Promotion/QueryLicenseView.h"

#include <QFontMetricsF>

namespace {

const QColor infoGrey(0x74, 0x74, 0x74);

// Adds the label to the parent before returning it; callers set the text afterwards. A zero-sized
// frame is for callers that run sizeToFit next.
Kit::Label *infoLabel(Kit::View *parent, const QRectF &frame, const QFont &font, const QColor &colour = Qt::black,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new Kit::Label(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    parent->addSubview(label);
    return label;
}

} // namespace

// A null record becomes an empty model, so the constructor and buildHead can use model without
// checking it.
BusinessInformationView::BusinessInformationView(const QRectF &frame, const std::shared_ptr<MyCommercialTenantModel> &record)
    : ShareView(frame, qint64(1))
    , model(record ? record : std::make_shared<MyCommercialTenantModel>())
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("商户信息"));
    setIsBackBtn(true);
    auto *net = new X_Net(this);
    // The completion is set before the request goes out. takeDetails touches onlineImageView and
    // tableView, which are created further down, so the reply must be delivered only after both
    // exist.
    net->completion = [this](const QVariant &reply, bool, bool) {
        ++replies;
        takeDetails(reply);
    };
    net->RequestData(63, { { QStringLiteral("sellerAction"), QStringLiteral("get_shops_details") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("shops_id"), model->seller_id } });
    // Must come before the table is set up, because bgView becomes the table's header.
    buildHead();
    tableView = new Kit::TableView(QRectF(0, 60, W, H - 60), Kit::TableViewStyle::Plain, this);
    tableView->setBackgroundColor(Qt::transparent);
    tableView->setTableHeaderView(bgView);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->show();
}

void BusinessInformationView::buildHead()
{
    const double W = Kit::Screen::width();
    bgView = new Kit::View(QRectF(0, 0, W, 140));
    auto *card = new Kit::View(QRectF(0, 5, W, 125));
    card->setBackgroundColor(Qt::white);
    bgView->addSubview(card);
    merchantsImageView = new Kit::ImageView(QRectF(10, 10, 50, 50));
    merchantsImageView->setCornerRadius(25);
    merchantsImageView->setClipsToBounds(true);
    merchantsImageView->setImageWithURL(QUrl(model->logoUrl), QStringLiteral("我的默认头像"));
    card->addSubview(merchantsImageView);
    smollImageView = new Kit::ImageView(QRectF(45, 45, 15, 15));
    smollImageView->setCornerRadius(7.5);
    smollImageView->setClipsToBounds(true);
    const QString badge = model->state == 2 ? QStringLiteral("ico-renzhen") : QStringLiteral("ico_not-verified");
    smollImageView->setImageNamed(badge);
    smollImageView->setObjectName(badge);
    card->addSubview(smollImageView);
    // A merchant without a name is shown by mobile number. The text is measured in the label's own
    // font so that the shop type badge can sit 5 to its right: a name 80 wide ends at 150 and the
    // badge starts at 155.
    const QString name = ShareMethod::isEmpty(model->seller_name) ? model->mobileStr : model->seller_name;
    const double nameWidth = std::min(W * 30, QFontMetricsF(Kit::systemFont(15)).horizontalAdvance(name));
    merchantsNameLabel = infoLabel(card, QRectF(70, 10, nameWidth, 30), Kit::systemFont(15), infoGrey);
    merchantsNameLabel->setText(name);
    onlineImageView = new Kit::ImageView(QRectF(70 + nameWidth + 5, 15, 20, 20));
    onlineImageView->setHidden(true); // until the details tell the shop type
    card->addSubview(onlineImageView);
    infoLabel(card, QRectF(70, 45, 30, 15), Kit::systemFont(10))->setText(QStringLiteral("等级:"));
    const int hearts = MyCommercialTenantRules::heartCount(model->level);
    // Hearts are 12 wide at a step of 15: three of them start at 100, 115 and 130.
    for (int i = 0; i < hearts; ++i) {
        auto *heart = new Kit::ImageView(QRectF(100 + 15 * i, 45, 12, 12));
        heart->setImageNamed(QStringLiteral("ico-heart"));
        heart->setObjectName(QStringLiteral("heart"));
        card->addSubview(heart);
    }
    // Without hearts a short grey dash takes their place, so the level caption does not stand
    // alone.
    if (hearts == 0) {
        auto *line = new Kit::View(QRectF(100, 52, 12, 1));
        line->setBackgroundColor(QColor(0xAA, 0xAA, 0xAA));
        card->addSubview(line);
    }
    numberLabel = infoLabel(card, QRectF(W - 100, 20, 80, 20), Kit::systemFont(10));
    numberLabel->setText(QStringLiteral("(No:%1)").arg(model->seller_id));
    // On a screen 320 wide a third is 100, so the columns start at 10, 110 and 210 and the two
    // separators stand at 110 and 210.
    const double third = (W - 20) / 3;
    for (int k = 1; k <= 2; ++k) {
        auto *separator = new Kit::View(QRectF(k * third + 10, 95, 1, 25));
        separator->setBackgroundColor(Qt::lightGray);
        card->addSubview(separator);
    }
    const qint64 values[] = { model->score, model->prestige, model->rank };
    const QString titles[] = { QStringLiteral("商户积分"), QStringLiteral("商户声望"), QStringLiteral("商户排名") };
    // Pointers to the member labels let one loop create and store them; their order must match
    // values and titles.
    Kit::Label **valueLabels[] = { &myPointsLabel, &myReputationLabel, &merchantsRankingLabel };
    for (int k = 0; k < 3; ++k) {
        *valueLabels[k] = infoLabel(card, QRectF(k * third + 10, 80, third, 20), Kit::systemFont(12), Qt::black, Qt::AlignCenter);
        (*valueLabels[k])->setText(QString::number(values[k]));
        auto *title = infoLabel(card, QRectF(k * third + 10, 100, third, 20), Kit::systemFont(12), Qt::lightGray, Qt::AlignCenter);
        title->setText(titles[k]);
        title->setTag(2000 + k);
    }
}

// A refusal is shown as a toast and then stops at the arrived check, since readDetails rejects the
// same reply. The registration day comes from the record's reg_time, not from the reply.
void BusinessInformationView::takeDetails(const QVariant &reply)
{
    const QString refusal = BusinessInformationRules::refusalMessage(reply);
    if (!refusal.isEmpty())
        Kit::Toast::show(refusal);
    const auto read = BusinessInformationRules::readDetails(
        reply, ShareMethod::GetHBUseDate(model->reg_time, QStringLiteral("yyyy.MM.dd")));
    if (!read.arrived)
        return; // the table keeps its empty rows
    details = read;
    onlineImageView->setImageNamed(MyCommercialTenantRules::shopTypeImage(details.online_offline));
    onlineImageView->setObjectName(MyCommercialTenantRules::shopTypeImage(details.online_offline));
    onlineImageView->setHidden(false);
    tableView->reloadData();
}

// The count depends on details.online_offline, so it can grow from 8 to 10 with the reply;
// takeDetails has to reload the table after changing details.
int BusinessInformationView::numberOfRowsInSection(Kit::TableView *, int)
{
    return BusinessInformationRules::rowCount(details);
}

// The last row is the address row, found by the count and not by a fixed number: row 9 online, row
// 7 otherwise. cellForRowAtIndexPath uses the same test, and the two must agree.
double BusinessInformationView::heightForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    return indexPath.row == numberOfRowsInSection(table, 0) - 1 ? 120 : 44;
}

Kit::TableViewCell *BusinessInformationView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    // Every row is a new cell; empty until the details arrive.
    auto *cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Value1, QString());
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    if (!details.arrived)
        return cell;
    if (indexPath.row == numberOfRowsInSection(table, 0) - 1)
        fillAddressRow(cell);
    else
        fillTitleRow(cell, indexPath.row);
    return cell;
}

void BusinessInformationView::fillTitleRow(Kit::TableViewCell *cell, int row)
{
    const double W = Kit::Screen::width();
    Kit::View *content = cell->contentView();
    const bool online = BusinessInformationRules::isOnline(details);
    auto *title = infoLabel(content, QRectF(10, 10, 0, 0), Kit::systemFont(15), Qt::black, Qt::AlignCenter);
    title->setText(BusinessInformationRules::rowTitles(online).value(row));
    // Sized before the value label is made, because the value starts 15 to the right of the
    // title's real edge.
    title->sizeToFit();
    title->setObjectName(QStringLiteral("title"));
    auto *value = infoLabel(content, QRectF(title->frame().right() + 15, 0, 3 * W / 4 - 15, 44), Kit::systemFont(12),
                            Qt::lightGray);
    value->setText(BusinessInformationRules::valueText(details, row));
    value->setObjectName(QStringLiteral("value"));
    const auto link = BusinessInformationRules::linkFor(row, online);
    if (link == BusinessInformationRules::RowLink::License || link == BusinessInformationRules::RowLink::Card) {
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        // The last 30 on the right stay free for the disclosure arrow: at width 320 the button
        // covers 240 to 290.
        auto *button = new Kit::Button(QRectF(3 * W / 4, 0, W / 4 - 30, 44));
        const bool license = link == BusinessInformationRules::RowLink::License;
        button->setTitle(license ? QStringLiteral("查询执照") : QStringLiteral("查询证件"));
        button->setTitleColor(Qt::black);
        button->titleLabel()->setFont(Kit::systemFont(12));
        button->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
        button->setObjectName(QStringLiteral("link"));
        // The flag is captured by value, because the handler runs after this method has returned.
        button->addTarget(this, [this, license] { license ? openLicense() : openCard(); });
        content->addSubview(button);
    } else if (link == BusinessInformationRules::RowLink::Phone) {
        auto *line = new Kit::View(QRectF(W - 50, 5, 1, 30));
        line->setBackgroundColor(Qt::lightGray);
        content->addSubview(line);
        auto *phone = new Kit::Button(QRectF(W - 45, 5, 30, 30));
        phone->setImage(QStringLiteral("ico_phone111"));
        phone->setObjectName(QStringLiteral("phone"));
        // The number is not captured here: callContact reads it from details when the button is
        // tapped.
        phone->addTarget(this, [this] { callContact(); });
        content->addSubview(phone);
    }
}

void BusinessInformationView::fillAddressRow(Kit::TableViewCell *cell)
{
    const double W = Kit::Screen::width();
    Kit::View *content = cell->contentView();
    infoLabel(content, QRectF(10, 0, 100, 44), Kit::systemFont(15))->setText(QStringLiteral("联系地址"));
    auto *pin = new Kit::ImageView(QRectF(W - 90, 10, 20, 20));
    pin->setImageNamed(QStringLiteral("ico_address_grey"));
    content->addSubview(pin);
    // Shown only: a tap on it does nothing.
    infoLabel(content, QRectF(W - 60, 0, 50, 44), Kit::systemFont(12), Qt::lightGray)->setText(QStringLiteral("查看地址"));
    const bool online = BusinessInformationRules::isOnline(details);
    // The box starts at 40, so with a height of 70 or 60 it ends at 110 or 100, inside the row's
    // 120.
    auto *box = new Kit::View(QRectF(10, 40, W - 20, BusinessInformationRules::addressBoxHeight(online)));
    box->setBackgroundColor(QColor(0xEB, 0xEB, 0xEB));
    box->setObjectName(QStringLiteral("addressBox"));
    content->addSubview(box);
    // Index 9 is the contact address. When it is null the grey box stays empty, and the title and
    // address read from shops_address are not shown.
    if (!details.values.value(9).isNull()) {
        auto *title = infoLabel(box, QRectF(10, 5, W - 40, 20), Kit::systemFont(14), infoGrey, Qt::AlignCenter);
        title->setText(details.AddressTitleStr);
        title->setObjectName(QStringLiteral("addressTitle"));
        auto *address = infoLabel(box, QRectF(10, 25, W - 40, 40), Kit::systemFont(12), infoGrey, Qt::AlignCenter);
        address->setNumberOfLines(0);
        address->setText(details.AddressStr);
        address->setObjectName(QStringLiteral("address"));
    }
}

// Uses the link from the last accepted reply, which is empty before the details arrive. The
// table's button to this page exists only after that.
void BusinessInformationView::openLicense()
{
    ShareView::open<QueryLicenseView>(Kit::Screen::bounds(), details.licenseUrl);
}

void BusinessInformationView::openCard()
{
    ShareView::open<QueryCodeView>(Kit::Screen::bounds(), details.card_photo, details.card_photo_back);
}

void BusinessInformationView::callContact()
{
    // Without a number the phone image does nothing.
    if (!details.phoneNum.isEmpty())
        Kit::PhoneCall::ask(QStringLiteral("tel:") + details.phoneNum);
}
