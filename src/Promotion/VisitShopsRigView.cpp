/*
 * Builds a registration form on a scroll view and talks to the server through three requests: the
 * share link, fetched while the page is built, the SMS code and the registration itself. The
 * link's reply creates the share panel, so until then showSharePanel has just a mask to show. A
 * successful registration opens LoadShareView and removes this page. The page is also the fields'
 * delegate: it remembers the field being edited, and the keyboard handlers move the whole scroll
 * view according to that field's position.
 */
#include "Promotion/VisitShopsRigView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/ShareButton.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Keyboard.h"
#include "Kit/KeyboardManager.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/LoadShareView.h"
#include "Promotion/VisitShopsRigRules.h"

VisitShopsRigView::VisitShopsRigView(const QRectF &frame, qint64 showType)
    : ::ShareView(frame, showType)
{
    setTitleName(QStringLiteral("邀请商户"));
    setIsBackBtn(true);
    createUI();
    Kit::Keyboard::observe(
        this, [this](const QRectF &end, double duration) { keyboardShow(end, duration); },
        [this](double duration) { keyboardHide(duration); });
}

VisitShopsRigView::~VisitShopsRigView()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

// Adds the field to MainScorll, which must exist by then. Being the delegate is what lets
// textFieldDidBeginEditing note the field for the keyboard lift, so a field made without this
// helper would not be lifted. With framedIcon the picture is 20 wide, inset by 5 in a holder of
// 30; otherwise it fills the 30.
Kit::TextField *VisitShopsRigView::formField(double y, double width, const QString &placeholder, const QString &icon,
                                             bool framedIcon)
{
    auto *field = new Kit::TextField(QRectF(30, y, width, 40));
    field->setBackgroundColor(Qt::transparent);
    field->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    field->setPlaceholder(placeholder);
    field->setFont(Kit::boldSystemFont(12));
    field->setDelegate(this);
    if (framedIcon) {
        auto *holder = new Kit::View(QRectF(0, 0, 30, 30));
        holder->setBackgroundColor(Qt::transparent);
        auto *image = new Kit::ImageView(QRectF(5, 5, 20, 20));
        image->setImageNamed(icon);
        holder->addSubview(image);
        field->setLeftView(holder);
    } else {
        auto *image = new Kit::ImageView(QRectF(0, 0, 30, 30));
        image->setImageNamed(icon);
        field->setLeftView(image);
    }
    field->setLeftViewMode(Kit::TextFieldViewMode::Always);
    MainScorll->addSubview(field);
    return field;
}

void VisitShopsRigView::createUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    MainScorll = new Kit::ScrollView(QRectF(0, 60, W, H - 50), this);
    MainScorll->setShowsVerticalScrollIndicator(false);
    MainScorll->setShowsHorizontalScrollIndicator(false);
    auto *top = new Kit::ImageView(QRectF(0, 0, W, 0.47 * W));
    top->setImageNamed(QStringLiteral("商户注册_bg_1"));
    MainScorll->addSubview(top);
    bigImageView = new Kit::ImageView(QRectF(0, 0.47 * W, W, (H - 50) - 0.47 * W));
    bigImageView->setImageNamed(QStringLiteral("商户注册_bg_2"));
    bigImageView->setUserInteractionEnabled(true);
    MainScorll->addSubview(bigImageView);
    // A tap on the form outside its fields ends the editing.
    auto *backdrop = new Kit::Control(QRectF(0, 0, W, H - 50));
    backdrop->addTarget(this, [this] { Kit::KeyboardManager::resignFirstResponder(this); });
    // Added before the fields and buttons, so they come to lie above it and keep their own taps.
    MainScorll->addSubview(backdrop);

    // Each row starts from the bottom of the one before. With W = 375 the phone field spans 196.25
    // to 236.25 and the code field starts at 246.25, so changing one height moves all rows below
    // it.
    double y = 0.47 * W + 20;
    phoneNumTextField = formField(y, W - 60, QStringLiteral("请输入商户手机号"), QStringLiteral("ico_phone_register"), false);
    phoneNumTextField->setKeyboardType(Kit::KeyboardType::NumberPad);
    y = phoneNumTextField->frame().bottom() + 10;
    // With W = 375 this is 315 / 3 * 2 + 10 = 220: the code field runs from 30 to 250, and the
    // button beside it takes the next 105, up to 355.
    const double codeWidth = (W - 60) / 3 * 2 + 10;
    numTextField = formField(y, codeWidth, QStringLiteral("验证码10分钟内有效"), QStringLiteral("ico_confirm_register"), true);
    numTextField->setKeyboardType(Kit::KeyboardType::NumberPad);
    CodeBtn = new ShareButton(QRectF(numTextField->frame().right(), y, (W - 60) / 3, 40));
    CodeBtn->setBackgroundColor(QColor(0x2A, 0x8E, 0xFF));
    CodeBtn->setTitle(QStringLiteral("获取验证码"));
    CodeBtn->titleLabel()->setFont(Kit::systemFont(12));
    CodeBtn->m_touch = true;
    CodeBtn->addTarget(this, [this] { getCode(); });
    MainScorll->addSubview(CodeBtn);
    // getCode asks m_code whether a tap counts, so the two are joined here, before the page can
    // take a tap.
    m_code.setButton(CodeBtn);
    y = numTextField->frame().bottom() + 10;
    passwordTextField = formField(y, W - 60, QStringLiteral("请输入密码"), QStringLiteral("ico_lock_register"), false);
    passwordTextField->setSecureTextEntry(true);
    y = passwordTextField->frame().bottom() + 10;
    passwordTextField1 = formField(y, W - 60, QStringLiteral("请再次输入密码"), QStringLiteral("ico_lock_register"), false);
    passwordTextField1->setSecureTextEntry(true);
    y = passwordTextField1->frame().bottom() + 30;
    registerButton = new Kit::Button(QRectF(20, y, W - 40, 40));
    registerButton->setBackgroundColor(QColor(0xFF, 0x3D, 0x00));
    registerButton->setTitle(QStringLiteral("完成注册"));
    registerButton->setTitleColor(Qt::white);
    registerButton->titleLabel()->setFont(Kit::boldSystemFont(20));
    registerButton->setCornerRadius(5);
    registerButton->setClipsToBounds(true);
    registerButton->addTarget(this, [this] { registerMerchant(); });
    MainScorll->addSubview(registerButton);
    // Its bottom edge is H - 50, the scroll view's own height. The content size set below ends
    // there too, so the form exactly fills the view.
    inviteButton = new Kit::Button(QRectF(0, (H - 50) - 60, W, 60));
    inviteButton->setBackgroundColor(QColor(0xFF, 0x3D, 0x00));
    inviteButton->setTitle(QStringLiteral("直接邀请商户注册"));
    inviteButton->setTitleColor(Qt::white);
    inviteButton->titleLabel()->setFont(Kit::boldSystemFont(20));
    inviteButton->addTarget(this, [this] { showSharePanel(); });
    MainScorll->addSubview(inviteButton);
    loadSharePanel();
    MainScorll->setContentSize(QSizeF(W, inviteButton->frame().bottom()));
}

void VisitShopsRigView::loadSharePanel()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool succ, bool) {
        ++replies;
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        // The ShareView test keeps a further reply from adding a second panel over the first. Data
        // must be a map, since the fields below are read from it.
        if (!succ || data.typeId() != QMetaType::QVariantMap || ShareView)
            return; // no panel: the invite button only lays the mask
        const QVariantMap d = data.toMap();
        const QString link = d.value(QStringLiteral("url")).toString();
        ShareView = new ShopAndGoodsShareView(SharePanelSlide::startFrame(SharePanelSlide::Panel::TwoThirds), link, 0);
        ShareView->type = 2;
        ShareView->setUserInteractionEnabled(true);
        addSubview(ShareView);
        // The panel's callback watches the page through a QPointer, so a call that comes after the
        // page is gone does nothing.
        QPointer<VisitShopsRigView> page(this);
        ShareView->HideShareViewBlock = [page](Kit::Button *) {
            if (page)
                page->hideSharePanel();
        };
        ShareView->url = link;
        ShareView->title = d.value(QStringLiteral("title")).toString();
        ShareView->Name = d.value(QStringLiteral("txt")).toString();
        ShareView->IMGUrl = d.value(QStringLiteral("logo")).toString();
    };
    // Counted before the request is sent, while the completion counts the reply, so replies cannot
    // run ahead of requests even if the completion were called at once.
    ++requests;
    net->RequestData(101, { { QStringLiteral("addressAction"), QStringLiteral("get_share_url") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void VisitShopsRigView::showSharePanel()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    if (ShareView) {
        bringSubviewToFront(ShareView);
        SharePanelSlide::slideUp(ShareView, SharePanelSlide::Panel::TwoThirds);
    }
    // A second tap on the invite button would otherwise stack another mask, and submitView would
    // lose track of the first.
    if (submitView)
        submitView->removeFromSuperview();
    // Transparent, and from 20 down over a third of the screen's height: it catches taps above the
    // panel to close it.
    auto *mask = new Kit::Control(QRectF(0, 20, W, H / 3));
    mask->setBackgroundColor(Qt::transparent);
    mask->addTarget(this, [this] { hideSharePanel(); });
    // Goes on the root view when there is one, else on this page. On the root view it is not part
    // of the page, so removing the page does not take the mask along.
    Kit::View *root = ShareMethod::getRootView();
    (root ? root : static_cast<Kit::View *>(this))->addSubview(mask);
    submitView = mask;
}

void VisitShopsRigView::hideSharePanel()
{
    // Panel and mask are handled separately because the mask can be up without a panel. Calling
    // this with neither is harmless, which registerMerchant relies on.
    if (ShareView)
        SharePanelSlide::slideDown(ShareView, SharePanelSlide::Panel::TwoThirds);
    if (submitView)
        submitView->removeFromSuperview();
    submitView = nullptr;
}

void VisitShopsRigView::getCode()
{
    // Tested before the phone number, so a tap during the countdown does not even bring up the
    // empty-number toast.
    if (!m_code.takesTaps())
        return; // counting down, or the code is asked already
    const QString phone = phoneNumTextField->text();
    if (phone.isEmpty()) {
        Kit::Toast::show(QStringLiteral("请输入手机号"));
        return;
    }
    // The lambda holds phone by reference, so it depends on tap running it before getCode returns.
    // The completion runs later and captures only this and sent, the latter by value.
    m_code.tap([&](CodeButtonAction::Sent sent) {
        auto *net = new X_Net(this);
        net->completion = [this, sent](const QVariant &reply, bool, bool) {
            ++replies;
            const QVariantMap map = reply.toMap();
            // A reply that is not a map turns into an empty one, its Code does not match and
            // issued is false. sent is called either way, so m_code learns the outcome even when
            // there is no message to show.
            const bool issued = map.value(QStringLiteral("Code")).toString() == u"0000";
            sent(issued);
            if (!issued && reply.typeId() == QMetaType::QVariantMap)
                Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
        };
        ++requests;
        net->RequestData(85, { { QStringLiteral("mobile"), phone } });
    });
}

void VisitShopsRigView::registerMerchant()
{
    const QString phone = phoneNumTextField->text();
    const QString code = numTextField->text();
    const QString password = passwordTextField->text();
    // The checks run on the text as typed. The password's length has to be tested here, because
    // what is sent is its MD5 digest, whose length says nothing about it.
    const QString failure = VisitShopsRigRules::checkRegistration(phone, code, password, passwordTextField1->text());
    if (!failure.isEmpty()) {
        Kit::Toast::show(failure);
        return;
    }
    // One registration per tap until the mall answered.
    m_registering.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done](const QVariant &reply, bool, bool) {
            // Comes before the early returns below, so a missing or refused reply also frees the
            // button for another try.
            done();
            ++replies;
            if (reply.typeId() != QMetaType::QVariantMap)
                return; // no reply: the form stays as it is
            const QVariantMap map = reply.toMap();
            const QVariant data = map.value(QStringLiteral("Data"));
            // Success needs both the code 0000 and a map in Data. A 0000 without a map takes the
            // error path: the reply's Message is shown and the form stays.
            if (map.value(QStringLiteral("Code")).toString() != u"0000" || data.typeId() != QMetaType::QVariantMap) {
                Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
                return;
            }
            QVariantMap dic;
            const QVariantMap d = data.toMap();
            // Only keys present in the reply are copied, so LoadShareView finds a missing one
            // absent and not as an empty entry.
            for (const char *key : { "downUrl", "text", "title", "logo" }) {
                if (d.contains(QLatin1String(key)))
                    dic.insert(QLatin1String(key), d.value(QLatin1String(key)));
            }
            ::ShareView::open<LoadShareView>(Kit::Screen::bounds(), dic);
            // The mask may hang on the root view, so it must come down before the page goes, or it
            // would stay behind and swallow taps.
            hideSharePanel();
            removeFromSuperview(); // replaced at once, no slide
        };
        ++requests;
        net->RequestData(63, { { QStringLiteral("sellerAction"), QStringLiteral("set_machseller_reg") },
                               { QStringLiteral("password"), ShareMethod::md5(password) },
                               { QStringLiteral("mobile"), phone },
                               { QStringLiteral("reg_ip"), QString() },
                               { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                               { QStringLiteral("verifycode"), code },
                               { QStringLiteral("download_source"), QStringLiteral("In_House") } });
    });
}

void VisitShopsRigView::textFieldDidBeginEditing(Kit::TextField *textField)
{
    // Kept after editing ends, so it is the last field edited and null only until the first.
    // keyboardShow measures against it, so this call has to come before the keyboard's notice for
    // the lift to fit the new field.
    CuTextfild = textField;
}

void VisitShopsRigView::keyboardShow(const QRectF &endFrame, double duration)
{
    if (!CuTextfild)
        return;
    const double K = endFrame.height();
    // With W = 375 and H = 667 the second password field ends at 386.25, leaving 180.75, so a
    // keyboard of 216 lifts the form. The phone field ends at 236.25, leaving 330.75, and needs no
    // lift.
    const double lift = VisitShopsRigRules::lift(K, Kit::Screen::height(), CuTextfild->frame().bottom());
    // A zero lift leaves the form where it stands, even when it is already raised for another
    // field; keyboardHide is what brings it down.
    if (lift <= 0)
        return;
    liftedBy = lift;
    // Counted from the resting top of 60 and not from the present frame, so repeated notices do
    // not add up: a lift of 216 gives -156 each time.
    const QRectF frame(0, 60 - lift, MainScorll->frame().width(), MainScorll->frame().height());
    Kit::animate(duration, [this, frame] { MainScorll->setFrame(frame); });
}

void VisitShopsRigView::keyboardHide(double duration)
{
    // Runs without asking whether the form was raised; if it was not, the frame set is the one it
    // already has. The 60 must match the top given in createUI.
    liftedBy = 0;
    const QRectF frame(0, 60, MainScorll->frame().width(), MainScorll->frame().height());
    Kit::animate(duration, [this, frame] { MainScorll->setFrame(frame); });
}
