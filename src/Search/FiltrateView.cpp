/*
 * Loads the sales policies, builds the filter controls from them and turns the user's choices into
 * a confirmed filter. The controls do not exist until a usable reply has arrived, so methods that
 * may run earlier check the fields for null. Pending choices live in plicySelectArr and the two
 * text fields; FiltrateModel changes only in SureAction, and CheckData copies it back onto the
 * controls.
 */
#include "Search/FiltrateView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Search/FiltrateRules.h"
#include "Kit/RecordMapper.h"

namespace {

const QColor filtrateGrey(240, 240, 240);
const QColor filtrateRed(255, 61, 0);
const QColor filtrateLine(247, 247, 247);
const QColor filtrateTitle(28, 28, 28);

} // namespace

FiltrateView::FiltrateView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
    , FiltrateModel(std::make_shared<GoodsDetailFiltrateModel>())
{
    setBackgroundColor(Qt::white);
    GetDataFromNet();
}

void FiltrateView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // A reply without data ends silently and leaves the panel without controls; one with
        // another code than "0000" shows its message, if it has one.
        if (data.isNull() || !data.isValid())
            return;
        const QVariantMap reply = data.toMap();
        if (reply.value(QStringLiteral("Code")).toString() != QLatin1String("0000")) {
            const QString message = reply.value(QStringLiteral("Message")).toString();
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        const QVariant list = reply.value(QStringLiteral("Data"));
        // The controls are built once: a further reply after that is ignored, since a second run
        // would append the policies and buttons again.
        if (ShareMethod::isEmpty(list) || !SellPolicyArr.isEmpty() || MainScrollView)
            return;
        const auto policies = Kit::mapRecordList<GoodsDetailSellPolicyModel>(list);
        if (!policies || policies->isEmpty())
            return;
        SellPolicyArr.append(*policies);
        CreatUI();
    };
    net->RequestData(42, { { QStringLiteral("goodAction"), QStringLiteral("get_screen_list") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void FiltrateView::CreatUI()
{
    const double PW = frame().width();
    const double PH = frame().height();
    MainScrollView = new Kit::ScrollView(QRectF(0, 20, PW, PH - 70), this);
    MainScrollView->setBackgroundColor(Qt::white);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    // The order matters: the price zone takes its top from the bottom of the policy view, and the
    // content size takes its height from the price zone.
    CreatSellPlicyView();
    CreatPriceZoneView();
    MainScrollView->setContentSize(QSizeF(PW, PriceZoneView->frame().bottom() + 10));
    // The reply can come when the panel is already on screen, and Qt keeps children added to a
    // visible parent hidden until they are shown. The views inside the scroll view were added
    // before this call and appear with it.
    MainScrollView->show();

    resetButton = new Kit::Button(QRectF(0, PH - 69, PW / 2, 49), this);
    resetButton->setBackgroundColor(Qt::white);
    resetButton->setTitle(QStringLiteral("重置"));
    resetButton->setTitleColor(filtrateTitle);
    resetButton->titleLabel()->setFont(Kit::systemFont(15));
    resetButton->addTarget(this, [this] { ResetAction(); });
    resetButton->show();
    sureButton = new Kit::Button(QRectF(PW / 2, PH - 69, PW / 2, 49), this);
    sureButton->setBackgroundColor(filtrateRed);
    sureButton->setTitle(QStringLiteral("确定"));
    sureButton->setTitleColor(Qt::white);
    sureButton->titleLabel()->setFont(Kit::systemFont(15));
    sureButton->addTarget(this, [this] { SureAction(); });
    sureButton->show();
    // Made after the two buttons, so it is stacked above them and stays visible along their top
    // edge.
    auto *line = new Kit::View(QRectF(0, PH - 69, PW, 1), this);
    line->setBackgroundColor(filtrateLine);
    line->show();
}

void FiltrateView::CreatSellPlicyView()
{
    const double PW = frame().width();
    const double W = Kit::Screen::bounds().width();
    // The height is known only after the buttons have wrapped, so it starts at 0 and is set at the
    // end.
    SellPlicyView = new Kit::View(QRectF(0, 0, PW, 0), MainScrollView);
    auto *title = new Kit::Label(QRectF(10, 10, W, 20), SellPlicyView);
    title->setText(QStringLiteral("销售政策："));
    title->setTextColor(filtrateTitle);
    title->setFont(Kit::systemFont(13));
    // The minimum button width lets three short names fill a row, with margins and gaps of 10. At
    // PW 300 it is about 86.7: the buttons start at 10, 106.7 and 203.3, and the third ends at
    // 290.
    const double d = (PW - 40) / 3;
    double right = 0;
    int row = 0;
    double bottom = 0;
    for (int i = 0; i < SellPolicyArr.size(); ++i) {
        const QString name = SellPolicyArr[i]->name;
        const double width
            = std::max(ShareMethod::sizeWithString(name, Kit::systemFont(13), 1000, 30).width() + 20, d);
        double x = right + 10;
        // Continuing that example, a fourth button would need 290 + 86.7, which is not below 300,
        // so it starts the next row at x 10, 40 further down.
        if (!(right + width < PW)) {
            ++row;
            x = 10;
        }
        auto *button = new Kit::Button(QRectF(x, 40.0 * row + 40, width, 30), SellPlicyView);
        button->setTitle(name);
        button->setTitle(name, Kit::ControlState::Selected);
        button->setTitleColor(QColor(77, 77, 77));
        button->setTitleColor(filtrateRed, Kit::ControlState::Selected);
        button->titleLabel()->setFont(Kit::systemFont(13));
        button->setBorderWidth(1);
        button->setCornerRadius(5);
        button->setClipsToBounds(true);
        // The tag carries the index in SellPolicyArr; SellPolicySelect subtracts the same 1000.
        button->setTag(1000 + i);
        markPolicy(button, false);
        button->addTarget(this, [this, button] { SellPolicySelect(button); });
        policyButtons.append(button);
        right = button->frame().right();
        bottom = button->frame().bottom();
    }
    const double lineY = SellPolicyArr.isEmpty() ? 10 : bottom + 10;
    auto *line = new Kit::View(QRectF(0, lineY, PW, 1), SellPlicyView);
    line->setBackgroundColor(filtrateLine);
    // CreatPriceZoneView reads this frame, so it must be final before that method runs.
    SellPlicyView->setFrame(QRectF(0, 0, PW, lineY + 1));
}

void FiltrateView::CreatPriceZoneView()
{
    const double PW = frame().width();
    const double W = Kit::Screen::bounds().width();
    // Both fields have the width of a policy column. At PW 300 the minimum field spans 10 to 96.7,
    // the dash the next 20, and the maximum field 116.7 to 203.3.
    const double e = (PW - 40) / 3;
    PriceZoneView = new Kit::View(QRectF(0, SellPlicyView->frame().bottom(), PW, 80), MainScrollView);
    auto *title = new Kit::Label(QRectF(10, 10, W, 20), PriceZoneView);
    title->setText(QStringLiteral("价格区间（元）："));
    title->setTextColor(filtrateTitle);
    title->setFont(Kit::systemFont(13));
    auto field = [this](const QRectF &frame, const QString &placeholder) {
        auto *f = new Kit::TextField(frame, PriceZoneView);
        f->setPlaceholder(placeholder);
        f->setTextAlignment(Qt::AlignCenter);
        f->setFont(Kit::systemFont(13));
        f->setBackgroundColor(filtrateGrey);
        f->setCornerRadius(5);
        f->setClipsToBounds(true);
        f->setKeyboardType(Kit::KeyboardType::NumberPad);
        // Makes this panel judge each edit through shouldChangeCharactersInRange.
        f->setDelegate(this);
        return f;
    };
    MinTextFiled = field(QRectF(10, 40, e, 30), QStringLiteral("最低价"));
    auto *dash = new Kit::Label(QRectF(MinTextFiled->frame().right(), 40, 20, 30), PriceZoneView);
    dash->setText(QStringLiteral("-"));
    dash->setTextAlignment(Qt::AlignCenter);
    dash->setTextColor(QColor(153, 153, 153));
    dash->setBackgroundColor(Qt::white);
    dash->setFont(Kit::systemFont(13));
    MaxTextFiled = field(QRectF(dash->frame().right(), 40, e, 30), QStringLiteral("最高价"));
    PriceZoneView->setFrame(QRectF(0, SellPlicyView->frame().bottom(), PW, MaxTextFiled->frame().bottom() + 10));
}

// Sets the selected state and its colours together, so they cannot drift apart. It leaves
// plicySelectArr alone; callers must update that themselves.
void FiltrateView::markPolicy(Kit::Button *button, bool selected)
{
    button->setSelected(selected);
    button->setBackgroundColor(selected ? QColor(Qt::white) : filtrateGrey);
    button->setBorderColor(selected ? filtrateRed : filtrateGrey);
}

void FiltrateView::SellPolicySelect(Kit::Button *button)
{
    const int index = button->tag() - 1000;
    // Guards against a button whose tag lies outside the policy range.
    if (index < 0 || index >= SellPolicyArr.size())
        return;
    const auto policy = SellPolicyArr.at(index);
    if (button->isSelected()) {
        markPolicy(button, false);
        plicySelectArr.removeAll(policy);
    } else {
        markPolicy(button, true);
        // Appending keeps the order of choosing: a policy that is deselected and chosen again
        // moves to the end.
        plicySelectArr.append(policy);
    }
}

// Clears only the controls and the pending choice. FiltrateModel keeps the last confirmed filter,
// so CheckData can bring it back until 确定 is pressed.
void FiltrateView::ResetAction()
{
    if (MinTextFiled)
        MinTextFiled->setText(QString());
    if (MaxTextFiled)
        MaxTextFiled->setText(QString());
    for (Kit::Button *button : policyButtons)
        markPolicy(button, false);
    plicySelectArr.clear();
}

void FiltrateView::SureAction()
{
    const QString minText = MinTextFiled ? MinTextFiled->text() : QString();
    const QString maxText = MaxTextFiled ? MaxTextFiled->text() : QString();
    if (FiltrateRules::confirm(*FiltrateModel, plicySelectArr, minText, maxText)) {
        // No null check is needed: confirm swaps only when both texts are non-empty, which
        // requires both fields to exist.
        MinTextFiled->setText(FiltrateModel->Min_Price);
        MaxTextFiled->setText(FiltrateModel->Max_Price);
    }
    if (SureBackModel)
        SureBackModel(FiltrateModel);
}

void FiltrateView::CheckData()
{
    // Starts from empty controls; otherwise the confirmed policies would be appended to those
    // already pending.
    ResetAction();
    plicySelectArr.append(FiltrateModel->SellPolicyArr);
    for (Kit::Button *button : policyButtons) {
        for (const auto &policy : FiltrateModel->SellPolicyArr) {
            // Buttons are matched by title. Before the controls exist this loop does nothing,
            // though plicySelectArr is filled already.
            if (button->title() == policy->name)
                markPolicy(button, true);
        }
    }
    if (MinTextFiled)
        MinTextFiled->setText(FiltrateModel->Min_Price);
    if (MaxTextFiled)
        MaxTextFiled->setText(FiltrateModel->Max_Price);
}

void FiltrateView::HideKeyBoard()
{
    if (MinTextFiled)
        MinTextFiled->resignFirstResponder();
    if (MaxTextFiled)
        MaxTextFiled->resignFirstResponder();
}

bool FiltrateView::isPureInt(const QString &text)
{
    return FiltrateRules::isPureInt(text);
}

bool FiltrateView::shouldChangeCharactersInRange(Kit::TextField *, int, int, const QString &replacement)
{
    return FiltrateRules::acceptsReplacement(replacement);
}

void FiltrateView::mousePressEvent(QMouseEvent *event)
{
    // A press on the panel itself closes the keyboard, then gets its normal handling.
    HideKeyBoard();
    Kit::View::mousePressEvent(event);
}
