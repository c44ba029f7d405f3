/*
 * Builds the sheet and keeps its price, stock, quantity and button states in step with the current
 * choice. The constructor lays out the views, lists each product's spec values and makes a first
 * choice. From then on a tapped value goes through CheckAllGoods to find its product, while the
 * quantity controls and an installment plan change SelectNum or the plan directly. These paths
 * meet in GetModelSetView, which writes product and quantity into the shared SizeBackModel and
 * repaints from it. The quantity handlers read their product back from SizeBackModel->Model, so a
 * match has to be applied there before limits or stock can count.
 */
#include "GoodsDetail/GoodsDetailSizeSelectView.h"

#include "Account/LoginView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailStagesView.h"
#include "Kit/Animation.h"
#include "Kit/AttributedText.h"
#include "Kit/Bundle.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"

namespace {
const QColor kSizeRed(255, 61, 0);
const QColor kSizeGrey(116, 116, 116);
const QColor kSizeLine(247, 247, 247);
const QColor kSizeDisabledGrey(153, 153, 153);
const QColor kSizeLightGrey(211, 211, 211); // the system's light grey

Kit::View *sizeLine(Kit::View *parent, const QRectF &frame)
{
    auto *v = new Kit::View(frame);
    v->setBackgroundColor(kSizeLine);
    parent->addSubview(v);
    return v;
}

Kit::Label *sizeLabel(Kit::View *parent, const QRectF &frame, const QFont &font, const QColor &color,
                      const QString &text = QString())
{
    auto *l = new Kit::Label(frame);
    l->setFont(font);
    l->setTextColor(color);
    l->setBackgroundColor(Qt::transparent);
    l->setText(text);
    parent->addSubview(l);
    return l;
}

Kit::Button *sizeStepButton(Kit::View *parent, const QRectF &frame, const QString &title, int tag)
{
    auto *b = new Kit::Button(frame);
    b->setTag(tag);
    b->setTitle(title);
    b->setTitleColor(Qt::black);
    b->titleLabel()->setFont(Kit::systemFont(18));
    b->setBackgroundColor(Qt::white);
    b->setBorderWidth(1);
    b->setBorderColor(Qt::black);
    parent->addSubview(b);
    return b;
}
} // namespace

// The first match already runs in here, while the callbacks are still empty and Is_XG is false. No
// callback hears of that first choice, and the limit line appears only once setIs_XG() repaints.
GoodsDetailSizeSelectView::GoodsDetailSizeSelectView(const QRectF &frame,
                                                     std::shared_ptr<GoodsDetailSizeModel> sizeData,
                                                     bool canGWC, std::shared_ptr<PMInfo> info,
                                                     const QVariant &minPriceID)
    : Kit::View(frame)
    , SizeModel(std::move(sizeData))
    , pminfo(std::move(info))
    , MinPriceID(minPriceID)
    , isCanGWC(canGWC)
    , SizeBackModel(std::make_shared<GoodsDetailSizeBackModel>())
    , SelectStageModel(GoodsStageModel::noInstallment())
{
    setBackgroundColor(Qt::white);
    CreatUI();
}

// Decides whether the installment area is built at all. Where it is not, StageView and
// StageMessageLab stay null, which is why their users test them first.
bool GoodsDetailSizeSelectView::installments() const
{
    return Kit::Bundle::edition() == Kit::Bundle::Edition::Tovima;
}

void GoodsDetailSizeSelectView::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = frame().height();

    // The picture starts 20 above the sheet's own top edge and ends at 50, clear of the line drawn
    // at 60.
    Icon = new Kit::ImageView(QRectF(10, -20, 70, 70));
    Icon->setBorderWidth(1);
    Icon->setBorderColor(QColor(240, 240, 240));
    Icon->setBackgroundColor(Qt::white);
    if (SizeModel && SizeModel->good && !SizeModel->good->img.isEmpty())
        Icon->setImageWithURL(QUrl(SizeModel->good->img), QStringLiteral("placeholder"));
    addSubview(Icon);

    PriceLab = sizeLabel(this, QRectF(90, 5, W - 80, 50), Kit::systemFont(18), Qt::red);
    PriceLab->setNumberOfLines(0);

    auto *close = new Kit::Button(QRectF(W - 40, 5, 30, 30));
    close->setImage(QStringLiteral("ico_close"));
    close->addTarget(this, [this] { CloseView(); });
    addSubview(close);

    sizeLine(this, QRectF(0, 60, W, 1));
    Savelab = sizeLabel(this, QRectF(10, 60, W, 30), Kit::systemFont(12), Qt::red);
    Savelab->setHidden(true);
    sizeLine(this, QRectF(0, 90, W, 1));

    // The scroll area lies between the header, which ends at 90, and the 50 high confirm button. A
    // sheet 500 high leaves it 360; qMax keeps a very low sheet from giving a negative height.
    MainScorllView = new Kit::ScrollView(QRectF(0, 90, W, qMax(0.0, H - 50 - 90)));
    MainScorllView->setBackgroundColor(Qt::white);
    MainScorllView->setShowsHorizontalScrollIndicator(false);
    MainScorllView->setShowsVerticalScrollIndicator(false);
    addSubview(MainScorllView);

    SelectSizeView();
    // SizeView's height depends on how the value buttons wrap, so it is known only after
    // SelectSizeView() has run.
    const double lineTop = SizeView->frame().bottom() + 5;
    sizeLine(MainScorllView, QRectF(0, lineTop, W, 1));
    m_contentBottom = lineTop + 1;
    MainScorllView->setContentSize(QSizeF(W, m_contentBottom));
    if (installments())
        CreatStageArea(lineTop + 1);

    ljgmtn = new Kit::Button(QRectF(0, H - 50, W, 50));
    ljgmtn->setTag(1603);
    ljgmtn->setTitle(QStringLiteral("确定"));
    ljgmtn->setTitleColor(Qt::white);
    ljgmtn->titleLabel()->setFont(Kit::systemFont(14));
    ljgmtn->setBackgroundColor(kSizeRed);
    ljgmtn->addTarget(this, [this] { BtnClicked(); });
    addSubview(ljgmtn);

    // These two come last: choosing the first values writes to the price, saving, quantity and
    // confirm views, which must all exist by then.
    GetAllSize();
    SelectfirstBtn();
}

// Adds one strip per spec group, then the quantity row. ShowArr and SelectArr are filled in the
// same group order, so a button's groupIndex is valid in both.
void GoodsDetailSizeSelectView::SelectSizeView()
{
    const double W = Kit::Screen::width();
    SizeView = new Kit::View(QRectF(0, 0, W, 0));
    SizeView->setBackgroundColor(Qt::white);
    MainScorllView->addSubview(SizeView);
    ShowArr = SizeModel ? SizeModel->GetShowModel() : GoodsDetailSizeShowModelList();

    const QFont valueFont = Kit::systemFont(12);
    double top = 0;
    for (int g = 0; g < ShowArr.size(); ++g) {
        const auto &group = ShowArr.at(g);
        auto *strip = new Kit::View(QRectF(0, top, W, 10));
        strip->setBackgroundColor(Qt::white);
        SizeView->addSubview(strip);
        sizeLabel(strip, QRectF(10, 5, W - 20, 20), valueFont, kSizeGrey, group->name);
        // The entry's value is left unset here, which counts as nothing picked in this group until
        // SizeSelectAcion() stores a title in it.
        auto entry = std::make_shared<GoodsDetailSpecModel>();
        entry->id = group->id;
        entry->name = group->name;
        SelectArr.append(entry);

        double bottom = 0;
        QRectF previous;
        int row = 0;
        for (int i = 0; i < group->value.size(); ++i) {
            const QString value = group->value.at(i);
            const double textWidth = Kit::Label::textSize(value, valueFont, QSizeF(1000, 30)).width();
            // A button is at least a sixth of the screen wide. On a 360 wide screen a 35 wide text
            // gets the minimum of 60, while a 70 wide text gets 90, its own width plus 20.
            const double width = textWidth <= W / 6 - 20 ? W / 6 : textWidth + 20;
            double x = 10;
            if (i > 0) {
                x = previous.right() + 10;
                if (W - previous.right() < width) {
                    x = 10;
                    ++row;
                }
            }
            // Rows are 35 apart and start at 30, below the group's name: row 0 sits at 30, row 1
            // at 65. With 30 high buttons this leaves a gap of 5.
            auto *button = new GoodsDetailSizeValueButton(QRectF(x, 35 * row + 30, width, 30));
            button->groupId = group->id;
            button->groupIndex = g;
            button->position = i;
            // Group 12 at position 3 gets the tag 1203. Picking in this view goes by groupIndex
            // and position, not by the tag, so a tag of 0 does no harm here.
            button->setTag(GoodsDetailSizeRules::valueButtonTag(group->id, i));
            button->setTitle(value);
            button->titleLabel()->setFont(valueFont);
            button->setCornerRadius(2);
            button->setBorderWidth(1);
            showPicked(button, false);
            button->addTarget(this, [this, button] { SizeSelectAcion(button); });
            strip->addSubview(button);
            SelectBtnArr.append(button);
            previous = button->frame();
            bottom = previous.bottom();
        }
        // The strip gets its real height only now that the last row is known. Two rows end at 95,
        // so the strip becomes 105 high and the next group starts there.
        strip->setFrame(QRectF(0, top, W, bottom + 10));
        top += bottom + 10;
    }

    sizeLine(SizeView, QRectF(0, top, W, 1));
    const double rowTop = top + 1 + 5;
    sizeLabel(SizeView, QRectF(10, rowTop + 5, 50, 20), valueFont, kSizeGrey, QStringLiteral("数量："));
    XGLab = sizeLabel(SizeView, QRectF(70, rowTop + 5, W / 3, 20), Kit::systemFont(10), kSizeGrey);
    minusButton = sizeStepButton(SizeView, QRectF(W - 110, rowTop, 30, 30), QStringLiteral("-"), 10086);
    minusButton->addTarget(this, [this] { SubtractNum(); });
    // Starting 1 before the minus button's right edge lets the two 1 wide borders share a line;
    // the plus button does the same with the field. The three span W - 110 to W - 12.
    NumFiled = new Kit::TextField(QRectF(minusButton->frame().right() - 1, rowTop, 40, 30));
    NumFiled->setBackgroundColor(Qt::white);
    NumFiled->setTextColor(Qt::black);
    NumFiled->setFont(Kit::systemFont(15));
    NumFiled->setTextAlignment(Qt::AlignCenter);
    NumFiled->setKeyboardType(Kit::KeyboardType::NumberPad);
    NumFiled->setBorderWidth(1);
    NumFiled->setBorderColor(Qt::black);
    NumFiled->setText(QString::number(SelectNum));
    // As the delegate this view filters each edit in shouldChangeCharactersInRange() and takes
    // over the number in textFieldDidEndEditing().
    NumFiled->setDelegate(this);
    SizeView->addSubview(NumFiled);
    plusButton = sizeStepButton(SizeView, QRectF(NumFiled->frame().right() - 1, rowTop, 30, 30),
                                QStringLiteral("+"), 10010);
    plusButton->addTarget(this, [this] { AddNum(); });
    // The view was created with no height; CreatUI() reads the bottom set here to place what
    // follows.
    SizeView->setFrame(QRectF(0, 0, W, rowTop + 30));
}

void GoodsDetailSizeSelectView::CreatStageArea(double top)
{
    const double W = Kit::Screen::width();
    const QString title = QStringLiteral("分期支付(可选)");
    const QFont titleFont = Kit::boldSystemFont(12);
    // The title is measured so that the message beside it can start 10 after its end and still
    // stop 10 short of the right edge.
    const double titleWidth = Kit::Label::textSize(title, titleFont, QSizeF(1000, 15)).width();
    sizeLabel(MainScorllView, QRectF(10, top + 10, titleWidth, 15), titleFont, Qt::black, title);
    StageMessageLab = sizeLabel(MainScorllView, QRectF(20 + titleWidth, top + 10, W - 30 - titleWidth, 15),
                                Kit::systemFont(12), kSizeRed);
    StageShowView = new Kit::View(QRectF(0, top + 30, W, 0));
    MainScorllView->addSubview(StageShowView);
    StageView = new GoodsDetailStagesView(false, false);
    StageView->setFrame(StageShowView->bounds());
    StageShowView->addSubview(StageView);
    // The callbacks hold a guarded pointer instead of the bare view, so a late call does nothing
    // once the sheet has been destroyed.
    QPointer<GoodsDetailSizeSelectView> self(this);
    // The value passed is a height. Container, list and scroll content must grow together, or the
    // lower plans could not be scrolled to: a container at 230 with a height of 120 makes the
    // content 350 high.
    StageView->WidthBack = [self](double height) {
        if (!self || !self->StageShowView)
            return;
        const QRectF f = self->StageShowView->frame();
        self->StageShowView->setFrame(QRectF(f.x(), f.y(), f.width(), height));
        self->StageView->setFrame(self->StageShowView->bounds());
        self->MainScorllView->setContentSize(QSizeF(f.width(), f.y() + height));
    };
    StageView->StageBlock = [self](const std::shared_ptr<GoodsStageModel> &plan) {
        if (self)
            self->takePlan(plan);
    };
    // Until the list reports a height the content ends just below the heading. This replaces the
    // size CreatUI() set for a sheet without the installment area.
    MainScorllView->setContentSize(QSizeF(W, top + 30));
}

void GoodsDetailSizeSelectView::GetAllSize()
{
    if (!SizeModel)
        return;
    for (const auto &product : SizeModel->products) {
        if (!product)
            continue;
        auto entry = std::make_shared<GoodsDetailSelectSizeModel>();
        entry->ModelArr = product->GetSizeSpecModel();
        entry->Goodid = product->id;
        entry->store_nums = product->store_nums;
        AllSizeArr.append(entry);
    }
}

// Makes the opening choice by calling the same action a tap does, so buttons, SelectArr and match
// stay consistent. If MinPriceID names a product, its values are picked; without one, the first
// value of each group is.
void GoodsDetailSizeSelectView::SelectfirstBtn()
{
    // A goods without spec groups is its one product: nothing to pick, the match is at hand.
    if (ShowArr.isEmpty()) {
        CheckAllGoods();
        return;
    }
    if (ShareMethod::isEmpty(MinPriceID)) {
        // Each pick runs a match of its own. With two groups the first one still sees an empty
        // second group and may find no product; the last pick settles the result.
        for (const auto &button : std::as_const(SelectBtnArr)) {
            if (button && button->position == 0)
                SizeSelectAcion(button);
        }
        return;
    }
    if (!SizeModel)
        return;
    // When no product carries this id nothing is picked, and the match state stays NotYet.
    const QString wanted = MinPriceID.toString();
    for (const auto &product : SizeModel->products) {
        if (!product || product->id.toString() != wanted || wanted.isEmpty())
            continue;
        for (const auto &spec : product->GetSizeSpecModel()) {
            for (const auto &button : std::as_const(SelectBtnArr)) {
                // Group ids are compared without surrounding spaces, but the value must equal the
                // button's title exactly.
                if (button && button->groupId.trimmed() == spec->id.trimmed() && button->title() == spec->value)
                    SizeSelectAcion(button);
            }
        }
        return;
    }
}

// Sets the flag together with the colours, so that what is shown and what SizeSelectAcion() tests
// cannot drift apart.
void GoodsDetailSizeSelectView::showPicked(GoodsDetailSizeValueButton *button, bool picked)
{
    button->picked = picked;
    button->setTitleColor(picked ? Qt::white : Qt::black);
    button->setBackgroundColor(picked ? kSizeRed : Qt::white);
    button->setBorderColor(picked ? kSizeRed : Qt::black);
}

void GoodsDetailSizeSelectView::SizeSelectAcion(GoodsDetailSizeValueButton *button)
{
    if (!button)
        return;
    // A tap on a picked value changes nothing: a value can be replaced by another of its group but
    // not unpicked.
    if (!button->picked) {
        showPicked(button, true);
        if (auto entry = SelectArr.value(button->groupIndex))
            entry->value = button->title();
        CheckAllGoods();
    }
    // Clears the group's earlier pick, leaving one per group. This may follow the match because
    // CheckAllGoods() reads SelectArr, where the new value has already overwritten the old one,
    // and not the buttons' flags.
    for (const auto &other : std::as_const(SelectBtnArr)) {
        if (other && other != button && other->groupIndex == button->groupIndex && other->picked)
            showPicked(other, false);
    }
}

void GoodsDetailSizeSelectView::CheckAllGoods()
{
    QList<GoodsDetailSizeRules::Pick> picks;
    for (const auto &entry : std::as_const(SelectArr))
        picks.append({ entry->id, entry->value });
    const int index = GoodsDetailSizeRules::matchProduct(picks, AllSizeArr);
    // Without a product only the match state and the confirm button change. The price line and
    // SizeBackModel keep showing the last matched product.
    if (index < 0 || !SizeModel || index >= SizeModel->products.size()) {
        m_match = GoodsDetailSizeRules::MatchState::NoProduct;
        setConfirm(GoodsDetailSizeRules::confirmButton(m_match, false, false, ljgmtn->title()));
        return;
    }
    // The state has to be set before takePlan() and GetModelSetView() run, since both leave the
    // confirm button alone while it is NoProduct.
    m_match = GoodsDetailSizeRules::MatchState::Matched;
    // A plan was worked out for another product's price: the new product starts without one.
    if (FenQiNow)
        takePlan(GoodsStageModel::noInstallment());
    // Enabled only for the moment: GetModelSetView() below turns the button off again when the
    // product has no stock, and the title stays.
    setConfirm({ QStringLiteral("确定"), true });
    auto product = SizeModel->products.at(index);
    const QString id = product->id.toString();
    // If several products share the id, the first of them is the one shown and reported.
    for (const auto &p : SizeModel->products) {
        if (p && p->id.toString() == id) {
            product = p;
            break;
        }
    }
    GetModelSetView(product);
    // Comes after the repaint because a plan reported back through StageBlock repaints from
    // SizeBackModel->Model, which must already be the new product.
    if (StageView)
        StageView->GetDataWithMoney(product->cost_price, 0);
}

void GoodsDetailSizeSelectView::setConfirm(const GoodsDetailSizeRules::ConfirmButton &state)
{
    ljgmtn->setTitle(state.title);
    ljgmtn->setEnabled(state.enabled);
    ljgmtn->setBackgroundColor(state.enabled ? kSizeRed : kSizeLightGrey);
}

// The common end of each change to product, quantity, limit or plan. It applies the product to
// SizeBackModel first, because SetSelectNumButtonStats() reads it from there.
void GoodsDetailSizeSelectView::GetModelSetView(const std::shared_ptr<GoodsDetailProductsModel> &product)
{
    using namespace GoodsDetailSizeRules;
    NumFiled->setText(QString::number(SelectNum));
    SizeBackModel->apply(product, SelectNum);

    const QString line = priceLine(product.get());
    // Splits the line to style its parts separately, which relies on the stock word standing right
    // before the line break. In "￥12.00   有货\n商品编号：A1" the break is at 11, so the head is the
    // first 9 characters and the rest starts with the break itself.
    const int cut = line.indexOf(u'\n');
    const QString word = stockWord(product ? product->store_nums : QVariant());
    const QString head = line.left(cut - word.size());
    Kit::AttributedText price;
    price.append(head);
    price.append(word, Kit::systemFont(13), Qt::black);
    price.append(line.mid(cut), Kit::systemFont(13), kSizeGrey);
    PriceLab->setAttributedText(price);

    XGLab->setText(limitLine(Is_XG, product ? product->xgnum : QVariant()));
    if (StageMessageLab)
        StageMessageLab->setText(stageMessage(product ? product->cost_price : QVariant(),
                                              SelectStageModel && SelectStageModel->noCanStage()));

    const auto &seller = Singleton::shareInstance()->sellerInfo;
    const auto saving = savingLine(product.get(), SelectNum, pminfo && pminfo->isAllCaswDough(),
                                   seller ? seller->all_virtual_amount : QVariant());
    const double W = Kit::Screen::width();
    const double H = frame().height();
    Savelab->setText(saving.value_or(QString()));
    Savelab->setHidden(!saving);
    // The scroll area takes over the saving line's room when that is hidden. On a sheet 500 high
    // it starts at 91 with a height of 359, or at 61 with 389; both end at the confirm button.
    const QRectF scroll = saving ? QRectF(0, Savelab->frame().bottom() + 1, W, qMax(0.0, H - 50 - Savelab->frame().bottom() - 1))
                                 : QRectF(0, 61, W, qMax(0.0, H - 50 - 61));
    // The animation block may run when the scroll view is already gone, so it checks a guarded
    // pointer.
    QPointer<Kit::ScrollView> area = MainScorllView;
    Kit::animate(0.5, [area, scroll] {
        if (area)
            area->setFrame(scroll);
    });

    SetSelectNumButtonStats();
    // A repaint for another reason, such as setIs_XG(), must not enable the button while the
    // picked values name no product.
    if (m_match != MatchState::NoProduct) {
        const bool inStock = product && wholeNumber(product->store_nums) > 0;
        ljgmtn->setEnabled(inStock);
        ljgmtn->setBackgroundColor(inStock ? kSizeRed : kSizeLightGrey);
    }
}

void GoodsDetailSizeSelectView::SetSelectNumButtonStats()
{
    using namespace GoodsDetailSizeRules;
    const auto &product = SizeBackModel->Model;
    const bool plan = SelectStageModel && !SelectStageModel->isNoInstallment();
    // Without a product both limit and stock count as 0.
    const QuantityControls c = quantityControls(SelectNum, Is_XG, product ? wholeNumber(product->xgnum) : 0,
                                                product ? wholeNumber(product->store_nums) : 0, plan);
    // The field and SizeBackModel were filled with SelectNum before this point, so both are
    // written again once a plan forces the quantity to 1.
    if (plan) {
        SelectNum = 1;
        NumFiled->setText(QStringLiteral("1"));
        SizeBackModel->apply(product, SelectNum);
    }
    auto look = [](Kit::Control *control, bool enabled) {
        control->setEnabled(enabled);
        control->setBorderColor(enabled ? Qt::black : kSizeDisabledGrey);
    };
    look(NumFiled, c.fieldEnabled);
    NumFiled->setTextColor(c.fieldEnabled ? Qt::black : kSizeDisabledGrey);
    look(minusButton, c.minusEnabled);
    minusButton->setTitleColor(c.minusEnabled ? Qt::black : kSizeDisabledGrey);
    look(plusButton, c.plusEnabled);
    plusButton->setTitleColor(c.plusEnabled ? Qt::black : kSizeDisabledGrey);
}

// Stores the plan before calling StageModelBack, and reports "no installment" as well, so the
// listener learns when a plan is dropped.
void GoodsDetailSizeSelectView::takePlan(const std::shared_ptr<GoodsStageModel> &plan)
{
    if (!plan)
        return;
    SelectStageModel = plan;
    if (StageModelBack)
        StageModelBack(plan);
    FenQiNow = !plan->isNoInstallment();
    // Set here already because GetModelSetView() works out the saving line from SelectNum before
    // the button states are refreshed.
    if (FenQiNow)
        SelectNum = 1;
    if (m_match != GoodsDetailSizeRules::MatchState::NoProduct)
        ljgmtn->setTitle(FenQiNow ? QStringLiteral("立即分期") : QStringLiteral("确定"));
    GetModelSetView(SizeBackModel->Model);
}

// Before the first match there is nothing to repaint; the flag is then picked up by the repaint
// that the match brings.
void GoodsDetailSizeSelectView::setIs_XG(bool isXG)
{
    Is_XG = isXG;
    if (SizeBackModel->Model)
        GetModelSetView(SizeBackModel->Model);
}

void GoodsDetailSizeSelectView::SubtractNum()
{
    SelectNum = GoodsDetailSizeRules::afterMinus(SelectNum);
    GetModelSetView(SizeBackModel->Model);
}

void GoodsDetailSizeSelectView::AddNum()
{
    const auto &product = SizeBackModel->Model;
    const int next = GoodsDetailSizeRules::afterPlus(SelectNum, Is_XG,
                                                     product ? GoodsDetailSizeRules::wholeNumber(product->xgnum) : 0,
                                                     product ? GoodsDetailSizeRules::wholeNumber(product->store_nums) : 0);
    // At the bound nothing changes, so no repaint is needed: with a limit of 3 in force, a tap at
    // 3 ends here.
    if (next == SelectNum)
        return;
    SelectNum = next;
    GetModelSetView(product);
}

bool GoodsDetailSizeSelectView::shouldChangeCharactersInRange(Kit::TextField *textField, int location,
                                                              int length, const QString &replacement)
{
    return GoodsDetailSizeRules::acceptsQuantityEdit(textField->text(), location, length, replacement);
}

// A typed number reaches SelectNum only here, so the price and result lag behind the field while
// it is being edited. With a limit of 5 in force, typing 8 shows the toast and gives 5.
void GoodsDetailSizeSelectView::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (textField != NumFiled)
        return;
    const auto &product = SizeBackModel->Model;
    const auto ended = GoodsDetailSizeRules::quantityAfterEditing(
        textField->text(), Is_XG, product ? GoodsDetailSizeRules::wholeNumber(product->xgnum) : 0);
    if (ended.overLimit)
        Kit::Toast::show(QStringLiteral("超出限购数量"));
    SelectNum = ended.quantity;
    GetModelSetView(product);
}

// Ending the edit is what brings a typed number into SelectNum, so the closing and confirming
// paths call this first.
void GoodsDetailSizeSelectView::keyBoardHide()
{
    if (NumFiled && NumFiled->isEditing())
        NumFiled->resignFirstResponder();
}

// Passes the shared result itself, not a copy: whoever keeps it sees later changes of product and
// quantity too.
void GoodsDetailSizeSelectView::upDateData()
{
    if (SizeSelectBlock)
        SizeSelectBlock(SizeBackModel);
}

// The order matters: the edit ends first so that the result holds the typed quantity, then the
// result is handed over, and SizeViewBack comes last because its receiver may remove the sheet.
void GoodsDetailSizeSelectView::CloseView()
{
    keyBoardHide();
    if (SizeSelectBlock)
        SizeSelectBlock(SizeBackModel);
    if (SizeViewBack)
        SizeViewBack(1);
}

void GoodsDetailSizeSelectView::BtnClicked()
{
    keyBoardHide();
    if (Kit::defaults().integerForKey(QStringLiteral("Sellerid")) == 10) {
        auto *login = new LoginView(Kit::Screen::bounds(), 0);
        QPointer<GoodsDetailSizeSelectView> self(this);
        // A result of 1 repeats the whole action, which reads Sellerid again, so the buyer need
        // not tap twice. The choice is untouched by the login.
        login->setLoginViewBackBlock([self](int result) {
            if (self && result == 1)
                self->BtnClicked();
        });
        login->present(Singleton::getRootView());
        return;
    }
    // The goods page waits for its purchase-limit count and may go with this sheet meanwhile:
    // the block runs from a copy of its own.
    if (IsBuyNow || FenQiNow) {
        // A plan in force takes this way even when IsBuyNow is false, so an installment choice
        // never goes to the cart. The blocks receive only a 1; product and quantity travel through
        // SizeSelectBlock.
        if (const auto buyNow = SizeBuyNow)
            buyNow(1);
    } else if (const auto addCart = SizeAddCart) {
        addCart(1);
    }
}
