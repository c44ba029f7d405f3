/*
 * Edits the sell prices of one goods' specs and sends them to the server. The specs arrive by
 * request into m_dataArray, whose shared records hold the working prices: rows report changes to
 * PriceValueChanged, the batch dialog writes through applyBatch, and fillCell shows the result.
 * RedColorCell keeps ids marked red beside the range check in isRed. The submit button goes to
 * putOnShelf or savePrices, depending on superType, and both send through submit. The constructor
 * just builds the views, so loadAndRefreshData has to follow before there is anything to price.
 */
#include "Shop/Shelf/PutawayView.h"
#include "Common/PageCover.h"

#include "Common/Models/PMInfo.h"
#include "Common/Money.h"
#include "Common/PopView.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Slider.h"
#include "Kit/Toast.h"
#include "Kit/WebAddress.h"
#include "Network/X_Net.h"
#include "Platform/AnalyticsClient.h"
#include "Shop/Shelf/Models/GoodSJInfo.h"
#include "Shop/Shelf/PutawayCell.h"
#include "Shop/Shelf/PutawayRules.h"
#include "Shop/Shelf/ShelfSlide.h"
#include "Shop/Shelf/ShopGoodsView.h"

#include <QUrl>

namespace {

const QColor putawayRed(255, 61, 0);
const QString putawayCellId = QStringLiteral("PutawayCell");
const QString putawayRangeMessage = QStringLiteral("亲，零售价不能超过建议零售价范围，请重新设置!");

// Turns a model's double into Money, or into a default Money when the conversion gives no value.
// Range checks, labels and submitted prices go through it, so they work on the same amount.
Money shelfMoney(double yuan)
{
    return Money::fromDouble(yuan).value_or(Money());
}

// The key under which RedColorCell stores a spec. Adding and removing must both use it, or a red
// mark would not be found again.
QString shelfIdText(int productId)
{
    return QString::number(productId);
}

Kit::Button *batchDialogButton(const QRectF &frame, QWidget *parent, const QString &title, int tag)
{
    auto *button = new Kit::Button(frame, parent);
    button->setTitle(title);
    button->setTag(tag);
    button->setTitleColor(Qt::gray);
    button->setBorderWidth(1);
    button->setBorderColor(Qt::gray);
    button->setCornerRadius(5);
    button->show();
    return button;
}

void batchMarkMode(Kit::Button *on, Kit::Button *off)
{
    on->setTitleColor(Qt::red);
    on->setBorderColor(Qt::red);
    off->setTitleColor(Qt::gray);
    off->setBorderColor(Qt::gray);
}

} // namespace

// superType is read here but set by the ShareView base. Just the record matching it is filled, and
// a list shorter than three entries gives an invalid variant and so a null record.
PutawayView::PutawayView(const QRectF &frame, const QVariantList &data)
    : ShareView(frame, data)
{
    const QVariant record = data.value(2);
    if (superType == 0)
        pmInfo = record.value<std::shared_ptr<PMInfo>>();
    else
        shopInfo = record.value<std::shared_ptr<ShopInfo>>();

    const double W = frame.width();
    const double H = frame.height();
    setIsBackBtn(true);
    setTitleName(superType == 0 ? QStringLiteral("上架") : QStringLiteral("编辑"));

    auto *header = new Kit::Control(QRectF(0, topImageView->frame().bottom() + 3, W, 55), this);
    header->setBackgroundColor(Qt::white);
    header->addTarget(this, [this] { GoGoodsView(); });
    imageView = new Kit::ImageView(QRectF(10, 2.5, 50, 50), header);
    imageView->show();
    label1 = new Kit::Label(QRectF(70, 3, W - 80, 32), header);
    label1->setFont(Kit::systemFont(14));
    label1->setTextColor(Qt::black);
    label1->setNumberOfLines(0);
    label1->show();
    label2 = new Kit::Label(QRectF(70, 35, W - 80, 17), header);
    label2->setFont(Kit::systemFont(12));
    label2->setTextColor(Qt::gray);
    label2->show();
    header->show();

    // The table ends 48 above the page's bottom edge and the buttons start 5 below it. With H =
    // 667 the table ends at 619, the buttons run from 624 to 664, and 3 remain free.
    const double tableTop = header->frame().bottom() + 2;
    PVTableView = new Kit::TableView(QRectF(0, tableTop, W, H - 48 - tableTop), Kit::TableViewStyle::Plain, this);
    PVTableView->setShowsVerticalScrollIndicator(false);
    PVTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    PVTableView->setTableFooterView(new Kit::View(QRectF(0, 0, W, 0)));
    PVTableView->registerClass<PutawayCell>(putawayCellId);
    PVTableView->setDataSource(this);
    PVTableView->setDelegate(this);
    PVTableView->show();

    const double buttonTop = PVTableView->frame().bottom() + 5;
    const double buttonWidth = W / 2 - 8;
    batchButton = new Kit::Button(QRectF(5, buttonTop, buttonWidth, 40), this);
    // BtnAction chooses by this tag and by 1000001 on the submit button, so the numbers must stay
    // the same in both places.
    batchButton->setTag(1000000);
    batchButton->setTitle(QStringLiteral("批量设置利润"));
    batchButton->setTitleColor(Qt::gray);
    batchButton->setBackgroundColor(QColor(230, 230, 230));
    submitButton = new Kit::Button(QRectF(W / 2 + 3, buttonTop, buttonWidth, 40), this);
    submitButton->setTag(1000001);
    submitButton->setTitle(superType == 0 ? QStringLiteral("上架") : QStringLiteral("保存"));
    submitButton->setTitleColor(Qt::white);
    submitButton->setBackgroundColor(putawayRed);
    for (Kit::Button *button : { batchButton, submitButton }) {
        button->titleLabel()->setFont(Kit::boldSystemFont(15));
        button->setCornerRadius(10);
        QPointer<Kit::Button> weak(button);
        button->addTarget(this, [this, weak] { BtnAction(weak); });
        button->show();
    }
}

// The second 1 is superType: it makes the constructor take info as a ShopInfo and the submit
// button save prices. The request is sent before the page is shown, so the rows come in with the
// reply.
PutawayView *PutawayView::openForShelfGoods(const std::shared_ptr<ShopInfo> &info)
{
    auto *page = new PutawayView(Kit::Screen::bounds(), { 1, 1, QVariant::fromValue(info) });
    page->loadAndRefreshData();
    page->present(Singleton::getRootView());
    return page;
}

// Sent with the spec request and with both submits: good_id for a put on shelf, the shelf goods'
// own m_id for a re-price, and 0 when the record is null.
qint64 PutawayView::goodsId() const
{
    if (superType == 0)
        return pmInfo ? pmInfo->good_id : 0;
    return shopInfo ? shopInfo->m_id : 0;
}

void PutawayView::loadAndRefreshData()
{
    QString image;
    if (superType == 0 && pmInfo) {
        image = pmInfo->img_url;
        label1->setText(pmInfo->good_name);
        label2->setText(QStringLiteral("%1人正在分销").arg(pmInfo->sell_num.toInt()));
    } else if (shopInfo) {
        image = shopInfo->img;
        label1->setText(shopInfo->name);
        label2->setText(QStringLiteral("%1人正在分销").arg(shopInfo->sellnum));
    }
    imageView->setImageWithURL(QUrl(image));

    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool succ, bool) {
        // A failed, foreign or empty reply leaves the current specs and rows as they are.
        if (!succ || !reply.canConvert<ProductNorInfoList>())
            return;
        const auto specs = reply.value<ProductNorInfoList>();
        if (specs.isEmpty())
            return;
        m_dataArray = specs;
        PVTableView->reloadData();
    };
    net->RequestData(40, { { QStringLiteral("goodAction"), QStringLiteral("getgood_specs") },
                           { QStringLiteral("good_id"), goodsId() },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void PutawayView::BtnAction(Kit::Button *button)
{
    if (!button)
        return;
    if (button->tag() == 1000000)
        showBatchDialog();
    else if (button->tag() == 1000001)
        superType == 0 ? putOnShelf() : savePrices();
}

void PutawayView::putOnShelf()
{
    // One spec out of range stops the whole request: nothing is sent for the specs whose prices
    // are fine.
    if (PutawayRules::firstOutOfRange(m_dataArray)) {
        Kit::Toast::show(putawayRangeMessage);
        return;
    }
    QVariantList products;
    for (const auto &spec : m_dataArray) {
        GoodSJInfo entry;
        entry.products_id = spec->product_id;
        // Sent through Money like the price in the row's label, so the server gets the amount the
        // merchant saw.
        entry.price = shelfMoney(spec->sell_price).toDouble();
        entry.products_no = spec->product_no;
        products << entry.toDictionary();
    }
    QPointer<PutawayView> self(this);
    submit(31,
           { { QStringLiteral("goodAction"), QStringLiteral("addgood_seller") },
             { QStringLiteral("goods_id"), goodsId() },
             { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
             { QStringLiteral("com_id"), 1 },
             { QStringLiteral("products"), products } },
           [self](const QVariantMap &object, OneAction::Done) {
               Kit::Toast::show(QStringLiteral("上架成功"));
               Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("putawayViewNotification"));
               const QVariant data = object.value(QStringLiteral("Data"));
               // self is tested again after PutAwayBlock, because the callback may close and
               // delete the page.
               if (self && self->PutAwayBlock && data.isValid() && !data.isNull())
                   self->PutAwayBlock(data);
               if (self)
                   self->removeFromSuperview();
           });
}

void PutawayView::savePrices()
{
    if (PutawayRules::firstOutOfRange(m_dataArray)) {
        Kit::Toast::show(putawayRangeMessage);
        return;
    }
    QVariantList products;
    for (const auto &spec : m_dataArray)
        products << QVariantMap { { QStringLiteral("price"), shelfMoney(spec->sell_price).toDouble() },
                                  { QStringLiteral("products_id"), shelfIdText(spec->product_id) },
                                  { QStringLiteral("products_no"), spec->product_no.isNull() ? QStringLiteral("") : spec->product_no } };
    QPointer<PutawayView> self(this);
    submit(30,
           { { QStringLiteral("goodAction"), QStringLiteral("setgood_pricestate") },
             { QStringLiteral("goods_id"), goodsId() },
             { QStringLiteral("state"), QStringLiteral("") },
             { QStringLiteral("products"), products },
             { QStringLiteral("com_id"), QStringLiteral("") },
             { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } },
           [self](const QVariantMap &, OneAction::Done held) {
               Kit::Toast::show(QStringLiteral("修改成功"));
               // Held while the page slides out: the saved prices are not sent again.
               ShelfSlide::outRight(self, [held] {
                   held();
                   // ShopGoodsListPart answers this by reloading from page 1, which brings the
                   // saved prices into its list. Posted here, the reload starts after the slide
                   // rather than during it.
                   Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoodsReloadTable"));
               });
           });
}

void PutawayView::submit(qint64 type, const QVariantMap &params,
                         std::function<void(const QVariantMap &, OneAction::Done)> succeeded)
{
    // The lambda takes type, params and succeeded by reference, which holds only while run calls
    // it before submit returns. The completion outlives that, so it copies succeeded and done.
    m_submit.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [succeeded, done](const QVariant &reply, bool, bool) {
            // A reply object with "Message" "成功" is success; any other message is shown.
            if (reply.typeId() != QMetaType::QVariantMap || reply.toMap().isEmpty()) {
                done();
                return;
            }
            const QVariantMap object = reply.toMap();
            const QString message = object.value(QStringLiteral("Message")).toString();
            if (message == u"成功") {
                // done is handed over uncalled: the handler decides when the next submit may
                // start.
                succeeded(object, done);
                return;
            }
            done();
            if (!message.isEmpty())
                Kit::Toast::show(message);
        };
        net->RequestData(type, params);
    });
}

// Stores the row's new price in the shared record, so that submits and later fills of the cell use
// it. The id list follows priceOK even if no spec matches.
void PutawayView::PriceValueChanged(int productId, float newValue, int, bool priceOK)
{
    for (const auto &spec : m_dataArray) {
        if (spec && spec->product_id == productId) {
            spec->sell_price = newValue;
            break;
        }
    }
    // append may add an id twice while a price stays bad; removeAll takes out every copy, so one
    // good price clears the mark.
    if (priceOK)
        RedColorCell.removeAll(shelfIdText(productId));
    else
        RedColorCell.append(shelfIdText(productId));
}

// The range check alone could lose the mark of a batch result held at a bound. With a range of 10
// to 20 and a batch price of 24 held at 20, the stored price sits on the bound, and the id in
// RedColorCell keeps the row red when its cell is filled again.
bool PutawayView::isRed(const ProductNorInfo &spec) const
{
    return !PutawayRules::isInRange(shelfMoney(spec.sell_price), shelfMoney(spec.ztag_price_min), shelfMoney(spec.ztag_price_max))
        || RedColorCell.contains(shelfIdText(spec.product_id));
}

// Writes one spec into a cell, both when the table asks for a row and after a batch run. value()
// gives null for a row outside the array, and a null spec ends the fill after info and tag.
void PutawayView::fillCell(PutawayCell *cell, int row) const
{
    const auto spec = m_dataArray.value(row);
    cell->info = spec;
    cell->setTag(row);
    if (!spec)
        return;
    cell->ggVLabel->setText(spec->spec);
    cell->szLabel->setText(shelfMoney(spec->sell_price).toString());
    cell->jyVLabel->setText(QStringLiteral("¥%1-%2").arg(shelfMoney(spec->ztag_price_min).toString(),
                                                        shelfMoney(spec->ztag_price_max).toString()));
    // Profit is the sell price less the cost: 25 at a cost of 18 shows 7.
    cell->llLabel->setText(QStringLiteral("¥%1").arg((shelfMoney(spec->sell_price) - shelfMoney(spec->cost_price)).toString()));
    cell->szLabel->setTextColor(isRed(*spec) ? Qt::red : Qt::gray);
    cell->sliderPrice->setMaximumValue(spec->ztag_price_max);
    cell->sliderPrice->setMinimumValue(spec->ztag_price_min);
    cell->sliderPrice->setValue(spec->sell_price);
}

int PutawayView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(m_dataArray.size());
}

Kit::TableViewCell *PutawayView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<PutawayCell *>(tableView->dequeueReusableCellWithIdentifier(putawayCellId, indexPath));
    cell->priceChanged = this;
    fillCell(cell, indexPath.row);
    return cell;
}

double PutawayView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return PutawayCell::rowHeight;
}

void PutawayView::showBatchDialog()
{
    m_batch.run([this](OneAction::Done done) { askBatchDialog(std::move(done)); });
}

void PutawayView::askBatchDialog(OneAction::Done done)
{
    auto *net = new X_Net(this);
    net->completion = [this, done](const QVariant &reply, bool succ, bool) {
        const auto shops = reply.value<ShopPreviewInfoList>();
        if (!succ || shops.isEmpty() || !shops.first())
            return;
        // Kept for setLirun, which reads the preset again at each mode switch. shopinfo, the
        // shop's profit setting, differs from shopInfo, the goods record, by the case of one
        // letter.
        shopinfo = shops.first();
        const double W = frame().width();
        auto *panel = new Kit::View(QRectF(0, 0, W - 20, 190));
        panel->setBackgroundColor(Qt::white);
        panel->setCornerRadius(8);
        const double PW = W - 20;
        lirunBtn = batchDialogButton(QRectF(PW / 2 - 125, 10, 120, 40), panel, QStringLiteral("利润百分比"), 3000);
        setMoneyBtn = batchDialogButton(QRectF(PW / 2 + 5, 10, 120, 40), panel, QStringLiteral("利润金额"), 3001);
        auto *line = new Kit::View(QRectF(0, 60, PW, 1), panel);
        line->setBackgroundColor(QColor(221, 221, 221));
        line->show();
        sjrText = new Kit::TextField(QRectF(PW / 2 - 100, 75, 150, 40), panel);
        sjrText->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
        sjrText->setKeyboardType(Kit::KeyboardType::DecimalPad);
        sjrText->setReturnKeyType(Kit::ReturnKeyType::Done);
        sjrText->setText(QStringLiteral("0"));
        sjrText->setDelegate(this);
        sjrText->show();
        persent = new Kit::Label(QRectF(PW / 2 + 55, 75, 60, 40), panel);
        persent->setText(QStringLiteral("%"));
        persent->show();
        cancelBtn = batchDialogButton(QRectF(PW / 2 - 125, 130, 120, 50), panel, QStringLiteral("取消"), 3003);
        confirmBtn = batchDialogButton(QRectF(PW / 2 + 5, 130, 120, 50), panel, QStringLiteral("确定"), 3002);
        confirmBtn->setBackgroundColor(Qt::red);
        confirmBtn->setTitleColor(Qt::white);
        confirmBtn->setBorderColor(Qt::red);
        for (Kit::Button *button : { lirunBtn, setMoneyBtn, cancelBtn, confirmBtn }) {
            QPointer<Kit::Button> weak(button);
            button->addTarget(this, [this, weak] { setLirun(weak); });
        }
        batchMarkMode(lirunBtn, setMoneyBtn);
        isLirun = true;
        // With is_default at 1 the dialog opens in the shop's stored mode, and setLirun looks up
        // the preset text. Otherwise it stays on percent with the 0 set above.
        if (shopinfo->is_default == 1)
            setLirun(PutawayRules::presetMode(1, shopinfo->profit_type) == PutawayRules::ProfitMode::Percent
                         ? lirunBtn
                         : setMoneyBtn);
        auto *pop = new PopView(panel);
        modelView = pop;
        // The next dialog may open once this one is gone.
        connect(pop, &QObject::destroyed, [done] { done(); });
        pop->show();
        PageCover::tie(this, pop);
    };
    net->RequestData(28, { { QStringLiteral("goodAction"), QStringLiteral("get_seller") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Handles the dialog's four buttons, and is also called while the dialog is built to select the
// preset mode. sjrText and persent are null once the dialog is destroyed, which makes a late call
// do nothing.
void PutawayView::setLirun(Kit::Button *button)
{
    if (!button || !sjrText || !persent)
        return;
    const int tag = button->tag();
    if (tag == 3000 || tag == 3001) {
        const bool percent = tag == 3000;
        batchMarkMode(percent ? lirunBtn : setMoneyBtn, percent ? setMoneyBtn : lirunBtn);
        persent->setText(percent ? QStringLiteral("%") : QStringLiteral("/金额"));
        isLirun = percent;
        if (shopinfo) {
            // modeText may give no value. The field then keeps its text, now read in the new mode:
            // a 10 typed as percent becomes an amount of 10.
            const auto text = PutawayRules::modeText(
                percent ? PutawayRules::ProfitMode::Percent : PutawayRules::ProfitMode::Amount,
                shopinfo->is_default, shopinfo->profit_type, shopinfo->profit_value);
            if (text)
                sjrText->setText(*text);
        }
    } else if (tag == 3002) {
        applyBatch();
    } else if (tag == 3003) {
        closePopupAction();
    }
}

// Prices each spec from its own cost: where the ranges allow it, 25 percent makes 25 from a cost
// of 20 and 50 from a cost of 40. The results go into the records as well as the cells, and wait
// there for a submit.
void PutawayView::applyBatch()
{
    const QString value = sjrText->text();
    if (value.trimmed().isEmpty()) {
        Kit::Toast::show(QStringLiteral("请先设置利润金额!"));
        return;
    }
    const auto mode = isLirun ? PutawayRules::ProfitMode::Percent : PutawayRules::ProfitMode::Amount;
    bool anyClamped = false;
    for (int row = 0; row < m_dataArray.size(); ++row) {
        const auto &spec = m_dataArray.at(row);
        if (!spec)
            continue;
        const auto result = PutawayRules::batchPrice(shelfMoney(spec->cost_price), shelfMoney(spec->ztag_price_min),
                                                     shelfMoney(spec->ztag_price_max), mode, value);
        spec->sell_price = result.price.toDouble();
        const QString id = shelfIdText(spec->product_id);
        // RedColorCell is brought up to date before fillCell below, because isRed looks the id up
        // there.
        if (result.clamped) {
            RedColorCell.append(id);
            anyClamped = true;
        } else {
            RedColorCell.removeAll(id);
        }
        // Rows without a cell at the moment give null; they show the new price when
        // cellForRowAtIndexPath fills them later.
        if (auto *cell = static_cast<PutawayCell *>(PVTableView->cellForRowAtIndexPath({ 0, row }))) {
            fillCell(cell, row);
            cell->szLabel->setTextColor(result.clamped ? Qt::red : Qt::gray);
            // The typed amount is shown as it stands. A held price keeps the difference from
            // fillCell: cost 18 and amount 5 make 23, a maximum of 20 holds it at 20, and the row
            // shows 2.
            if (mode == PutawayRules::ProfitMode::Amount && !result.clamped)
                cell->llLabel->setText(QStringLiteral("¥%1").arg(value));
        }
    }
    if (anyClamped)
        Kit::Toast::show(putawayRangeMessage);
    closePopupAction();
}

// modelView turns null when the popup is destroyed, so a close after that does nothing.
void PutawayView::closePopupAction()
{
    if (modelView)
        modelView->dismiss();
}

// The replaced length is not passed on: the rule sees the text before the edit, the position and
// the insertion. From 12.3 a typed 4 passes, and a 5 after it is refused as a third decimal.
bool PutawayView::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int,
                                                const QString &replacement)
{
    return PutawayRules::acceptsPriceInput(textField->text(), location, replacement,
                                           PutawayRules::PointInInsertion::Accepted);
}

bool PutawayView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

// Opens the goods' detail page after asking the server for the configured address. The address
// gates both kinds: a mall goods opens from pmInfo without using it, yet does not open when the
// reply is no web address.
void PutawayView::GoGoodsView()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        // Only a configured web address is one; a refusal's reply object or a broken text is none.
        if (reply.typeId() != QMetaType::QString || !Kit::WebAddress::isWebAddress(reply.toString()))
            return;
        QString address = reply.toString();
        // What follows a # in an address is a fragment, which is not sent with a web request;
        // behind an & it is sent along with the rest.
        address.replace(QLatin1Char('#'), QLatin1Char('&'));
        // A shelf goods reports the mall goods it was taken from.
        const int reported = superType == 0 ? (pmInfo ? pmInfo->good_id : 0) : (shopInfo ? shopInfo->copy_good_id : 0);
        const QVariantMap attributes { { QStringLiteral("good_id"), QString::number(reported) } };
        Platform::AnalyticsClient::first().event(QStringLiteral("GoodsDetail-PickShopping"), attributes);
        Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-PickShopping"), attributes,
                                                  QStringLiteral("PickShopping"));
        Kit::View *root = Singleton::getRootView();
        if (superType == 0) {
            if (pmInfo)
                (new GoodsDetailView(Kit::Screen::bounds(), pmInfo))->present(root);
            return;
        }
        if (!shopInfo)
            return;
        address.replace(QStringLiteral("{pid}"), QString::number(shopInfo->m_id));
        (new ShopGoodsView(Kit::Screen::bounds(), address, shopInfo, false))->present(root);
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}
