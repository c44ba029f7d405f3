/*
 * Builds the income page in code and fills it from one request made at the end of construction.
 * CreatUI makes the figure labels without text and measures the fixed blocks, layOutUnderPanel
 * places whatever depends on the height of the folding panel, and GetdataFromNet puts the texts
 * from MyRevenueRules into the labels when the reply comes. The toggle's selected state is the
 * record of whether the panel is open: ShowAllEarn reads it and runs the same layout with a height
 * of 0 or 50.
 */
#include "Wallet/MyRevenueView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Network/X_Net.h"
#include "Wallet/MyRevenueListView.h"
#include "Wallet/MyRevenueRules.h"
#include "Wallet/WalletViews.h"

#include <QPointer>

namespace {

const QColor grey(116, 116, 116);

// Adds the block to parent at once; the returned pointer lets the caller fill it and work out the
// next block's top from its frame.
Kit::View *whiteBlock(Kit::View *parent, double top, double height)
{
    auto *block = new Kit::View(QRectF(0, top, Kit::Screen::width(), height));
    block->setBackgroundColor(Qt::white);
    parent->addSubview(block);
    return block;
}

Kit::View *divider(Kit::View *parent, const QRectF &frame)
{
    auto *line = new Kit::View(frame);
    line->setBackgroundColor(Kit::RGBColor(225, 225, 225));
    parent->addSubview(line);
    return line;
}

// A figure over its caption in one half of a block.
Kit::Label *halfFigure(Kit::View *block, bool right, double top, const QString &caption, const QColor &color)
{
    // Figure and caption take 20 each, so a block has to reach top + 40: a top of 5 ends at 45 in
    // the block of 50, and 55 ends at 95 in the blocks of 100.
    const double half = Kit::Screen::width() / 2;
    const double x = right ? half : 0;
    Kit::Label *figure = WalletViews::label(block, QRectF(x, top, half, 20), QString(), 12, color, Qt::AlignCenter);
    WalletViews::label(block, QRectF(x, top + 20, half, 20), caption, 12, grey, Qt::AlignCenter);
    return figure;
}

} // namespace

MyRevenueView::MyRevenueView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("我的收入"));
    auto *withdraw = new Kit::Button(QRectF(Kit::Screen::width() - 50, 5, 50, 30));
    withdraw->setTag(4000);
    withdraw->setTitle(QStringLiteral("提现"));
    withdraw->setTitleColor(Qt::black);
    withdraw->titleLabel()->setFont(Kit::systemFont(14));
    withdraw->addTarget(this, [this, withdraw] { BtnClicked(withdraw); });
    topImageView->addSubview(withdraw);
    // The button sits inside this image view, so taps have to be let through it.
    topImageView->setUserInteractionEnabled(true);
    CreatUI();
}

void MyRevenueView::CreatUI()
{
    const double w = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    MainScrollView = new Kit::ScrollView(QRectF(0, top, w, Kit::Screen::height() - 50));
    MainScrollView->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    MainScrollView->setBounces(false);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    addSubview(MainScrollView);

    // The height stays 0 until layOutUnderPanel sets it, because it depends on where the toggle
    // ends up under the panel.
    HeadView = new Kit::View(QRectF(0, 0, w, 0));
    HeadView->setBackgroundColor(WalletViews::accent());
    MainScrollView->addSubview(HeadView);
    Kit::Label *caption = WalletViews::label(HeadView, QRectF(10, 0, w - 20, 20), QStringLiteral("可使用收入（元）："), 12,
                                             Qt::white);
    caption->setFont(Kit::boldSystemFont(12));
    Can_Use_EarnLab = WalletViews::label(HeadView, QRectF(0, caption->frame().bottom() + 10, w, 40), QString(), 40,
                                         Qt::white, Qt::AlignCenter);
    Can_Use_EarnLab->setFont(Kit::boldSystemFont(40));
    // Clipped, since with a height of 0 the two labels inside would otherwise still draw over what
    // lies below. Its labels end at 40, within the 50 of the open panel.
    AllEarnView = new Kit::View(QRectF(0, Can_Use_EarnLab->frame().bottom(), w, 0));
    AllEarnView->setClipsToBounds(true);
    AllEarnView->setHidden(true);
    HeadView->addSubview(AllEarnView);
    Kit::Label *allCaption = WalletViews::label(AllEarnView, QRectF(0, 0, w, 15), QStringLiteral("累计收入（元）"), 12,
                                                Qt::white, Qt::AlignCenter);
    allCaption->setFont(Kit::boldSystemFont(12));
    AllEarnLab = WalletViews::label(AllEarnView, QRectF(0, allCaption->frame().bottom() + 10, w, 15), QString(), 12,
                                    Qt::white, Qt::AlignCenter);
    AllEarnLab->setFont(Kit::boldSystemFont(12));
    ClickBtn = new Kit::Button(QRectF(0, 0, 20, 20));
    ClickBtn->setBackgroundImage(QStringLiteral("ico-shrink-down"));
    ClickBtn->setBackgroundImage(QStringLiteral("ico-shrink"), Kit::ControlState::Selected);
    ClickBtn->addTarget(this, [this] { ShowAllEarn(ClickBtn); });
    HeadView->addSubview(ClickBtn);

    // The blocks live in a container of their own, so opening the panel moves them together by
    // changing one frame, and their tops below are relative to it.
    TitleBGView = new Kit::View(QRectF(0, 0, w, 0));
    MainScrollView->addSubview(TitleBGView);
    Kit::View *usable = whiteBlock(TitleBGView, 0, 50);
    Can_Use_YSLab = halfFigure(usable, false, 5, QStringLiteral("可使用营收（元）"), Qt::black);
    Can_Use_BTLab = halfFigure(usable, true, 5, QStringLiteral("可使用补贴（元）"), Qt::black);
    divider(usable, QRectF(w / 2, 5, 1, 40));

    // The revenue and subsidy blocks: a tappable title with its arrow over settled and unsettled.
    const auto accountBlock = [&](double blockTop, const QString &title, void (MyRevenueView::*open)(),
                                  const QString &settled, const QString &unsettled, Kit::Label *&settledLab,
                                  Kit::Label *&unsettledLab) {
        Kit::View *block = whiteBlock(TitleBGView, blockTop, 100);
        auto *titleButton = new Kit::Button(QRectF(0, 0, w, 50));
        titleButton->setTitle(title);
        titleButton->setTitleColor(Qt::black);
        titleButton->titleLabel()->setFont(Kit::systemFont(15));
        titleButton->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        titleButton->setContentEdgeInsets({ 0, 20, 0, 0 });
        // open is captured by value because a tap comes after accountBlock has returned and its
        // parameters are gone; the enclosing lambda may capture by reference, as it is called only
        // within CreatUI.
        titleButton->addTarget(this, [this, open] { (this->*open)(); });
        block->addSubview(titleButton);
        auto *arrow = new Kit::ImageView(QRectF(w - 30, 15, 20, 20));
        arrow->setImageNamed(QStringLiteral("ico-arrow_more"));
        block->addSubview(arrow);
        divider(block, QRectF(10, 49, w - 20, 1));
        // The two labels are stored through the reference parameters, so the same lambda sets the
        // members for revenue and for subsidy.
        settledLab = halfFigure(block, false, 55, settled, Qt::black);
        unsettledLab = halfFigure(block, true, 55, unsettled, WalletViews::accent());
        divider(block, QRectF(w / 2, 55, 1, 40));
        return block;
    };
    Kit::View *revenue = accountBlock(usable->frame().bottom() + 10, QStringLiteral("营收"), &MyRevenueView::GoYSList,
                                      QStringLiteral("已结算营收（元）"), QStringLiteral("未结算营收（元）"), Is_Over_YSLab,
                                      No_Over_YSLab);
    Kit::View *subsidy = accountBlock(revenue->frame().bottom() + 10, QStringLiteral("补贴"), &MyRevenueView::GoBTList,
                                      QStringLiteral("已结算补贴（元）"), QStringLiteral("未结算补贴（元）"), Is_Over_BTLab,
                                      No_Over_BTLab);
    Kit::View *used = whiteBlock(TitleBGView, subsidy->frame().bottom() + 10, 40);
    WalletViews::label(used, QRectF(10, 10, w / 2, 20), QStringLiteral("已使用收入（元）："), 15, Qt::black);
    Used_EarnLab = WalletViews::label(used, QRectF(w / 2, 10, w / 2 - 40, 20), QString(), 12, grey, Qt::AlignRight | Qt::AlignVCenter);
    // The height of the blocks, which layOutUnderPanel needs and which must therefore be set
    // before its first call: usable ends at 50, revenue at 160, subsidy at 270 and used at 320,
    // and the margin of 10 makes 330.
    ViewHight = used->frame().bottom() + 10;

    // Gives the head, toggle and blocks their first real frames, with the panel closed. It also
    // sets the content height to 460, which the line after next brings back to 450.
    layOutUnderPanel(0);
    // Before any panel change the content ends right at the blocks.
    MainScrollView->setContentSize(QSizeF(w, TitleBGView->frame().bottom()));
    // Comes last because the reply writes into labels created above.
    GetdataFromNet();
}

// Works from top to bottom, each frame taking its place from the one set before it, so the order
// of the lines matters. Can_Use_EarnLab ends at 70: a panel of 0 puts the toggle at 80 and ends
// the head at 120 and the content at 460; a panel of 50 gives 130, 170 and 510.
void MyRevenueView::layOutUnderPanel(double panelHeight)
{
    const double w = Kit::Screen::width();
    AllEarnView->setFrame(QRectF(0, Can_Use_EarnLab->frame().bottom(), w, panelHeight));
    ClickBtn->setFrame(QRectF((w - 20) / 2, AllEarnView->frame().bottom() + 10, 20, 20));
    HeadView->setFrame(QRectF(0, 0, w, ClickBtn->frame().bottom() + 20));
    TitleBGView->setFrame(QRectF(0, HeadView->frame().bottom(), w, ViewHight));
    MainScrollView->setContentSize(QSizeF(w, TitleBGView->frame().bottom() + 10));
}

void MyRevenueView::GetdataFromNet()
{
    auto *net = new X_Net(this);
    // Set before RequestData is called, so the handler is in place whenever the reply arrives.
    net->completion = [this](const QVariant &reply, bool, bool) {
        // "Code" is not read: any reply with a "Data" fills the page; anything else shows nothing.
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        // The type test matters beyond the empty tests: a "Data" that is a text or a list would
        // turn into an empty map and fill the page with zeros. Returning here leaves the labels as
        // they were.
        if (ShareMethod::isEmpty(reply) || ShareMethod::isEmpty(data) || data.typeId() != QMetaType::QVariantMap)
            return;
        const MyRevenueRules::Texts t = MyRevenueRules::texts(data.toMap());
        Can_Use_EarnLab->setText(t.usable);
        AllEarnLab->setText(t.cumulative);
        Used_EarnLab->setText(t.used);
        Can_Use_YSLab->setText(t.usableRevenue);
        Is_Over_YSLab->setText(t.settledRevenue);
        No_Over_YSLab->setText(t.unsettledRevenue);
        Can_Use_BTLab->setText(t.usableSubsidy);
        Is_Over_BTLab->setText(t.settledSubsidy);
        No_Over_BTLab->setText(t.unsettledSubsidy);
    };
    net->RequestData(150, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("sellerAction"), QStringLiteral("get_my_income") } });
}

void MyRevenueView::ShowAllEarn(Kit::Button *toggle)
{
    // The folding completion runs after the animation, when the button may have been destroyed;
    // the QPointer is then null and the step is skipped.
    QPointer<Kit::Button> button(toggle);
    if (toggle->isSelected()) {
        // Folding: the toggle turns at the end.
        Kit::animate(0.5, [this] {
            AllEarnView->setHidden(true);
            layOutUnderPanel(0);
        }, [button](bool) {
            if (button)
                button->setSelected(false);
        });
        return;
    }
    // Opening: the toggle turns at once, the panel shows at the end.
    Kit::animate(0.5, [this, toggle] {
        // The selected state changes together with the layout, so a tap made while the panel is
        // still opening takes the folding branch.
        toggle->setSelected(true);
        layOutUnderPanel(50);
    }, [this](bool) { AllEarnView->setHidden(false); });
}

void MyRevenueView::GoYSList()
{
    // The last argument picks the statement's tab: 0 here for revenue, 1 in GoBTList for subsidy.
    ShareView::open<MyRevenueListView>(Kit::Screen::bounds(), 0);
}

void MyRevenueView::GoBTList()
{
    ShareView::open<MyRevenueListView>(Kit::Screen::bounds(), 1);
}

void MyRevenueView::BtnClicked(Kit::Button *)
{
    // The page is taken off before the notification goes out, so observers act with it already
    // gone. Nothing after this line uses a member, and new code here should keep to that.
    removeFromSuperview();
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("GoTiXian"));
}
