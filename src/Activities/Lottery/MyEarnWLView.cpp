/*
 * Shows a won prize's delivery address above a web page that tracks the parcel. The constructor
 * builds the page's views but requests nothing; the owner sets the prize and codes, then calls
 * LoadAddress and LoadFromMyPrize, whose requests run independently. showAddress rebuilds the
 * strip from each address reply and decides whether it takes taps. A tap opens the picker, and its
 * callbacks lead back to LoadAddress, as does the GetAddressInfo notification.
 */
#include "Activities/Lottery/MyEarnWLView.h"

#include "Activities/Lottery/MyEarnWLRules.h"
#include "Cart/SelectAddressView.h"
#include "Common/Singleton.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/WebAddress.h"
#include "Kit/WebView.h"
#include "Network/X_Net.h"
#include "Orders/OrderTrackAddress.h"

#include <QUrl>

MyEarnWLView::MyEarnWLView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("订单跟踪"));
    setIsBackBtn(true);
    headerView = new Kit::View(QRectF(0, 65, W, 100), this);
    headerView->setBackgroundColor(Kit::RGBColor(228, 228, 228));
    // Images are 32 wide but 30 apart, so neighbours overlap by 2 and leave no gap. At a width of
    // 360 there are 12, the last from 330 to 362.
    const int stripes = MyEarnWLRules::stripeCount(W);
    for (int i = 0; i < stripes; ++i) {
        auto *stripe = new Kit::ImageView(QRectF(30 * i, 0, 32, 100), headerView);
        stripe->setImageNamed(MyEarnWLRules::stripeImage(i));
    }
    auto *strip = new Kit::Control(QRectF(0, 20, W, 60), headerView);
    strip->setBackgroundColor(Kit::RGBColor(255, 252, 244));
    // The flag is read at the tap and starts false, so taps before the first address reply are
    // ignored.
    strip->addTarget(this, [this] {
        if (stripTakesTaps)
            SelectAddress();
    });
    BGView = strip;
    webView = new Kit::WebView(QRectF(0, 165, W, H - 175), this);
    webView->setBackgroundColor(Qt::white);
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("GetAddressInfo"),
                                                         [this](const Kit::Notification &) { LoadAddress(); });
}

void MyEarnWLView::LoadAddress()
{
    // The request needs the prize's draw_id and activity_id, so without a prize the strip stays as
    // it is. This also covers a notification that arrives before the prize is set.
    if (!MyPrizeModel)
        return;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) { showAddress(data); };
    net->RequestData(18, { { QStringLiteral("addressAction"), QStringLiteral("get_prize_address") },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                           { QStringLiteral("draw_id"), MyPrizeModel->draw_id },
                           { QStringLiteral("activity_id"), MyPrizeModel->activity_id } });
}

void MyEarnWLView::showAddress(const QVariant &reply)
{
    const double W = Kit::Screen::width();
    // deleteLater leaves the child list unchanged during this loop, and hide takes the old views
    // out of sight at once. Deleting directly would alter the list being walked.
    for (QObject *child : BGView->children()) {
        if (auto *view = qobject_cast<QWidget *>(child)) {
            view->hide();
            view->deleteLater();
        }
    }
    // Taken from the prize held by the page, not from the reply.
    const bool waiting = MyPrizeModel && MyEarnWLRules::stripTakesTaps(MyPrizeModel->state);
    const auto address = MyEarnWLRules::addressFromReply(reply);
    // Set before the branch below, so while the prize waits a tap works on the "选择地址" notice as
    // well as on a shown address.
    stripTakesTaps = waiting;
    if (!address) {
        auto *icon = new Kit::ImageView(QRectF(W / 2 - 40, 15, 30, 30), BGView);
        icon->setImageNamed(QStringLiteral("ico_add"));
        auto *text = new Kit::Label(QRectF(W / 2 - 10, 20, W / 2, 20), BGView);
        text->setText(QStringLiteral("选择地址"));
        text->setFont(Kit::systemFont(15));
        text->setTextColor(Qt::black);
        text->setBackgroundColor(Qt::transparent);
        // The old labels are only scheduled for deletion, so without this the guarded pointers
        // would still lead to them for a while.
        NameLab = PhoneLab = Addresslab = nullptr;
        // Qt keeps widgets added to an already visible parent hidden until they are shown.
        for (QWidget *w : { static_cast<QWidget *>(icon), static_cast<QWidget *>(text) })
            w->show();
        return;
    }
    auto *person = new Kit::ImageView(QRectF(10, 0, 30, 30), BGView);
    person->setImageNamed(QStringLiteral("ico_presonal"));
    NameLab = new Kit::Label(QRectF(45, 5, W / 3, 20), BGView);
    NameLab->setText(address->receive);
    auto *phone = new Kit::ImageView(QRectF(W / 2 - 20, 0, 30, 30), BGView);
    phone->setImageNamed(QStringLiteral("ico_phone"));
    PhoneLab = new Kit::Label(QRectF(W / 2 + 15, 5, W / 2 - 50, 20), BGView);
    PhoneLab->setText(address->mobile);
    for (Kit::Label *label : { NameLab.data(), PhoneLab.data() }) {
        label->setFont(Kit::systemFont(18));
        label->setTextColor(Qt::black);
        label->setBackgroundColor(Qt::transparent);
    }
    Addresslab = new Kit::Label(QRectF(10, 25, W - 40, 40), BGView);
    Addresslab->setText(address->address);
    Addresslab->setFont(Kit::systemFont(12));
    Addresslab->setTextColor(Qt::lightGray);
    Addresslab->setNumberOfLines(0);
    Addresslab->setBackgroundColor(Qt::transparent);
    QList<QWidget *> shown { person, NameLab, phone, PhoneLab, Addresslab };
    if (waiting) {
        auto *arrow = new Kit::ImageView(QRectF(W - 30, 15, 30, 30), BGView);
        arrow->setImageNamed(QStringLiteral("ico_arrowRight"));
        arrow->setObjectName(QStringLiteral("arrow"));
        shown << arrow;
    }
    for (QWidget *w : shown)
        w->show();
}

void MyEarnWLView::LoadFromMyPrize()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QString templateText = data.toString();
        // A reply that does not convert to text also gives an empty string; it ends here and
        // leaves the web view untouched.
        if (templateText.isEmpty())
            return;
        // Only a web address is loaded; any other configuration text leaves the page blank.
        const QString address = OrderTrackAddress::fromWonPrize(templateText, company_code, delivery_code);
        const QUrl url(address, QUrl::StrictMode);
        if (!Kit::WebAddress::isWebAddress(url))
            return;
        // Recorded after the check, so a refused address leaves the last one in place.
        trackingAddress = address;
        webView->loadRequest(url);
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("expressUrl") },
                           { QStringLiteral("freight_code"), company_code },
                           { QStringLiteral("delivery_code"), delivery_code },
                           { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void MyEarnWLView::SelectAddress()
{
    if (!MyPrizeModel)
        return;
    auto *picker = new SelectAddressView(Kit::Screen::bounds(), false);
    picker->setIsFromPrize(true);
    picker->setIsFromMine(false);
    picker->draw_id = MyPrizeModel->draw_id;
    picker->activity_id = MyPrizeModel->activity_id;
    QPointer<MyEarnWLView> self(this);
    // Both callbacks ask the server for the address again instead of using what the picker passes.
    // The guarded pointer covers a page that is gone before the picker reports.
    picker->callbackm = [self](const std::shared_ptr<AddressInfo> &, int) {
        if (self)
            self->LoadAddress();
    };
    picker->callback = [self](const QVariant &) {
        if (self)
            self->LoadAddress();
    };
    picker->present();
}
