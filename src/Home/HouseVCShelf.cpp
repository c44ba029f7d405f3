// The catalogue's edit mode, the one-key put on shelf with its profit dialog, and the novice step.
#include "Home/HouseVC.h"

#include "Account/LoginGate.h"
#include "Account/NoviceOverlay.h"
#include "App/CodeAwareNet.h"
#include "Common/Community/ShareMethod.h"
#include "Common/PopView.h"
#include "Common/Singleton.h"
#include "Home/CatalogueRules.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/SegmentedControl.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Shelf/PutawayRules.h"
#include "Shop/Shelf/PutawayView.h"

namespace {

const QColor shelfDialogGrey(211, 211, 211);

// Makes a dialog button in its unmarked look, grey on transparent. The tag is what setLirun goes
// by, so each button in the dialog needs its own.
Kit::Button *shelfDialogButton(const QRectF &frame, Kit::View *panel, const QString &title, int tag)
{
    auto *button = new Kit::Button(frame, panel);
    button->setTitle(title);
    button->titleLabel()->setFont(Kit::boldSystemFont(18));
    button->setTag(tag);
    button->setTitleColor(shelfDialogGrey);
    button->setBorderWidth(1);
    button->setBorderColor(shelfDialogGrey);
    button->setBackgroundColor(Qt::transparent);
    button->show();
    return button;
}

// Marks one of the two profit modes. Both buttons are repainted in one call, so the red never
// stays on the mode that was left.
void shelfDialogMark(Kit::Button *on, Kit::Button *off)
{
    on->setTitleColor(Qt::red);
    on->setBorderColor(Qt::red);
    off->setTitleColor(shelfDialogGrey);
    off->setBorderColor(shelfDialogGrey);
}

} // namespace

// Shows or hides the top bar's controls for edit or normal mode. It changes the look alone: the
// table's editing state is set separately by each caller, and the two must agree. The buttons used
// without a null check have to be built before the first call.
void HouseVC::applyLook(bool editing)
{
    const auto look = CatalogueRules::look(editing);
    // The segmented control is not made by this page and may be absent or already gone.
    if (segmentView)
        segmentView->setHidden(!look.segment);
    SelectAllBtn->setHidden(!look.selectAll);
    CancelBtn->setHidden(!look.cancel);
    GoTopBtn->setHidden(!look.goTop);
    SearchBtn->setHidden(!look.message);
    // The button is handled here just while it sits in the top bar; under another parent its
    // visibility is left alone.
    if (Editbtn->parentWidget() == topImageView)
        Editbtn->setHidden(!look.scan);
    SearchBar->setHidden(!look.searchBar);
    // Over the pages: the select-all, cancel and 上架 buttons take their places.
    for (Kit::Button *button : { BackBtn, ShelfBtn })
        if (button)
            button->setHidden(editing);
}

void HouseVC::enterEditMode()
{
    // A guest logs in first and stays in normal mode.
    if (LoginGate::ask(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Sellerid")), this, {}))
        return;
    HVTableView->setEditing(true, true);
    applyLook(true);
}

// Leaves edit mode without sending anything. The marks and the select-all state are both cleared
// because OnsellDirector reads them: left behind, they would put goods from this round on the
// shelf in the next one.
void HouseVC::CanCel()
{
    HVTableView->setEditing(false, true);
    SelectData.clear();
    SelectAllBtn->setSelected(false);
    applyLook(false);
}

bool HouseVC::canEditRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &)
{
    // Keeps the drop-down list out of editing; the same test in editingStyleForRowAtIndexPath
    // gives its rows no editing style.
    return tableView == HVTableView;
}

Kit::TableViewCellEditingStyle HouseVC::editingStyleForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &)
{
    return tableView == HVTableView ? Kit::TableViewCellEditingStyle::InsertDelete : Kit::TableViewCellEditingStyle::None;
}

// Fetches the shop's current profit setting before shelving. With is_default equal to 1 the dialog
// opens and shelving waits for its confirm button; otherwise, or when the reply holds no shop, the
// goods go out at once without a rule and with "0" for both profit values.
void HouseVC::GoTop()
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &reply, bool succ, bool networkError) {
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (!succ || !verdict.answered) {
            // Nothing is sent; the page stays in edit mode and says why.
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        const auto shops = reply.value<ShopPreviewInfoList>();
        // Replaced on each successful reply, even by null, so the dialog works from the setting
        // just fetched and not from an earlier one.
        shopinfo = shops.isEmpty() ? nullptr : shops.first();
        if (shopinfo && shopinfo->is_default == 1)
            showProfitDialog();
        else
            OnsellDirector(false, QStringLiteral("0"), QStringLiteral("0"));
    };
    net->RequestData(28, { { QStringLiteral("goodAction"), QStringLiteral("get_seller") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Builds the dialog afresh each time and points the button, text and label members at the new
// controls. It reads shopinfo without a check, so the caller must have made sure it is set, as
// GoTop does.
void HouseVC::showProfitDialog()
{
    const double W = Kit::Screen::width();
    auto *container = new Kit::Button(QRectF(0, 0, W, 230));
    container->setBackgroundColor(QColor(240, 240, 240));
    container->setCornerRadius(5);
    container->setClipsToBounds(true);
    auto *panel = new Kit::View(QRectF(10, 20, W - 20, 190), container);
    panel->setBackgroundColor(Qt::white);
    panel->show();
    lirunBtn = shelfDialogButton(QRectF(20, 10, 120, 40), panel, QStringLiteral("利润百分比"), 3000);
    setMoneyBtn = shelfDialogButton(QRectF(160, 10, 120, 40), panel, QStringLiteral("利润金额"), 3001);
    shelfDialogMark(lirunBtn, setMoneyBtn);
    auto *line = new Kit::View(QRectF(0, 60, 300, 1), panel);
    line->setBackgroundColor(shelfDialogGrey);
    line->show();
    sjrText = new Kit::TextField(QRectF(20, 70, 230, 40), panel);
    // A starting value: the setLirun call below puts the shop's stored value here if modeText
    // gives one.
    sjrText->setText(QStringLiteral("0"));
    sjrText->setBackgroundColor(Qt::white);
    sjrText->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    sjrText->setFont(Kit::systemFont(16));
    sjrText->setKeyboardType(Kit::KeyboardType::DecimalPad);
    sjrText->setReturnKeyType(Kit::ReturnKeyType::Done);
    sjrText->setDelegate(this);
    sjrText->show();
    persent = new Kit::Label(QRectF(250, 70, 50, 40), panel);
    persent->setText(QStringLiteral("%"));
    persent->setFont(Kit::systemFont(20));
    persent->show();
    confirmBtn = shelfDialogButton(QRectF(160, 120, 120, 50), panel, QStringLiteral("确定"), 3002);
    // The helper paints every button grey, so the confirm button gets its white on red afterwards.
    confirmBtn->setTitleColor(Qt::white);
    confirmBtn->setBackgroundColor(Qt::red);
    confirmBtn->setBorderColor(Qt::red);
    cancelBtn = shelfDialogButton(QRectF(20, 120, 120, 50), panel, QStringLiteral("取消"), 3003);
    for (Kit::Button *button : { lirunBtn, setMoneyBtn, confirmBtn, cancelBtn }) {
        QPointer<Kit::Button> weak(button);
        button->addTarget(this, [this, weak] { setLirun(weak); });
    }
    isLirun = true;
    // Presses the button of the mode the shop has stored, so that the marks, the unit label,
    // isLirun and the text are all set by the same code as a real tap. It must come after the text
    // field and the label are made, since setLirun uses both.
    setLirun(PutawayRules::presetMode(shopinfo->is_default, shopinfo->profit_type) == PutawayRules::ProfitMode::Percent
                 ? lirunBtn
                 : setMoneyBtn);
    auto *pop = new PopView(container);
    modelView = pop;
    pop->show();
}

// Handles the dialog's four buttons by tag: 3000 and 3001 switch between percentage and amount,
// 3002 confirms and 3003 cancels. A null button, from a guarded pointer whose target has gone, is
// ignored.
void HouseVC::setLirun(Kit::Button *button)
{
    if (!button)
        return;
    const int tag = button->tag();
    if (tag == 3000 || tag == 3001) {
        const bool percent = tag == 3000;
        shelfDialogMark(percent ? lirunBtn : setMoneyBtn, percent ? setMoneyBtn : lirunBtn);
        persent->setText(percent ? QStringLiteral("%") : QStringLiteral("/金额"));
        isLirun = percent;
        if (shopinfo) {
            const auto text = PutawayRules::modeText(
                percent ? PutawayRules::ProfitMode::Percent : PutawayRules::ProfitMode::Amount, shopinfo->is_default,
                shopinfo->profit_type, shopinfo->profit_value);
            // Without a text for this mode the field keeps what it holds, including what the user
            // has typed.
            if (text)
                sjrText->setText(*text);
        }
    } else if (tag == 3002) {
        const QString value = sjrText->text();
        // An empty or all-blank value keeps the dialog open for another try. Trimming serves this
        // test alone; the value is passed on as typed.
        if (value.trimmed().isEmpty()) {
            Kit::Toast::show(QStringLiteral("请先设置利润金额!"));
            return;
        }
        // The text was copied into `value` above, so shelving does not depend on the dialog's
        // controls. The dialog also closes when no goods were marked: OnsellDirector then shows
        // its notice and the page stays in edit mode.
        OnsellDirector(true, CatalogueRules::profitType(isLirun), value);
        closePopupAction();
    } else if (tag == 3003) {
        closePopupAction();
    }
}

void HouseVC::closePopupAction()
{
    // The pointer is guarded, so a popup that has already been destroyed makes this a no-op.
    if (modelView)
        modelView->dismiss();
}

// Decides on each edit from the present text, the position and the new characters; the length of
// the replaced range is not taken into account.
bool HouseVC::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int, const QString &replacement)
{
    return PutawayRules::acceptsPriceInput(textField->text(), location, replacement,
                                           PutawayRules::PointInInsertion::Accepted);
}

// Sends the marked goods, or the category when select-all is on, in one request. On an answer it
// shows the outcome, stores the profit rule if one was used, then reloads the list and leaves edit
// mode.
void HouseVC::OnsellDirector(bool withRule, const QString &profitType, const QString &profitValue)
{
    QList<int> goodIds;
    for (const Kit::IndexPath &path : std::as_const(SelectData)) {
        // SelectData holds row positions, not goods, so each is checked against the list as it
        // stands now. The ids are collected before the request, as the reload afterwards may put
        // other goods in those rows.
        if (path.row >= 0 && path.row < m_dataArray.size() && m_dataArray.at(path.row))
            goodIds << m_dataArray.at(path.row)->good_id;
    }
    const QVariant seller = Singleton::shareInstance()->sellerId();
    const auto params = CatalogueRules::oneKeyParams(seller, SelectAllBtn->isSelected(), withRule, profitType,
                                                     profitValue, assortType, goodIds);
    // No parameters means there is nothing to put on the shelf. Returning here leaves the marks
    // and edit mode as they are, so the user can go on choosing.
    if (!params) {
        Kit::Toast::show(QStringLiteral("请选择商品"));
        return;
    }
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, withRule, profitType, profitValue, seller](const QVariant &reply, bool, bool networkError) {
        const QVariantMap map = reply.toMap();
        if (net->replied() && !map.isEmpty()) {
            // The success notice depends on the reply's Message being exactly this text; the
            // callback's own success flag is not used.
            if (map.value(QStringLiteral("Message")).toString() == u"成功") {
                Kit::Toast::show(QStringLiteral("上架成功"));
            } else {
                const auto verdict = net->loadVerdict(networkError);
                if (verdict.notice)
                    Kit::Toast::show(*verdict.notice);
            }
            if (withRule) {
                auto *store = new X_Net(this);
                store->showLoading = false;
                // Stores the rule with is_default 1, the value GoTop tests for, so the next
                // one-key shelving opens the dialog with this mode and value to start from. The
                // seller id was captured with the shelving request, so both go to the same shop.
                store->RequestData(29, { { QStringLiteral("goodAction"), QStringLiteral("set_seller") },
                                         { QStringLiteral("seller_id"), seller },
                                         { QStringLiteral("is_default"), 1 },
                                         { QStringLiteral("profit_type"), profitType },
                                         { QStringLiteral("profit_value"), profitValue } });
            }
        } else if (const auto verdict = net->loadVerdict(networkError); verdict.notice) {
            Kit::Toast::show(*verdict.notice);
        }
        // Runs after a failed request too. The marks are row positions in the old list, so they
        // are cleared along with the reload, and the table's editing state and the top bar return
        // to normal together.
        loadAndRefreshData();
        SelectAllBtn->setSelected(false);
        SelectData.clear();
        HVTableView->setEditing(false, false);
        applyLook(false);
    };
    net->RequestData(32, *params);
}

void HouseVC::NoviceTaskViewShow()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    NoviceOverlay::Look look;
    look.panelY = 3 * H / 5;
    look.text = QStringLiteral("这是我们的商品展示架，所有需要上架的商品都在这里添加，我们来上架第一件商品吧！\n"
                               " 点击\"+\"，添加商品。");
    // A 40 by 40 square with its right edge 10 from the screen's edge: on a screen 400 wide it
    // runs from 350 to 390. A radius of 20, half its side, makes it a circle.
    look.highlight = QRectF(W - 50, topImageView->frame().bottom() + 35, 40, 40);
    look.highlightRadius = 20;
    NoviceOverlay::show(maskView, look, this, [this] { LeaveTask(); }, [this] { ClickedNextSetup(); });
}

// Ends the novice step for both ways out of the overlay, since ClickedNextSetup calls it too. The
// overlay is taken down before "closeTaskWithId" is posted, so observers find it already gone.
void HouseVC::LeaveTask()
{
    isNOviceTaskView = 0;
    NoviceOverlay::remove(maskView);
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("closeTaskWithId"));
}

void HouseVC::ClickedNextSetup()
{
    LeaveTask();
    const auto index = CatalogueRules::firstNotOnShelf(m_dataArray);
    // The index is optional, so this tests for "none found" and not for row 0, which is a valid
    // result. With every listed goods on the shelf, or an empty list, the step ends with the
    // overlay closed.
    if (!index)
        return;
    auto *putaway = new PutawayView(Kit::Screen::bounds(), QVariantList { 1, 0, QVariant::fromValue(m_dataArray.at(*index)) });
    putaway->loadAndRefreshData();
    putaway->setIsNOviceTaskView(isNOviceTaskView);
    putaway->present(ShareMethod::getRootView());
    // The putaway page's own novice overlay comes last, once that page has its data request under
    // way and is on screen.
    putaway->NoviceTaskViewShow();
}
