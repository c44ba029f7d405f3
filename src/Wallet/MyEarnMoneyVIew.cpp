/*
 * Builds a scrolling commission page and fills it from two separate requests, both sent under
 * number 63 and told apart by sellerAction. The panels are stacked from top to bottom, most of
 * them placed from the bottom edge of the one above, so a changed height moves what follows. The
 * summary reply fills the month figures, the rule texts and the target bars; the line reply brings
 * the chart. Both write the two totals under the chart, which show whichever reply came last. The
 * completions use the labels without checking them, so the layout must exist before a reply can
 * arrive.
 */
#include "Wallet/MyEarnMoneyVIew.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/SegmentedControl.h"
#include "Network/X_Net.h"
#include "Wallet/CBChartView.h"
#include "Wallet/MyEarnMoneyListView.h"
#include "Wallet/MyEarnMoneyRules.h"
#include "Wallet/WalletViews.h"

namespace {

const QColor greyText(116, 116, 116);
const QColor pageGrey(240, 240, 240);

Kit::Label *twoLines(Kit::View *parent, const QRectF &frame, const QString &text, const QColor &color)
{
    Kit::Label *label = WalletViews::label(parent, frame, text, 12, color, Qt::AlignCenter);
    label->setNumberOfLines(2);
    return label;
}

Kit::View *panel(Kit::View *parent, const QRectF &frame, const QColor &color = Qt::white)
{
    auto *view = new Kit::View(frame);
    view->setBackgroundColor(color);
    parent->addSubview(view);
    return view;
}

} // namespace

MyEarnMoneyVIew::MyEarnMoneyVIew(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("我的提成"));
    setIsBackBtn(true);
    setBackgroundColor(pageGrey);
    // Has to run before the line request, whose reply writes to labels and a panel made here. It
    // also sends the summary request as its last step.
    CreatUI();
    // Type 1 belongs to segment 0, which CreatUI() has just selected; change the two together.
    GetLineChartData(1);
}

void MyEarnMoneyVIew::CreatUI()
{
    const double w = Kit::Screen::width();
    MainScrollview = new Kit::ScrollView(QRectF(0, 55, w, Kit::Screen::height() - 55));
    MainScrollview->setShowsVerticalScrollIndicator(false);
    MainScrollview->setShowsHorizontalScrollIndicator(false);
    MainScrollview->setBounces(false);
    addSubview(MainScrollview);

    Kit::View *band = panel(MainScrollview, QRectF(0, 0, w, 140), saleColor());
    WalletViews::label(band, QRectF(10, 0, w - 10, 20), QStringLiteral("本月提成收入（元）"), 12, Qt::white);
    // The digits are a placeholder that the summary reply overwrites.
    MonthEarnLab = WalletViews::label(band, QRectF(0, 20, w, 60), QStringLiteral("9999999"), 40, Qt::white, Qt::AlignCenter);
    MonthEarnLab->setFont(Kit::boldSystemFont(40));
    auto *arrow = new Kit::ImageView(QRectF(w - 30, 10, 20, 20));
    arrow->setImageNamed(QStringLiteral("ico-shrink-right"));
    MonthEarnLab->addSubview(arrow);
    // The month total is tappable: a clear button over it.
    auto *toList = new Kit::Button(QRectF(0, 20, w, 60));
    toList->addTarget(this, [this] { GoList(); });
    band->addSubview(toList);
    GuDingEarnLab = twoLines(band, QRectF(0, 90, w / 2, 40), QStringLiteral("固定收入（元）\n9999999"), Qt::white);
    DongTaiEarnLab = twoLines(band, QRectF(w / 2, 90, w / 2, 40), QStringLiteral("动态收入（元）\n9999999"), Qt::white);
    panel(band, QRectF(w / 2, 95, 1, 30), Qt::white);

    ProcessView = panel(MainScrollview, QRectF(0, band->frame().bottom() + 10, w, 160));

    GudingView = panel(MainScrollview, QRectF(0, ProcessView->frame().bottom() + 10, w, 80));
    // Formula and amount are references to member pointers, so each call creates one row and hands
    // its two labels to the members that the summary reply fills. The caption never changes and is
    // not kept.
    const auto commissionRow = [&](double y, const QString &caption, Kit::Label *&formula, Kit::Label *&amount) {
        WalletViews::label(GudingView, QRectF(10, y, 100, 20), caption, 12, Qt::black);
        formula = WalletViews::label(GudingView, QRectF(110, y, w / 2, 20), QString(), 10, greyText);
        amount = WalletViews::label(GudingView, QRectF(0, y, w - 10, 20), QString(), 12, Qt::black,
                                    Qt::AlignRight | Qt::AlignVCenter);
    };
    commissionRow(10, QStringLiteral("邀请商户（元）"), Visitformula, VisitEarn);
    panel(GudingView, QRectF(10, 40, w - 20, 0.5), QColor(200, 199, 204));
    commissionRow(50.5, QStringLiteral("销售提成（元）"), Sellformula, SellEarnLab);
    // The amounts lie over the rule texts' ends: keep them readable.
    VisitEarn->raise();
    SellEarnLab->raise();

    segment = new Kit::SegmentedControl(QRectF(0, GudingView->frame().bottom() + 10, w, 40),
                                        { QStringLiteral("本周"), QStringLiteral("本月"), QStringLiteral("本年") });
    // Only marks the first period; its line is requested by the constructor.
    segment->setSelectedSegmentIndex(0);
    segment->setBackgroundColor(pageGrey);
    // This signal also comes for the segment already chosen, so tapping the current period again
    // loads its line anew.
    connect(segment, &Kit::SegmentedControl::segmentTapped, this, &MyEarnMoneyVIew::didSelectSegmentAtIndex);
    MainScrollview->addSubview(segment);

    LineChartView = panel(MainScrollview, QRectF(0, segment->frame().bottom(), w, 300));
    // The totals start at 220, below the charts, which end at 210 and 211 within the same panel.
    const auto total = [&](double x) {
        Kit::Label *label = twoLines(LineChartView, QRectF(x, 220, w / 2, 60), QString(), greyText);
        label->setFont(Kit::boldSystemFont(12));
        return label;
    };
    LineVisitLab = total(0);
    LineSellLab = total(w / 2);
    // With the heights above, the panels end at 140, 310, 400, 450 and 750, so the page scrolls
    // over 760. A panel added below the chart has to be counted here, or it cannot be scrolled
    // into view.
    MainScrollview->setContentSize(QSizeF(w, LineChartView->frame().bottom() + 10));
    // Sent last, when every label its completion writes to has been created.
    GetDataFromNet();
}

void MyEarnMoneyVIew::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        // The reply's two flags are ignored; the shape of Data decides. Without a map the page
        // stays as it was laid out.
        if (data.typeId() != QMetaType::QVariantMap)
            return;
        const QVariantMap dic = data.toMap();
        using MyEarnMoneyRules::twoDecimals;
        const QString invite = twoDecimals(dic.value(QStringLiteral("p_invitation")));
        const QString sale = twoDecimals(dic.value(QStringLiteral("p_sales")));
        // The month total is taken as the server sends it, not added up from the two commissions
        // below.
        MonthEarnLab->setText(twoDecimals(dic.value(QStringLiteral("fixed_income"))));
        // The caption is part of the label's text, so it is replaced along with the number: the
        // label laid out for fixed income now names the invitation commission.
        GuDingEarnLab->setText(QStringLiteral("邀请商户（元）\n") + invite);
        DongTaiEarnLab->setText(QStringLiteral("销售提成（元）\n") + sale);
        VisitEarn->setText(invite);
        Visitformula->setText(dic.value(QStringLiteral("f_invitation")).toString());
        Sellformula->setText(dic.value(QStringLiteral("f_sales")).toString());
        SellEarnLab->setText(sale);
        // Gives the chart's totals a first value, using the same texts as above; a line reply puts
        // the sums of its own rows there.
        showLineTotals(invite, sale);
        CreatProcessUIWithDic(dic);
    };
    net->RequestData(63, { { QStringLiteral("sellerAction"), QStringLiteral("get_shops_commission") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void MyEarnMoneyVIew::GetLineChartData(int type)
{
    // Set before the request leaves, because the completion compares its own captured type with
    // this field. After a tap on month (2) and then year (3), the reply for 2 finds 3 here and is
    // dropped.
    lineType = type;
    auto *net = new X_Net(this);
    // No loading cover: the selector stays usable while a period's line loads.
    net->showLoading = false;
    net->completion = [this, type](const QVariant &reply, bool, bool) {
        // The line of a period the user has left is not drawn over the chosen one.
        if (type != lineType)
            return;
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        // An empty list or another kind of Data changes neither the chart nor the totals.
        if (data.typeId() != QMetaType::QVariantList || data.toList().isEmpty())
            return;
        const MyEarnMoneyRules::LineData line = MyEarnMoneyRules::lineData(data.toList());
        showLineTotals(line.inviteSum.toString(2), line.salesSum.toString(2));
        // A line needs at least two points, so a single row only updates the totals. The order is
        // dates, sales, invitations; swapping the last two would still compile but draw each line
        // in the other's colour.
        if (line.labels.size() > 1)
            CreatLineChartViewWithDataArr(line.labels, line.sales, line.invites);
    };
    net->RequestData(63, { { QStringLiteral("sellerAction"), QStringLiteral("get_line_date") },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("type"), type } });
}

void MyEarnMoneyVIew::showLineTotals(const QString &invite, const QString &sale)
{
    // The caption is passed twice, as the keyword to colour and as the second line of the full
    // text. Change both together.
    LineVisitLab->setAttributedText(ChangeTextColorWithText(QStringLiteral("邀请商户(元)"),
                                                            invite + QStringLiteral("\n邀请商户(元)"), inviteColor()));
    LineSellLab->setAttributedText(ChangeTextColorWithText(QStringLiteral("销售提成(元)"),
                                                          sale + QStringLiteral("\n销售提成(元)"), saleColor()));
}

void MyEarnMoneyVIew::didSelectSegmentAtIndex(int index)
{
    // Segments count from 0 and the server's types from 1, so segment 2 asks for type 3, the year.
    // Any other index sends nothing.
    if (index >= 0 && index <= 2)
        GetLineChartData(index + 1);
}

// Adds two blocks and a dividing line to ProcessView and removes nothing, so it expects that panel
// to be empty. Running it again would stack a second set over the first.
void MyEarnMoneyVIew::CreatProcessUIWithDic(const QVariantMap &dic)
{
    const double w = Kit::Screen::width();
    SetProcessViewWithNowValue(dic.value(QStringLiteral("shops_count")), dic.value(QStringLiteral("max_invitation")),
                               QRectF(0, 0, w, 80), QStringLiteral("邀请商家数（户）"), inviteColor(),
                               dic.value(QStringLiteral("inv_text")).toString());
    panel(ProcessView, QRectF(10, 80, w - 20, 0.5), QColor(247, 247, 247));
    SetProcessViewWithNowValue(dic.value(QStringLiteral("sales")), dic.value(QStringLiteral("max_sales")),
                               QRectF(0, 80.5, w, 80), QStringLiteral("伙伴销售额（元）"), saleColor(),
                               dic.value(QStringLiteral("sal_text")).toString());
}

// Builds one target block in a frame 80 high: the value text takes 0 to 20, the track 20 to 60 and
// the message 60 to 80. The fill is a child of the track, which clips it when the value exceeds
// the maximum.
Kit::View *MyEarnMoneyVIew::SetProcessViewWithNowValue(const QVariant &value, const QVariant &allValue,
                                                       const QRectF &frame, const QString &text,
                                                       const QColor &bgColor, const QString &message)
{
    const double w = frame.width();
    Kit::View *container = panel(ProcessView, frame, Qt::transparent);
    Kit::View *track = panel(container, QRectF(10, 20, w - 20, 40), QColor(230, 230, 230));
    track->setCornerRadius(5);
    track->setClipsToBounds(true);
    // On a frame 375 wide the track is 355, so 30 of 120 fills 88.75. This width must be the
    // track's own, or a value at its maximum would not end at the track's edge.
    const double fill = MyEarnMoneyRules::fillWidth(value, allValue, w - 20);
    Kit::View *bar = panel(track, QRectF(0, 0, fill, 40), bgColor);
    bar->setCornerRadius(5);
    bar->setClipsToBounds(true);
    // Added after the bar, so that the caption lies over the fill.
    Kit::Label *caption = WalletViews::label(track, QRectF(10, 0, w - 30, 40), text, 12, Qt::white);
    caption->setFont(Kit::boldSystemFont(12));
    // The text is right-aligned in a label as wide as the fill, so it moves along with the bar. A
    // fill of 12 still gets a label of 40, which leaves room for the digits. The number is rounded
    // to a whole: 12.5 reads "13".
    WalletViews::label(container, QRectF(0, 0, MyEarnMoneyRules::valueLabelWidth(fill), 20),
                       MyEarnMoneyRules::whole(value), 12, greyText, Qt::AlignRight | Qt::AlignVCenter);
    WalletViews::label(container, QRectF(10, 60, w, 20), message, 10, Qt::lightGray);
    return container;
}

Kit::AttributedText MyEarnMoneyVIew::ChangeTextColorWithText(const QString &text, const QString &mainText,
                                                             const QColor &color)
{
    return ShareMethod::SetStrColorWithKeyWord(text, mainText, color, Kit::boldSystemFont(12));
}

void MyEarnMoneyVIew::CreatLineChartViewWithDataArr(const QStringList &dataArr, const QStringList &saleArr,
                                                   const QStringList &inviteArr)
{
    // The previous charts go; the two total labels stay. A copy: each removal takes its chart
    // out of the panel's children at once.
    const QObjectList children = LineChartView->children();
    for (QObject *child : children) {
        auto *view = qobject_cast<Kit::View *>(child);
        // The second cast is needed because a label is a Kit::View too; without it the totals
        // would be removed with the charts. A new panel child that is neither a label nor a chart
        // would also go here. Until they are assigned below, inviteChart and saleChart still hold
        // the removed charts and must not be used.
        if (view && !qobject_cast<Kit::Label *>(view))
            view->removeFromSuperview();
    }
    const double w = Kit::Screen::width();
    const auto chart = [&](double y, const QStringList &values, const QColor &color) {
        CBChartView *made = CBChartView::charView();
        made->setFrame(QRectF(0, y, w, 200));
        LineChartView->addSubview(made);
        made->setXValues(dataArr);
        made->setYValues(values);
        // The count comes from the values, which lineData() keeps as long as the dates.
        made->setYValueCount(int(values.size()));
        made->setChartColor(color);
        return made;
    };
    inviteChart = chart(10, inviteArr, inviteColor());
    // These two switches are set on the invitation chart alone; the sales chart keeps its
    // defaults.
    inviteChart->setIsDrawDashLine(false);
    inviteChart->setIsShowX(true);
    // Made second, so it lies over the invitation chart, one unit lower.
    saleChart = chart(11, saleArr, saleColor());
}

void MyEarnMoneyVIew::GoList()
{
    ShareView::open<MyEarnMoneyListView>(Kit::Screen::bounds(), qint64(1));
}
