/*
 * Builds the settings table from one shop record and sends changes out through editor pages, a
 * logo upload or the price request. getData fills shopPreviewInfo; results from the editors go
 * into that record or into a pixmap, and the rows are built from these again on a redraw. The
 * price row also keeps m_choice, which follows what is typed and is what BtnSave passes to
 * ShopSetupRules for checking. Callbacks given to other pages hold a QPointer, since this page may
 * be gone when they run.
 */
#include "Shop/Setup/ShopSetupView.h"

#include "Account/NickNameView.h"
#include "Common/CaptureViewController.h"
#include "Common/Singleton.h"
#include "Kit/ActionSheet.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Shop/Setup/PhotoSetupView.h"
#include "Shop/Setup/PriceStrategySetting.h"
#include "Shop/Setup/ShopPageView.h"
#include "Shop/Setup/ShopSignView.h"
#include "Shop/Shelf/PutawayRules.h"

namespace {

// Both radio buttons of the price row carry this name; choose() still sets the checked state of
// each one itself.
const QString kRadioGroup = QStringLiteral("groupId1");
// These titles are the text the rows show and also the keys that indexPathForTitle looks up.
// openRow compares with kStrategyRow too, so a new wording belongs here and nowhere else.
const QString kPriceRow = QStringLiteral("售价默认建议价");
const QString kStrategyRow = QStringLiteral("调价价格策略");
const QString kNoteRow = QStringLiteral("*如果关闭，则售价默认系统建议价");
const QColor kGreyText(150, 150, 150);

// Called for a changed name, notice or logo, but not for a new sign board or price strategy.
void postRefresh()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("HomePageViewRefresh"));
}

// The label comes back without a parent; the caller places it with addSubview.
Kit::Label *rowLabel(const QRectF &frame, const QString &text, double size)
{
    auto *label = new Kit::Label(frame);
    label->setText(text);
    label->setFont(Kit::systemFont(size));
    return label;
}

// The decimal pad only chooses the keyboard. What may be typed is decided in
// shouldChangeCharactersInRange, which needs the delegate that priceCell sets afterwards.
Kit::TextField *profitField(const QRectF &frame)
{
    auto *field = new Kit::TextField(frame);
    field->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    field->setKeyboardType(Kit::KeyboardType::DecimalPad);
    field->setFont(Kit::systemFont(14));
    return field;
}

void enableField(Kit::TextField *field, bool enabled)
{
    // The callers pass QPointers, which turn null once the table has deleted the price row's
    // controls.
    if (!field)
        return;
    field->setEnabled(enabled);
    field->setTextColor(enabled ? Qt::black : Qt::gray);
}

} // namespace

// The order matters: m_pricing decides the number of sections, so it is set before the first
// reloadData, and the table must exist before getData, whose completion redraws it.
ShopSetupView::ShopSetupView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    const double W = frame.width();
    setTitleName(QStringLiteral("店铺设置"));
    setIsBackBtn(true);
    // The positions are fixed: heights and cell contents go by row number (0 logo, 1 name, 2
    // notice, 3 sign board), while openRow goes by the text.
    for (const char *title : { "店铺头像", "店铺名称", "店铺公告", "店铺招牌" })
        dataArray.append(QString::fromUtf8(title));
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    // Read once here, so a change of these stored values shows only on a newly opened page.
    m_pricing = ShopSetupRules::hasPricingSection(defaults.objectForKey(QStringLiteral("seller_type")),
                                                  defaults.objectForKey(QStringLiteral("is_pass")));

    doneButton = new Kit::Button(QRectF(W - 60, 5, 50, 30));
    doneButton->setTitle(QStringLiteral("完成"));
    doneButton->setTitleColor(Qt::black);
    doneButton->titleLabel()->setFont(Kit::systemFont(16));
    doneButton->addTarget(this, [this] { BtnSave(); });
    topImageView->addSubview(doneButton);

    const double top = topImageView->frame().bottom();
    SSVTableView = new Kit::TableView(QRectF(0, top, W, frame.height() - top), Kit::TableViewStyle::Grouped);
    SSVTableView->setShowsVerticalScrollIndicator(false);
    SSVTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    SSVTableView->setDataSource(this);
    SSVTableView->setDelegate(this);
    addSubview(SSVTableView);
    // This first drawing has no record yet: name and notice are empty and the price switch is off
    // until getData's reply arrives.
    SSVTableView->reloadData();
    getData();
}

void ShopSetupView::setImage(const QPixmap &picture)
{
    image = picture;
    loadAndRefreshData();
}

void ShopSetupView::setPageIMG(const QPixmap &picture)
{
    pageIMG = picture;
    loadAndRefreshData();
}

bool ShopSetupView::hasPricingSection() const
{
    return m_pricing;
}

// Each redraw also runs priceCell when the pricing section is shown. With the switch on, that puts
// the record's profit back in the fields, so a name edit or a logo upload also drops a price not
// yet saved.
void ShopSetupView::loadAndRefreshData()
{
    SSVTableView->reloadData();
}

// Runs once from the constructor, and again from BtnSave when there is still no record to save
// from.
void ShopSetupView::getData()
{
    auto *net = new X_Net(this);
    net->showLoading = false;
    net->completion = [this](const QVariant &data, bool succ, bool) {
        // A reply that cannot be converted to this list type gives an empty list, so it ends in
        // the same check as a failure.
        const auto list = data.value<ShopPreviewInfoList>();
        // Without a first record the page keeps what it has.
        if (!succ || list.isEmpty() || !list.first())
            return;
        // The whole record is replaced, so an unsaved turn of the price switch goes back to the
        // loaded value.
        shopPreviewInfo = list.first();
        loadAndRefreshData();
    };
    net->RequestData(28, { { QStringLiteral("goodAction"), QStringLiteral("get_seller") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// ---- Table ----

int ShopSetupView::numberOfSectionsInTableView(Kit::TableView *)
{
    return m_pricing ? 2 : 1;
}

int ShopSetupView::numberOfRowsInSection(Kit::TableView *, int section)
{
    // Section 1 has the strategy, the price setting and the note, in the same order as the list in
    // indexPathForTitle.
    return section == 0 ? int(dataArray.size()) : 3;
}

// The price title gives section 1, row 1 while the pricing section is shown. Without that section,
// or for an unknown title, both numbers are -1, so the caller must check before using the path.
Kit::IndexPath ShopSetupView::indexPathForTitle(const QString &title) const
{
    const int row = int(dataArray.indexOf(title));
    if (row >= 0)
        return Kit::IndexPath { 0, row };
    const int priced = int(QStringList { kStrategyRow, kPriceRow, kNoteRow }.indexOf(title));
    if (priced >= 0 && m_pricing)
        return Kit::IndexPath { 1, priced };
    return Kit::IndexPath { -1, -1 };
}

double ShopSetupView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // The taller rows hold pictures centred with equal space: 15 + 50 + 15 for the logo and 25 +
    // 30 + 25 for the sign board, both 80.
    if (indexPath.section == 0)
        return indexPath.row == 0 || indexPath.row == 3 ? 80 : 50;
    // Without a record the height is that of the closed row. In the open row the second field ends
    // at 90 + 30 = 120, within the 130 points.
    if (indexPath.row == 1)
        return ShopSetupRules::priceRowHeight(shopPreviewInfo ? shopPreviewInfo->is_default : 0);
    return indexPath.row == 2 ? 30 : 50;
}

double ShopSetupView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 25;
}

QWidget *ShopSetupView::viewForHeaderInSection(Kit::TableView *tableView, int section)
{
    // The 25 here is the height that heightForHeaderInSection reports; change the two together.
    auto *header = new Kit::View(QRectF(0, 0, tableView->frame().width(), 25));
    header->addSubview(rowLabel(QRectF(15, 0, 200, 25), section == 0 ? QStringLiteral("店铺设置")
                                                                      : QStringLiteral("定价设置"),
                                13));
    return header;
}

Kit::TableViewCell *ShopSetupView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                         const Kit::IndexPath &indexPath)
{
    // Seven rows at most: each drawing makes its rows anew from the record.
    if (indexPath.section == 1 && indexPath.row == 1)
        return priceCell();
    const double W = tableView->frame().width();
    // Asking the same method as the table keeps the labels as high as their row when a height
    // changes.
    const double height = heightForRowAtIndexPath(tableView, indexPath);
    auto *cell = new Kit::TableViewCell();
    Kit::View *content = cell->contentView();
    if (indexPath.section == 1) {
        // The price row has already returned above, so a row other than 2 in this section is the
        // strategy row.
        const bool note = indexPath.row == 2;
        content->addSubview(rowLabel(QRectF(15, 0, W - 50, height), note ? kNoteRow : kStrategyRow,
                                     note ? 12 : 15));
        if (!note)
            cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        else
            cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        return cell;
    }
    cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
    content->addSubview(rowLabel(QRectF(15, 0, 100, height), dataArray.value(indexPath.row).toString(), 15));
    switch (indexPath.row) {
    case 0: {
        // The 35 points on the right are left for the disclosure arrow. In a table 375 wide the
        // logo runs from 290 to 340.
        auto *logo = new Kit::ImageView(QRectF(W - 35 - 50, 15, 50, 50));
        logo->setImage(image);
        logo->setTag(1);
        content->addSubview(logo);
        break;
    }
    case 1:
    case 2: {
        // Both values stay empty until a record is there.
        const QString text = !shopPreviewInfo ? QString()
            : indexPath.row == 1              ? shopPreviewInfo->zshop_name
                                              : shopPreviewInfo->zannouncement;
        // With a width of 375 the value starts at 120 and is 220 wide, so it ends at 340, in line
        // with the pictures' right edge.
        auto *value = rowLabel(QRectF(120, 0, W - 35 - 120, height), text, 13);
        value->setTextColor(kGreyText);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The row is only 50 points high, so a long notice stays on one line instead of growing
        // over its neighbours.
        value->setNumberOfLines(1);
        value->setTag(1);
        content->addSubview(value);
        break;
    }
    // Row 3, the sign board, is the only one left, since section 0 has four rows.
    default: {
        auto *sign = new Kit::ImageView(QRectF(W - 35 - 100, 25, 100, 30));
        sign->setImage(pageIMG);
        sign->setTag(1);
        content->addSubview(sign);
        break;
    }
    }
    return cell;
}

// Draws the row in one of two forms: title and switch alone while the setting is off, or with both
// choices and their fields below. The open form also starts m_choice afresh, so what BtnSave
// checks matches what is on the screen.
Kit::TableViewCell *ShopSetupView::priceCell()
{
    const double W = SSVTableView->frame().width();
    auto *cell = new Kit::TableViewCell();
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    cell->setClipsToBounds(true);
    Kit::View *content = cell->contentView();
    content->addSubview(rowLabel(QRectF(15, 0, 200, 50), kPriceRow, 15));
    // This also covers a missing record: past the early return below, shopPreviewInfo is known to
    // be set.
    const bool on = shopPreviewInfo && shopPreviewInfo->is_default != 0;
    switchIsDefault = new Kit::Switch(QRectF(W - 15 - Kit::Switch::width, 9.5, Kit::Switch::width,
                                             Kit::Switch::height));
    switchIsDefault->setOn(on);
    // Connected after setOn, so that showing the record's state is not taken for a change by the
    // user and does not start another redraw.
    connect(switchIsDefault, &Kit::Switch::valueChanged, this, [this](bool value) { switchDefaultChanged(value); });
    content->addSubview(switchIsDefault);
    // m_choice keeps its earlier texts here; BtnSave marks them with switchOn false.
    if (!on)
        return cell;

    // A new pair from the record: what was typed and not saved gives way.
    const auto kind = ShopSetupRules::drawnKind(shopPreviewInfo->profit_type);
    // A record with profit_type 1 and profit_value 5 checks the amount, puts "5.00" in its field
    // and leaves the percent field empty.
    const QString stored = ShopSetupRules::profitText(shopPreviewInfo->profit_value);
    m_choice.checked = kind;
    // The record has one profit_value for both kinds, so only the checked kind may show it; the
    // other would present an amount as a percent or the reverse.
    m_choice.amountText = kind == ShopSetupRules::ProfitKind::Amount ? stored : QString();
    m_choice.percentText = kind == ShopSetupRules::ProfitKind::Percent ? stored : QString();

    // radio and field are references to the page's own members. Assigning them at the end of the
    // loop therefore stores the new controls in the page, even though the rows themselves are
    // const.
    const struct {
        QPointer<Kit::RadioButton> &radio;
        QPointer<Kit::TextField> &field;
        QString title;
        QString unit;
        ShopSetupRules::ProfitKind kind;
        double y;
    } rows[] = { { btnSolidValue, tfSolidValue, QStringLiteral("利润固定值"), QStringLiteral("元"),
                   ShopSetupRules::ProfitKind::Amount, 50 },
                 { btnSolidPercent, tfSolidPercent, QStringLiteral("利润固定百分比"), QStringLiteral("%"),
                   ShopSetupRules::ProfitKind::Percent, 90 } };
    for (const auto &row : rows) {
        auto *radio = new Kit::RadioButton(kRadioGroup, QRectF(15, row.y, 130, 30));
        radio->setTitle(row.title);
        radio->setTitleColor(Qt::black);
        radio->titleLabel()->setFont(Kit::systemFont(14));
        radio->setDelegate(this);
        content->addSubview(radio);
        auto *field = profitField(QRectF(150, row.y, W - 200, 30));
        field->setText(row.kind == ShopSetupRules::ProfitKind::Amount ? m_choice.amountText
                                                                       : m_choice.percentText);
        field->setDelegate(this);
        // Copied because the lambda outlives rows, which ends with this method.
        const ShopSetupRules::ProfitKind fieldKind = row.kind;
        // Connected after the first setText. From then on m_choice follows each change, so BtnSave
        // never has to read the fields, which may be gone by then.
        connect(field, &Kit::TextField::textChanged, this, [this, fieldKind](const QString &text) {
            (fieldKind == ShopSetupRules::ProfitKind::Amount ? m_choice.amountText : m_choice.percentText) = text;
        });
        content->addSubview(field);
        content->addSubview(rowLabel(QRectF(W - 45, row.y, 30, 30), row.unit, 14));
        row.radio = radio;
        row.field = field;
    }
    // Only after the loop do the members point to the new controls; earlier, choose() would act on
    // those of the previous drawing or on none.
    choose(kind);
    return cell;
}

// Keeps the two sides opposite: one radio checked with its field open, the other unchecked with
// its field disabled. Text in the disabled field is left as it is, there and in m_choice. A kind
// other than Amount opens the percent side.
void ShopSetupView::choose(ShopSetupRules::ProfitKind kind)
{
    m_choice.checked = kind;
    const bool amount = kind == ShopSetupRules::ProfitKind::Amount;
    if (btnSolidValue)
        btnSolidValue->setChecked(amount);
    if (btnSolidPercent)
        btnSolidPercent->setChecked(!amount);
    enableField(tfSolidValue, amount);
    enableField(tfSolidPercent, !amount);
}

void ShopSetupView::didSelectedRadioButton(Kit::RadioButton *radio, const QString &)
{
    // Compared with the controls of the latest drawing, so a radio button from an earlier one
    // matches neither and changes nothing.
    if (radio == btnSolidValue)
        choose(ShopSetupRules::ProfitKind::Amount);
    else if (radio == btnSolidPercent)
        choose(ShopSetupRules::ProfitKind::Percent);
}

// Changes only the local record; nothing is sent before "完成". The record is set before the redraw
// because both the row's height and priceCell read is_default from it.
void ShopSetupView::switchDefaultChanged(bool on)
{
    // Without a record there is nothing to turn: the redraw shows the switch off again.
    if (shopPreviewInfo)
        shopPreviewInfo->is_default = on ? 1 : 0;
    loadAndRefreshData();
}

// One filter serves both profit fields. It runs before the change goes in, so text() is still the
// old text and the new characters are in replacement.
bool ShopSetupView::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int,
                                                  const QString &replacement)
{
    return PutawayRules::acceptsPriceInput(textField->text(), location, replacement,
                                           PutawayRules::PointInInsertion::Refused);
}

bool ShopSetupView::textFieldShouldReturn(Kit::TextField *)
{
    hideKeyboard();
    return true;
}

void ShopSetupView::hideKeyboard()
{
    // Null until the price row was drawn with the switch on, and again after the table has deleted
    // that row.
    if (tfSolidValue)
        tfSolidValue->resignFirstResponder();
    if (tfSolidPercent)
        tfSolidPercent->resignFirstResponder();
}

void ShopSetupView::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the page itself closes the keyboard; the base class then still handles
    // the event.
    hideKeyboard();
    ShareView::mousePressEvent(event);
}

void ShopSetupView::back()
{
    hideKeyboard();
    ShareView::back();
}

// ---- Saving the price setting ----

void ShopSetupView::BtnSave()
{
    // Comes before the check for a running save, so the keyboard closes even when the tap is
    // otherwise ignored.
    hideKeyboard();
    // A second tap while a request is out is dropped; done() in the completion allows the next
    // one.
    if (m_saving.isRunning())
        return;
    // Without the shop's record the page cannot know what is set: a failed load is the
    // service's, not a choice the user left out. Say so and ask again.
    if (!shopPreviewInfo) {
        Kit::Toast::show(QStringLiteral("网络异常"));
        getData();
        return;
    }
    // Taken from the record and not from the switch control, which may be deleted;
    // switchDefaultChanged keeps the record up to date.
    m_choice.switchOn = shopPreviewInfo->is_default != 0;
    const auto check = ShopSetupRules::checkPriceSave(m_choice, Singleton::shareInstance()->sellerId());
    if (!check.ok()) {
        Kit::Toast::show(check.refusal);
        return;
    }
    // check is captured by reference, so this body must run before BtnSave returns. The completion
    // comes later and therefore captures only this and done.
    m_saving.run([this, &check](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &data, bool, bool networkError) {
            // Called first, so that m_saving is not touched after back(), which may take the page
            // away.
            done();
            if (const auto text = ShopSetupRules::saveReplyText(data, networkError))
                Kit::Toast::show(*text);
            // After a refused or failed save the page stays open with what was typed, ready for
            // another try.
            if (ShopSetupRules::isSavedReply(data))
                back();
        };
        net->RequestData(29, check.params);
    });
}

// ---- Rows ----

void ShopSetupView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    hideKeyboard();
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The price and note rows open nothing: of section 1 only row 0 leads to a page.
    if (indexPath.section == 0)
        openRow(dataArray.value(indexPath.row).toString());
    else if (indexPath.row == 0)
        openRow(kStrategyRow);
}

void ShopSetupView::openRow(const QString &title)
{
    const QRectF screen = Kit::Screen::bounds();
    QPointer<ShopSetupView> self(this);
    // A shared copy that may be null, so each use below has its own value for a missing record.
    const auto record = shopPreviewInfo;
    if (title == u"店铺头像") {
        changeLogo();
    } else if (title == u"店铺名称") {
        auto *page = new NickNameView(screen, QVariantList { 1, 4, record ? record->zshop_name : QString(),
                                                             record ? record->zannouncement : QString() });
        // Writes to the page's present record instead of the copy above, since a load may have
        // replaced it while the editor was open.
        page->callback = [self](const QVariant &name) {
            if (!self)
                return;
            if (self->shopPreviewInfo)
                self->shopPreviewInfo->zshop_name = name.toString();
            self->loadAndRefreshData();
            postRefresh();
        };
        page->present();
    } else if (title == u"店铺公告") {
        auto *page = new ShopPageView(screen, 1);
        page->setNotice(record ? record->zannouncement : QString());
        page->callback = [self](const QVariant &notice) {
            if (!self)
                return;
            if (self->shopPreviewInfo)
                self->shopPreviewInfo->zannouncement = notice.toString();
            self->loadAndRefreshData();
            postRefresh();
        };
        page->present();
    } else if (title == u"店铺招牌") {
        auto *page = new ShopSignView(screen, 1);
        page->setShopInfo(record);
        // ShopSignView calls this only after a successful save and with a picture that is not
        // null.
        page->backIMG = [self](const QPixmap &picture) {
            if (!self)
                return;
            self->pageIMG = picture;
            self->loadAndRefreshData();
        };
        page->present();
    } else if (title == kStrategyRow) {
        // Without a record no strategy is known: the page then shows none checked.
        auto *page = new PriceStrategySetting(screen, record ? record->pricing_strategy : -1);
        // No redraw is needed: the strategy row shows its title, not the chosen value.
        page->callback = [self](const QVariant &strategy) {
            if (self && self->shopPreviewInfo)
                self->shopPreviewInfo->pricing_strategy = strategy.toInt();
        };
        page->present();
    }
}

// ---- Logo ----

void ShopSetupView::changeLogo()
{
    auto *sheet = new Kit::ActionSheet(QStringLiteral("提示"), nullptr, QStringLiteral("取消"),
                                       { QStringLiteral("从相册中选取"), QStringLiteral("拍照") });
    QPointer<ShopSetupView> self(this);
    // The choice is recognised by the button's text, so the two entries can change places without
    // changing what they do. The picked picture comes back through passImage.
    sheet->clicked = [self, sheet](int index) {
        if (!self || index == sheet->cancelButtonIndex())
            return;
        // Without a camera "拍照" ends in the picker's NoCamera: nothing is uploaded.
        CaptureViewController::pickSquare(sheet->buttonTitleAtIndex(index) == u"拍照", self, self,
                                           ShopSetupRules::logoRatio);
    };
    sheet->showInView(this);
}

void ShopSetupView::passImage(const QPixmap &picture)
{
    // A null picture ends here, with the old logo left in place.
    if (!picture.isNull())
        uploadLogo(picture);
}

void ShopSetupView::uploadLogo(const QPixmap &picture)
{
    // The row keeps the old logo until uploadPicture calls back; picture is captured by value
    // because the caller's may be gone by then.
    PhotoSetupView::uploadPicture(this, picture, true, [this, picture] {
        postRefresh();
        image = picture;
        loadAndRefreshData();
    });
}
