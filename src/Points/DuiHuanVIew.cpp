/*
 * Shows one coupon and lets the user go on to exchange it. The constructor only sets the title and
 * asks the server; the body is first built when a valid reply arrives, through CreatUI. Each later
 * reply replaces info and rebuilds the whole body from it, so the labels and the button follow the
 * stock and points of that moment. GoToSubMit hands the same info to the input page, whose refresh
 * callback starts the next load.
 */
#include "Points/DuiHuanVIew.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/AttributedText.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Network/ReplyValue.h"
#include "Network/X_Net.h"
#include "Points/DuihuanInputVIew.h"
#include "Points/DuiHuanRules.h"

#include <QJsonObject>
#include <QUrl>

namespace {

// "<prefix><figure><suffix>" in font 12 with the figure red in font 15.
Kit::AttributedText duiHuanFigureText(const QString &prefix, const QString &figure, const QString &suffix,
                                      const QColor &color)
{
    Kit::AttributedText text;
    text.append(prefix, Kit::systemFont(12), color);
    text.append(figure, Kit::systemFont(15), Qt::red);
    text.append(suffix, Kit::systemFont(12), color);
    return text;
}

const QColor duiHuanGrey(116, 116, 116);

} // namespace

// A null model becomes an empty one, since the title and the first request read info straight
// away. The page title is set here once from the model passed in; later replies change only
// TitleLab.
DuiHuanVIew::DuiHuanVIew(const QRectF &frame, const std::shared_ptr<ScoreDuiHuanModel> &model)
    : ShareView(frame, qint64(1))
    , info(model ? model : std::make_shared<ScoreDuiHuanModel>())
{
    setIsBackBtn(true);
    setTitleName(info->title);
    GetDataFromNet();
}

void DuiHuanVIew::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // Only a coupon replaces the one shown; "Code" is not read.
        const QVariant body = data.toMap().value(QStringLiteral("Data"));
        // Both the reply and its "Data" must be maps. Otherwise info and the body stay as they
        // were, which on the first load means an empty page.
        if (data.metaType().id() != QMetaType::QVariantMap || body.metaType().id() != QMetaType::QVariantMap)
            return;
        info = ScoreDuiHuanModel::fromJson(QJsonObject::fromVariantMap(body.toMap()));
        CreatUI();
    };
    // The id comes from the current info, so after a reply the next load uses the id that reply's
    // model carries.
    net->RequestData(157, { { QStringLiteral("CouponsAction"), QStringLiteral("getcouponsinfo") },
                            { QStringLiteral("id"), info->CuponsID },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void DuiHuanVIew::CreatUI()
{
    const double W = Kit::Screen::bounds().width();
    const double top = topImageView->frame().bottom();
    // The old scroll view takes its labels, pictures and button along. The member pointers into it
    // are all set anew below, so none of them may be used between here and its new assignment.
    if (MainScrollView)
        MainScrollView->removeFromSuperview();
    MainScrollView = new Kit::ScrollView(QRectF(0, top, W, frame().height() - top), this);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setShowsHorizontalScrollIndicator(false);

    IMG = new Kit::ImageView(QRectF(0, 0, W, W), MainScrollView);
    if (!info->img.isEmpty())
        IMG->setImageWithURL(QUrl(info->img));
    // The band covers the lowest 40 of the square picture; alpha 153 of 255 is 60 percent white,
    // so the picture shows through behind the title.
    auto *band = new Kit::View(QRectF(0, W - 40, W, 40), MainScrollView);
    band->setBackgroundColor(QColor(255, 255, 255, 153));
    TitleLab = new Kit::Label(QRectF(10, 10, W - 20, 20), band);
    TitleLab->setFont(Kit::systemFont(12));
    TitleLab->setTextColor(Qt::black);
    TitleLab->setText(info->title);

    const double imageBottom = W;
    ScoreLab = new Kit::Label(QRectF(10, imageBottom + 10, W, 20), MainScrollView);
    ScoreLab->setAttributedText(
        duiHuanFigureText(QStringLiteral("兑换："), ReplyValue::text(info->point), QStringLiteral("积分"), Qt::black));

    const QString money = DuiHuanRules::faceValue(info->amount);
    const double moneyWidth = Kit::Label::textSize(money, Kit::systemFont(12), QSizeF(W, 20)).width();
    // The label is 10 wider than its centred text, which leaves 5 on each side. The strike line
    // therefore starts at 5 and is exactly moneyWidth long; at y = 10 it crosses the middle of the
    // 20-high label.
    MoneyLab = new Kit::Label(QRectF(10, ScoreLab->frame().bottom(), moneyWidth + 10, 20), MainScrollView);
    MoneyLab->setFont(Kit::systemFont(12));
    MoneyLab->setTextColor(duiHuanGrey);
    MoneyLab->setTextAlignment(Qt::AlignCenter);
    MoneyLab->setText(money);
    auto *strike = new Kit::View(QRectF(5, 10, moneyWidth, 1), MoneyLab);
    strike->setBackgroundColor(duiHuanGrey);

    // Starts where the price label ends, so its place shifts with the length of the face value.
    HasStoreLab = new Kit::Label(QRectF(MoneyLab->frame().right(), MoneyLab->frame().y(), W / 2, 20), MainScrollView);
    HasStoreLab->setAttributedText(duiHuanFigureText(QStringLiteral("限量"), ReplyValue::text(info->coupons_nums),
                                                     QStringLiteral("件"), duiHuanGrey));
    IsDuiHuanCountLab = new Kit::Label(QRectF(10, HasStoreLab->frame().bottom(), W / 2, 20), MainScrollView);
    IsDuiHuanCountLab->setAttributedText(duiHuanFigureText(
        QStringLiteral("已兑换"), ReplyValue::text(info->use_nums), QStringLiteral("件"), duiHuanGrey));

    // Ends 10 from the right edge: W - 150 + 140 = W - 10.
    DuiHuanBtn = new Kit::Button(QRectF(W - 150, imageBottom + 10, 140, 40), MainScrollView);
    const auto seller = Singleton::shareInstance()->sellerInfo;
    // Without seller information the points count as 0, so any coupon with a price above 0 reads
    // as too few points, or as sold out if none are left.
    const DuiHuanRules::ExchangeButton state = DuiHuanRules::exchangeButton(
        seller ? DuiHuanRules::integerValue(seller->score) : 0, DuiHuanRules::integerValue(info->point),
        DuiHuanRules::integerValue(info->coupons_nums), DuiHuanRules::integerValue(info->use_nums));
    DuiHuanBtn->setTitle(state.title);
    DuiHuanBtn->setTitleColor(Qt::white);
    DuiHuanBtn->setBackgroundColor(state.background);
    DuiHuanBtn->setEnabled(state.enabled);
    DuiHuanBtn->setCornerRadius(20);
    DuiHuanBtn->addTarget(this, [this] { GoToSubMit(); });

    double y = IsDuiHuanCountLab->frame().bottom() + 20;
    auto *line = new Kit::View(QRectF(0, y, W, 1), MainScrollView);
    line->setBackgroundColor(QColor(221, 221, 221));
    y += 1;

    // Both helpers share y by reference as the bottom edge of what is laid out so far, so the
    // order of the calls is the order on the page. From y = 100 a tag takes 110 to 130 and the
    // text after it starts at 150.
    auto sectionTag = [this, &y](const QString &title) {
        auto *tag = new Kit::Label(QRectF(10, y + 10, 100, 20), MainScrollView);
        tag->setBackgroundColor(QColor(254, 212, 66));
        tag->setTextColor(Qt::white);
        tag->setFont(Kit::systemFont(12));
        tag->setTextAlignment(Qt::AlignCenter);
        tag->setText(title);
        y = tag->frame().bottom();
    };
    auto sectionText = [this, W, &y](const QString &text) {
        // Measured with the label's own font and width, so the frame has room for every wrapped
        // line; 10000 is just a generous height limit.
        const double h = Kit::Label::textSize(text, Kit::systemFont(12), QSizeF(W - 20, 10000)).height();
        auto *label = new Kit::Label(QRectF(10, y + 20, W - 20, h), MainScrollView);
        label->setFont(Kit::systemFont(12));
        label->setTextColor(Qt::black);
        label->setNumberOfLines(0);
        label->setText(text);
        y = label->frame().bottom();
    };
    sectionTag(QStringLiteral("兑换说明"));
    sectionText(info->note);
    sectionTag(QStringLiteral("商品信息"));
    sectionText(info->information);
    sectionTag(QStringLiteral("图文详情"));
    const QStringList pictures = DuiHuanRules::pictures(info->content);
    double pictureY = y + 10;
    for (const QString &url : pictures) {
        // Each picture gets a square, stacked without gaps: for W = 375 the side is 355 and the
        // third starts 710 below the first. An empty address still takes up its square, left
        // without an image.
        auto *picture = new Kit::ImageView(QRectF(10, pictureY, W - 20, W - 20), MainScrollView);
        if (!url.isEmpty())
            picture->setImageWithURL(QUrl(url));
        pictureY += W - 20;
    }
    // The scroll range ends 10 below the last picture, or 10 below the "图文详情" tag when there are
    // none.
    const double end = pictures.isEmpty() ? y + 10 : pictureY + 10;
    MainScrollView->setContentSize(QSizeF(W, end));
}

void DuiHuanVIew::GoToSubMit()
{
    auto *page = new DuihuanInputVIew(Kit::Screen::bounds(), info);
    // The callback is kept by the other page, so it holds a guarded pointer: if this page is
    // destroyed first, self is null and nothing is loaded.
    QPointer<DuiHuanVIew> self(this);
    page->setRefreshBlock([self] {
        if (self)
            self->GetDataFromNet();
    });
    page->present();
}
