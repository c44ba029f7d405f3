/*
 * Loads an invitation poster and its share records from the server and lets the user share one of
 * them. The constructor sends the request, and a good reply fills the fields and calls initView(),
 * which starts the poster's download. The share button appears only when that download succeeds. A
 * tap on it goes through Share() to shareRecord(), either directly or by way of the action sheet
 * and clickedButtonAtIndex(). The share panel is kept between shares and slides in and out.
 */
#include "Promotion/QDDView.h"

#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/QDDRules.h"

namespace {

SharePanelSlide::Panel qddPanelSize(bool compact)
{
    return compact ? SharePanelSlide::Panel::Compact : SharePanelSlide::Panel::TwoThirds;
}

} // namespace

// The base is written with a leading :: because inside this class the plain name ShareView means
// the panel member.
QDDView::QDDView(const QRectF &frame, qint64 showType)
    : ::ShareView(frame, showType)
{
    setBackgroundColor(QColor(0xBF, 0xBF, 0xBF));
    setIsBackBtn(true);
    setTitleName(QStringLiteral("推荐伙伴 拿私房钱"));
    GetDataFromNet();
}

void QDDView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool succ, bool) {
        // Set before the checks, so a failed or refused request counts as answered too.
        replied = true;
        if (!succ)
            return;
        const QVariantMap map = reply.toMap();
        if (map.value(QStringLiteral("Code")).toString() != u"0000") {
            Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
            return;
        }
        const QVariantMap data = map.value(QStringLiteral("Data")).toMap();
        IMGUrl = data.value(QStringLiteral("img_url")).toString();
        buttonURLString = data.value(QStringLiteral("img_btn")).toString();
        const QDDRules::Offers offers = QDDRules::offersFrom(data.value(QStringLiteral("shareInfos")));
        // The records, the rows and the titles and texts made from them below all have the same
        // order. The sheet's button index relies on this when it picks a record from ShareArr.
        ShareArr = offers.shares;
        ShowArr = offers.rows;
        ShowTitileArr.clear();
        ShowContentArr.clear();
        for (const auto &row : ShowArr) {
            ShowTitileArr << row->title;
            ShowContentArr << row->desc;
        }
        // Comes after the fields are filled, since initView() reads IMGUrl and the load's callback
        // reads buttonURLString.
        initView();
    };
    net->RequestData(101, { { QStringLiteral("addressAction"), QStringLiteral("get_sharemitl_url") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void QDDView::initView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // A second load replaces the poster and its button.
    delete MainScorll;
    delete shareButton;
    // The button is made again only if the new poster loads, so until then the pointer must be
    // null and not point to the deleted one.
    shareButton = nullptr;
    posterDone = false;
    posterLoaded = false;
    MainScorll = new Kit::ScrollView(QRectF(0, 60, W, H - 50), this);
    MainScorll->setShowsVerticalScrollIndicator(false);
    MainScorll->setShowsHorizontalScrollIndicator(false);
    // A provisional size; once the poster's real height is known, the callback replaces it. The
    // image view likewise starts with height 0.
    MainScorll->setContentSize(QSizeF(W, 3 * W + 100));
    BackIMG = new Kit::ImageView(QRectF(0, 0, W, 0));
    MainScorll->addSubview(BackIMG);
    MainScorll->show();
    // The download can finish after the page is closed. The guarded pointer is then null, and the
    // callback returns before it touches any member.
    QPointer<QDDView> page(this);
    BackIMG->setImageWithURL(QUrl(IMGUrl), QString(), [page, W, H](bool ok) {
        if (!page)
            return;
        page->posterDone = true;
        page->posterLoaded = ok;
        if (!ok)
            return; // no poster, no share button
        const double height = QDDRules::posterHeight(W, page->BackIMG->image().deviceIndependentSize());
        page->BackIMG->setFrame(QRectF(0, 0, W, height));
        page->MainScorll->setContentSize(QSizeF(W, height));
        // The width is 6.66 times the height: on a screen 375 wide the button is 187.5 by about
        // 28. Its lower edge stays 20 above the end of the screen.
        const double buttonHeight = (W / 2) / 6.66;
        // The button's parent is the page and not the scroll view, so it stays in place while the
        // poster scrolls.
        page->shareButton = new Kit::Button(QRectF(W / 4, H - 20 - buttonHeight, W / 2, buttonHeight), page);
        page->shareButton->setBackgroundColor(Qt::white);
        page->shareButton->setCornerRadius(5);
        page->shareButton->setClipsToBounds(true);
        auto *face = new Kit::ImageView(QRectF(0, 0, W / 2, buttonHeight), page->shareButton);
        face->setImageWithURL(QUrl(page->buttonURLString));
        page->shareButton->addTarget(page, [page] { page->Share(); });
        page->shareButton->show();
        // A tap on the poster takes the panel away.
        auto *posterTap = new Kit::Control(QRectF(QPointF(0, 0), page->BackIMG->frame().size()), page->BackIMG);
        // The tap area could not be made earlier, as it takes its size from the poster's final
        // frame.
        posterTap->addTarget(page, [page] { page->HideShareView(); });
        page->BackIMG->setUserInteractionEnabled(true);
        posterTap->show();
    });
}

// Does nothing without a record, shares a single one straight away, and otherwise opens a sheet
// with one button for each record. The choice comes back through clickedButtonAtIndex(), as this
// page is the sheet's delegate.
void QDDView::Share()
{
    switch (QDDRules::stepFor(ShareArr.size())) {
    case QDDRules::ShareStep::Nothing:
        return;
    case QDDRules::ShareStep::ShareAtOnce:
        shareRecord(ShareArr.first());
        return;
    case QDDRules::ShareStep::Choose:
        break;
    }
    auto *sheet = new Kit::ActionSheet(QString(), this, QStringLiteral("取消"), ShowTitileArr);
    QStringList subtitles;
    // Cancel comes last: the rows keep their indexes from 0.
    subtitles << ShowContentArr;
    sheet->setSubtitles(subtitles);
    sheet->setMarkedButtonIndex(0);
    sheet->showInView(this);
}

void QDDView::clickedButtonAtIndex(Kit::ActionSheet *actionSheet, int buttonIndex)
{
    // Dismissing the sheet shares nothing.
    if (buttonIndex == actionSheet->cancelButtonIndex() || buttonIndex < 0 || buttonIndex >= ShareArr.size())
        return;
    // The range check above makes this access valid, and the index fits because the titles were
    // built in the order of ShareArr.
    shareRecord(ShareArr.at(buttonIndex));
}

// The first call creates the panel, and later calls only give it new contents. The size is worked
// out from isfromDaChuangGuan on each call, but the panel's start frame and mode are fixed at
// creation, so the flag must not change afterwards.
void QDDView::shareRecord(const std::shared_ptr<ShareQddModel> &record)
{
    const QString link = QDDRules::shareLink(record->url);
    const auto size = qddPanelSize(isfromDaChuangGuan);
    if (!ShareView) {
        ShareView = new ShopAndGoodsShareView(SharePanelSlide::startFrame(size), link, isfromDaChuangGuan ? 1 : 0);
        QPointer<QDDView> page(this);
        // The panel calls this when it wants to close, and the guarded pointer turns the call into
        // nothing if the page is already gone.
        ShareView->HideShareViewBlock = [page](Kit::Button *) {
            if (page)
                page->HideShareView();
        };
        addSubview(ShareView);
    }
    // Written on each share, also right after creation, so a reused panel never shows the record
    // shared before.
    ShareView->url = link;
    ShareView->IMGUrl = record->logo;
    ShareView->Name = record->txt;
    ShareView->title = record->title;
    ShareView->type = 2;
    // The panel was added at the first share, and views added to the page since then could
    // otherwise cover it.
    bringSubviewToFront(ShareView);
    SharePanelSlide::slideUp(ShareView, size);
}

void QDDView::HideShareView()
{
    // Before the first share there is no panel to move. The size has to be the one used for
    // sliding up.
    if (ShareView)
        SharePanelSlide::slideDown(ShareView, qddPanelSize(isfromDaChuangGuan));
}
