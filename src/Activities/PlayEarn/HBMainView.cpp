/*
 * Builds the red-packet home from top to bottom using the screen size, then keeps its figures
 * current. The constructor creates the labels and buttons before it sends the first load, because
 * the reply handler passes the counts to fill, which writes those widgets without testing them. A
 * posted "RefreshHBMainView" runs the same load again, so a page that closes can update the home
 * without holding a pointer to it. A counter shared by the load and its reply handler decides
 * which reply may write.
 */
#include "Activities/PlayEarn/HBMainView.h"

#include "Activities/PlayEarn/HBListViewController.h"
#include "Activities/PlayEarn/HBdetailView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/HBCountModel.h"
#include "Common/Models/MineInfo.h"
#include "Common/Money.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Network/X_Net.h"

namespace {

const QColor homeRed(255, 61, 0);

// When Money::fromDouble gives no value, a default Money supplies the text, so the empty optional
// is never read.
QString hbHomeYuan(double amount)
{
    return Money::fromDouble(amount).value_or(Money()).toString();
}

Kit::Label *homeLabel(const QRectF &frame, QWidget *parent, const QFont &font, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

HBMainView::HBMainView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("红包"));
    setAccentTopBar(homeRed);
    auto *backBtn = new Kit::Button(QRectF(0, 0, 44, 40), topImageView);
    backBtn->setImage(QStringLiteral("back"));
    backBtn->addTarget(this, [this] { ViewBack(); });
    detailBtn = new Kit::Button(QRectF(W - 60, 5, 50, 30), topImageView);
    detailBtn->setTitle(QStringLiteral("明细"));
    detailBtn->setTitleColor(Qt::white);
    detailBtn->titleLabel()->setFont(Kit::systemFont(14));
    detailBtn->addTarget(this, [this] { Detail(); });

    const double top = topImageView->frame().bottom();
    scrollView = new Kit::ScrollView(QRectF(0, top, W, H - top), this);
    scrollView->setShowsVerticalScrollIndicator(false);
    // The header picture with the avatar, "红包余额（元）" and the usable amount.
    const double iconSide = W / 4;
    // Each position is derived from the one above it. On a 400 by 750 screen the icon side is 100
    // and its top 50, so the balance title sits at 160, the amount at 185, and the header ends at
    // 245. Changing one offset moves everything below it.
    const double iconTop = H / 15;
    const double balanceTitleY = iconTop + iconSide + 10;
    const double amountY = balanceTitleY + 25;
    const double headerH = amountY + 40 + 20;
    auto *header = new Kit::ImageView(QRectF(0, 0, W, headerH), scrollView);
    header->setImageNamed(QStringLiteral("images_hb"));
    header->setBackgroundColor(homeRed);
    IconIMG = new Kit::ImageView(QRectF((W - iconSide) / 2, iconTop, iconSide, iconSide), header);
    IconIMG->setCornerRadius(iconSide / 2);
    IconIMG->setClipsToBounds(true);
    // The seller record may be null, so both uses test it. Without one the picture gets an empty
    // URL next to the placeholder name, and the name line is just its fixed suffix.
    const auto info = Singleton::shareInstance()->sellerInfo;
    IconIMG->setImageWithURL(QUrl(info ? info->logo_url : QString()), QStringLiteral("我的默认头像"));
    homeLabel(QRectF(0, balanceTitleY, W, 20), header, Kit::systemFont(15), Qt::white)
        ->setText(QStringLiteral("红包余额（元）"));
    Can_Use_MoneyLab = homeLabel(QRectF(0, amountY, W, 40), header, Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 30),
                                 Qt::white);

    double y = headerH + 10;
    namelab = homeLabel(QRectF(0, y, W, 20), scrollView, Kit::systemFont(15), Qt::black);
    namelab->setText(QStringLiteral("%1共收到").arg(info ? info->seller_name : QString()));
    y += 30;
    HBMoney = homeLabel(QRectF(0, y, W, 25), scrollView, Kit::systemFont(20), Qt::black);
    y += 35;
    HBNoOpenCount = homeLabel(QRectF(0, y, W, 20), scrollView, Kit::systemFont(15), QColor(116, 116, 116));
    y += 20 + H / 15;
    HBRecordBtn = new Kit::Button(QRectF(40, y, W - 80, 40), scrollView);
    HBRecordBtn->setBackgroundColor(homeRed);
    HBRecordBtn->setTitleColor(Qt::white);
    HBRecordBtn->titleLabel()->setFont(Kit::systemFont(15));
    HBRecordBtn->setCornerRadius(10);
    HBRecordBtn->addTarget(this, [this] { HBRecord(); });
    y += 50;
    recordsBtn = new Kit::Button(QRectF(40, y, W - 80, 40), scrollView);
    recordsBtn->setBackgroundColor(Qt::white);
    recordsBtn->setTitle(QStringLiteral("查看我的红包记录"));
    recordsBtn->setTitleColor(homeRed);
    recordsBtn->titleLabel()->setFont(Kit::systemFont(15));
    recordsBtn->setBorderWidth(1);
    recordsBtn->setBorderColor(homeRed);
    recordsBtn->setCornerRadius(10);
    recordsBtn->addTarget(this, [this] { BtnClicked(); });
    // The content ends 20 below the last button. Continuing the 400 by 750 example, the name line
    // starts at 255, the two buttons at 390 and 440, and the content is 500 high. A row added
    // above has to advance y, or this height falls short.
    scrollView->setContentSize(QSizeF(W, y + 40 + 20));

    GetDataFromNet();
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("RefreshHBMainView"),
                                                         [this](const Kit::Notification &) { GetDataFromNet(); });
}

void HBMainView::GetDataFromNet()
{
    // The number is taken when the request is sent, so a newer load outdates the older one at
    // once. After loads 1 and 2, reply 1 is dropped whether it comes before or after reply 2.
    const int generation = ++m_generation;
    auto *net = new X_Net(this);
    net->completion = [this, generation](const QVariant &data, bool succ, bool) {
        // Only the latest load fills the home: an older reply never overwrites a newer one.
        if (generation != m_generation || !succ)
            return;
        const auto list = data.value<HBCountModelList>();
        // The emptiness test has to come first, since constFirst() needs a non-empty list. Data of
        // an unrelated type converts to an empty list and so also leaves the shown figures alone.
        if (!list.isEmpty() && list.constFirst())
            fill(*list.constFirst());
    };
    net->RequestData(99, { { QStringLiteral("ActivityAction"), QStringLiteral("get_redall") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText() },
                           { QStringLiteral("user_type"), QStringLiteral("0") } });
}

void HBMainView::fill(const HBCountModel &counts)
{
    Can_Use_MoneyLab->setText(hbHomeYuan(counts.use_amount));
    HBMoney->setText(hbHomeYuan(counts.sum_amount) + QStringLiteral("元"));
    const QString opened = QString::number(counts.open_num);
    // The keyword and the sentence are built from the same string, so the keyword is certain to
    // occur in the text. With open_num 3, "3" is the keyword inside "已拆开红包总数3个".
    HBNoOpenCount->setAttributedText(ShareMethod::SetStrColorWithKeyWord(
        opened, QStringLiteral("已拆开红包总数%1个").arg(opened), Qt::red, Kit::systemFont(15)));
    // The button has no title until the first successful reply, because the constructor sets none.
    HBRecordBtn->setTitle(QStringLiteral("%1个未拆红包").arg(counts.no_open));
}

void HBMainView::back()
{
    lightStatusBar = false;
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
    // The base class call stays last, so no member is touched once it has handled the closing.
    ShareView::back();
}

void HBMainView::Detail()
{
    lightStatusBar = false;
    ShareView::open<HBdetailView>(Kit::Screen::bounds(), qint64(1));
}

void HBMainView::HBRecord()
{
    lightStatusBar = false;
    // The argument has to remain a bool. The list page also has a constructor taking a qint64 show
    // type, and qint64(0) here would select that one instead.
    ShareView::open<HBListViewController>(Kit::Screen::bounds(), false);
}

void HBMainView::BtnClicked()
{
    lightStatusBar = false;
    ShareView::open<HBListViewController>(Kit::Screen::bounds(), true);
}
