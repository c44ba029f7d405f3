/*
 * Shows the preset sign-board pictures as tiles, lets the seller mark one and applies it on the
 * server. The constructor asks for the presets and initView builds the whole scroll view from the
 * reply, again each time the custom-picture page calls back. Click keeps the marked index in
 * ShopSignTag, and SureOK turns it into the name to send. On success the index is stored, the page
 * closes and backIMG hands the picture to the opener.
 */
#include "Shop/Setup/ShopSignView.h"

#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageLoader.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Switch.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"
#include "Shop/Setup/PhotoSetupView.h"
#include "Shop/Setup/ShopSetupRules.h"

#include <QPointer>

namespace {

const QString kShopSign = QStringLiteral("Shop_Sign");
// ShopSharePanel::link reads this key too, as the 1 or 0 that ShowLogo stores.
const QString kShowShopLogo = QStringLiteral("ShowShopLogo");

Kit::Button *signButton(const QString &title, const QRectF &frame)
{
    auto *button = new Kit::Button(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(Kit::boldSystemFont(20));
    button->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    return button;
}

} // namespace

ShopSignView::ShopSignView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("店铺招牌"));
    setIsBackBtn(true);
    GetDataFromNet();
}

void ShopSignView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        // JSON null keeps what the page shows; a failure shows no tiles.
        if (data.typeId() == QMetaType::Nullptr)
            return;
        // After a failure the page still gets its switch and both buttons; "确定" then finds no tile
        // and does nothing.
        initView(succ ? ShopSetupRules::presetAddresses(data) : QStringList());
    };
    net->RequestData(138, { { QStringLiteral("UploadAction"), QStringLiteral("get_paper_img") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void ShopSignView::initView(const QStringList &addresses)
{
    IMGArr = addresses;
    // Deleting the scroll view also deletes the views on it, the mark among them. OKView is
    // cleared below so that Click makes a new one instead of using a deleted view.
    if (ScrollView)
        delete ScrollView;
    OKView = nullptr;
    const double W = frame().width();
    const double top = topImageView->frame().bottom();
    ScrollView = new Kit::ScrollView(QRectF(0, top, W, frame().height() - 50 - top));
    addSubview(ScrollView);

    brandLabel = new Kit::Label(QRectF(10, 0, W - 90, 40));
    brandLabel->setText(ShopSetupRules::brandLabel(Kit::Bundle::editionName()));
    brandLabel->setFont(Kit::systemFont(15));
    ScrollView->addSubview(brandLabel);
    logoSwitch = new Kit::Switch(QRectF(W - 10 - Kit::Switch::width, 4.5, Kit::Switch::width,
                                        Kit::Switch::height));
    // A value never stored reads as 0, so the switch starts off. It is connected afterwards, so
    // showing the state does not write it back.
    logoSwitch->setOn(Kit::UserDefaults::standardUserDefaults().objectForKey(kShowShopLogo).toInt() == 1);
    connect(logoSwitch, &Kit::Switch::valueChanged, this, [this](bool on) { ShowLogo(on); });
    ScrollView->addSubview(logoSwitch);

    for (int i = 0; i < IMGArr.size(); ++i) {
        // The tile is a button holding the picture, so that a tap chooses it.
        const QRectF frame = ShopSetupRules::tileFrame(i, W);
        auto *button = new Kit::Button(frame);
        // Button and picture have separate tag ranges, so tileButton can find the button on the
        // scroll view and tile the picture inside it.
        button->setTag(tileButtonTagBase + i);
        button->addTarget(this, [this, i] { Click(i); });
        auto *tileView = new Kit::ImageView(QRectF(QPointF(0, 0), frame.size()));
        tileView->setTag(tileTagBase + i);
        tileView->setClipsToBounds(true);
        tileView->setBackgroundColor(Kit::RGBColor(230, 230, 230));
        tileView->setContentMode(Kit::ContentMode::ScaleAspectFill);
        // Lets taps through to the button underneath.
        tileView->setUserInteractionEnabled(false);
        const QUrl address(IMGArr.at(i), QUrl::StrictMode);
        // An address that is malformed or has no scheme leaves the tile grey, but the tile can
        // still be chosen.
        if (address.isValid() && !address.scheme().isEmpty())
            tileView->setImageWithURL(address);
        button->addSubview(tileView);
        ScrollView->addSubview(button);
    }

    const double buttonsTop = ShopSetupRules::buttonsTop(int(IMGArr.size()));
    // With a width of 375 each button is 172.5 wide: the first runs from 10 to 182.5, the second
    // from 192.5 to 365, which leaves 10 points at both sides and between them.
    const double buttonWidth = (W - 30) / 2;
    selfSetButton = signButton(QStringLiteral("自定义"), QRectF(10, buttonsTop, buttonWidth, 40));
    selfSetButton->addTarget(this, [this] { SetSelfSet(); });
    ScrollView->addSubview(selfSetButton);
    sureButton = signButton(QStringLiteral("确定"), QRectF(20 + buttonWidth, buttonsTop, buttonWidth, 40));
    sureButton->addTarget(this, [this] { SureOK(); });
    ScrollView->addSubview(sureButton);
    ScrollView->setContentSize(QSizeF(W, ShopSetupRules::contentHeight(int(IMGArr.size()))));

    // Reset before marking, because the index from an earlier list may lie outside the new one.
    ShopSignTag = -1;
    const int marked = ShopSetupRules::markedTile(
        Kit::UserDefaults::standardUserDefaults().objectForKey(kShopSign), int(IMGArr.size()));
    if (marked >= 0)
        Click(marked);
}

Kit::ImageView *ShopSignView::tile(int index) const
{
    auto *button = tileButton(index);
    return button ? qobject_cast<Kit::ImageView *>(button->viewWithTag(tileTagBase + index)) : nullptr;
}

Kit::Button *ShopSignView::tileButton(int index) const
{
    return ScrollView ? qobject_cast<Kit::Button *>(ScrollView->viewWithTag(tileButtonTagBase + index))
                      : nullptr;
}

// An index without a tile returns before ShopSignTag changes, so the earlier choice stays.
void ShopSignView::Click(int index)
{
    Kit::Button *target = tileButton(index);
    if (!target)
        return;
    // One overlay is made at the first choice and then moved, so two tiles are never marked
    // together.
    if (!OKView) {
        OKView = new Kit::View(QRectF());
        OKView->setBackgroundColor(QColor(255, 255, 255, 153));
        auto *mark = new Kit::ImageView(QRectF(0, 0, 20, 20));
        mark->setImageNamed(QStringLiteral("order_ok_big_icon"));
        mark->setTag(1);
        OKView->addSubview(mark);
        OKView->setUserInteractionEnabled(false);
        ScrollView->addSubview(OKView);
    }
    OKView->setFrame(target->frame());
    // The centre is in the overlay's own coordinates, so only the tile's size counts: a tile of
    // 182.5 by 80 gives 91.25 and 40.
    if (auto *mark = OKView->viewWithTag(1))
        mark->setCenter(QPointF(target->frame().width() / 2, target->frame().height() / 2));
    ScrollView->bringSubviewToFront(OKView);
    ShopSignTag = index;
}

void ShopSignView::ShowLogo(bool on)
{
    Kit::UserDefaults::standardUserDefaults().setObject(on ? 1 : 0, kShowShopLogo);
}

void ShopSignView::SetSelfSet()
{
    const QString current = ShopInfo ? ShopInfo->paper_img : QString();
    auto *page = new PhotoSetupView(Kit::Screen::bounds(), QVariantList { 1, 0, current }, 0);
    QPointer<ShopSignView> self(this);
    // Loads the presets again, which rebuilds the tiles and marks the stored one.
    page->block = [self](int) {
        if (self)
            self->GetDataFromNet();
    };
    page->present();
}

void ShopSignView::SureOK()
{
    // With nothing marked, -1 becomes 0, the first tile. With no tiles the index stays -1 and the
    // name empty, so IMGArr is not read.
    const int index = ShopSetupRules::tileToApply(ShopSignTag, int(IMGArr.size()));
    const QString name = index < 0 ? QString() : ShopSetupRules::paperName(IMGArr.at(index));
    // Nothing to apply: no preset, or an address the server would not know.
    if (name.isEmpty())
        return;
    m_applying.run([&](OneAction::Done done) {
        const QString address = IMGArr.at(index);
        auto *net = new X_Net(this);
        // index and address are copied because a reload may replace IMGArr while the request is
        // out.
        net->completion = [this, index, address, done](const QVariant &data, bool, bool networkError) {
            done();
            if (!ShopSetupRules::isSavedReply(data)) {
                // The server's own message goes first. The general text is for a reply without
                // one, and is left out after a network error, which has already been shown.
                const QString message = data.toMap().value(QStringLiteral("Message")).toString();
                if (!message.isEmpty())
                    Kit::Toast::show(message);
                else if (!networkError)
                    Kit::Toast::show(QStringLiteral("网络异常"));
                return;
            }
            Kit::Toast::show(QStringLiteral("设置成功"));
            Kit::UserDefaults::standardUserDefaults().setObject(index, kShopSign);
            // The callback and the picture are taken before the page is removed, so the lines
            // after that use only local values.
            const auto report = backIMG;
            const QPixmap picture = Kit::ImageLoader::shared().cachedImage(QUrl(address));
            removeFromSuperview();
            if (report && !picture.isNull())
                report(picture);
        };
        net->RequestData(139, { { QStringLiteral("UploadAction"), QStringLiteral("set_paper_img") },
                                { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                                { QStringLiteral("papername"), name } });
    });
}
