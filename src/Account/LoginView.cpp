/*
 * Shows the login page and carries a login from typed, remembered or outside credentials to a
 * loaded seller. A phone login goes from phoneLogin to loadSeller, or to bindAtPhoneLogin while an
 * outside account waits to be bound. An outside login asks the platform, then the mall, and goes
 * on to AutoLogin or to registration. The successful paths meet in finishLogin, closing without
 * one goes through back, and m_finished lets only one of the two report. Request credentials are
 * process-wide, so each path installs its own before sending.
 */
#include "Account/LoginView.h"

#include "Account/AccountInputRules.h"
#include "Account/AccountReply.h"
#include "Account/OutsideLoginRules.h"
#include "Account/PhoneHistory.h"
#include "Account/RegisterView.h"
#include "Account/ReplyFailureText.h"
#include "App/LoginKind.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Device.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Settings.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Messages/BaiChuanKeFu.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/X_Net.h"
#include "Platform/ShareLoginClient.h"

#include <QPointer>

namespace {

constexpr int kLoginTag = 1200;
constexpr int kRegisterTag = 1201;
constexpr int kForgotTag = 1202;
constexpr int kWeChatTag = 1203;
constexpr int kHistoryTag = 1500;
constexpr int kBoundAlertTag = 10000;
// Finds the label again in a reused history cell.
constexpr int kRowLabelTag = 1;

// Carries only the phone and the digest; the outside account's two fields stay empty. phoneLogin
// passes two empty texts to drop the credentials of an earlier login.
std::shared_ptr<ShareHeaderInfo> phoneHeader(const QString &phone, const QString &digest)
{
    return ShareHeaderInfo::forLogin(ShareHeaderInfo::PhoneLogin,
                                     ShareHeaderInfo::StoredLogin{phone, digest, {}, {}});
}


// The report of a failed chat login; its answer is not used.
void baiChuanError(const QString &description)
{
    const QVariantMap report{
        {QStringLiteral("user_id"), Singleton::shareInstance()->sellerIdText()},
        {QStringLiteral("name"), Kit::Bundle::buildVersion()},
        {QStringLiteral("code"), Kit::Bundle::buildVersion()},
        {QStringLiteral("manufacturer"), QStringLiteral("iPhone")},
        {QStringLiteral("brand"), QStringLiteral("苹果")},
        {QStringLiteral("model"), ShareMethod::deviceString()},
        {QStringLiteral("isdebug"), 0},
        {QStringLiteral("apptype"), 1},
        {QStringLiteral("system_version"), Kit::Device::systemVersion()},
        {QStringLiteral("text"), description.isNull() ? QStringLiteral("") : description},
        // 24-hour clock: the server sorts reports by this time.
        {QStringLiteral("createdate"), Kit::Clock::beijingNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
    };
    // Owned by the shared singleton, because the login page is already closing when a chat failure
    // is reported.
    auto *net = new X_Net(Singleton::shareInstance());
    net->showLoading = false;
    net->completion = [](const QVariant &, bool, bool) {};
    net->RequestData(38, {{QStringLiteral("data"), QVariantList{report}}});
}

Kit::Button *textButton(const QRectF &frame, const QString &title, const QColor &color, Qt::Alignment alignment)
{
    auto *button = new Kit::Button(frame);
    button->setTitle(title);
    button->setTitleColor(color);
    button->titleLabel()->setFont(Kit::systemFont(13));
    button->setContentAlignment(alignment | Qt::AlignVCenter);
    return button;
}

} // namespace

// The order matters. autoLogin writes to the fields, so the form must exist, and a login it starts
// extends historyData, so the remembered numbers must be loaded first; otherwise saving would
// replace them with the new phone alone.
LoginView::LoginView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    IsAutoLogin = false;
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("Tovima登录"));
    buildForm();
    buildOutsideButtons();

    historyData = PhoneHistory::load();
    HistoryDataSource.clear();

    auto &center = Kit::NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("FinsihAndLogin"), [this](const Kit::Notification &) { AutoLogin(); });
    center.addObserver(this, QStringLiteral("Fishish"), [this](const Kit::Notification &) { Login(); });
    autoLogin();
    center.addObserver(this, QStringLiteral("ChangePassword"),
                       [this](const Kit::Notification &n) { ChangePassword(n.userInfo); });
    center.addObserver(this, QStringLiteral("ThirthLoginInBack"),
                       [this](const Kit::Notification &) { ThirthLoginInBack(); });
}

LoginView::~LoginView()
{
    // The observers' lambdas hold a bare pointer to the page, so a notification posted after its
    // destruction would call into freed memory.
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

// Stacks the form downwards from the band. With a screen height of 540 the band is 200 high, the
// phone field starts at 263, the password field at 308 and the login button at 378. A change to
// the band's height or to phoneY moves everything below it.
void LoginView::buildForm()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();

    auto *close = new Kit::Button(QRectF(W - 35, 5, 30, 30));
    close->setImage(QStringLiteral("ico_close"));
    close->addTarget(this, [this] { LoginViewBack(); });
    topImageView->addSubview(close);

    const double bandTop = 60 - 2;
    auto *band = new Kit::View(QRectF(0, bandTop, W, H / 2.7));
    band->setBackgroundColor(Kit::RGBColor(247, 247, 247));
    // Centred across the page, but vertically only within the band's upper half: in a band 200
    // high the logo starts at 15 and ends at 85.
    auto *logo = new Kit::ImageView(QRectF((W - 70) / 2, (H / 2.7 / 2 - 70) / 2, 70, 70));
    logo->setImageNamed(QStringLiteral("ico_tvm"));
    band->addSubview(logo);
    addSubview(band);

    auto styleField = [](UITextFieldSBar *field) {
        field->setBackgroundColor(Qt::transparent);
        field->setFont(Kit::boldSystemFont(12));
        field->setReturnKeyType(Kit::ReturnKeyType::Done);
        // The right end of each field holds the chevron or the eye, and a clear button would lie
        // beneath it.
        field->setClearButtonMode(Kit::TextFieldViewMode::Never);
    };
    const double phoneY = bandTop + H / 2.7 + 5;
    userNameField = new UITextFieldSBar(QRectF(10, phoneY, W - 20, 40), 0);
    styleField(userNameField);
    userNameField->setPlaceholder(QStringLiteral("请输入登录手机号"));
    userNameField->setKeyboardType(Kit::KeyboardType::NumberPad);
    userNameField->setLeftImage(QStringLiteral("Login_my"));
    userNameField->setDelegate(this);
    // Only a first value: autoLogin blanks both fields again when "AutoLoginType" is not 1, and
    // otherwise a phone login may be sent from what stands here.
    userNameField->setText(LoginStore::phonePrefill());
    addSubview(userNameField);

    m_historyButton = new Kit::Button(QRectF(W - 40, phoneY + 10, 20, 20));
    m_historyButton->setTag(kHistoryTag);
    m_historyButton->setImage(QStringLiteral("arrow_down"));
    m_historyButton->setImage(QStringLiteral("arrow_up"), Kit::ControlState::Selected);
    m_historyButton->addTarget(this, [this] { userDeleteButtonAction(); });
    addSubview(m_historyButton);
    ShareMethod::AddLineWithFrame(QRectF(20, phoneY + 40, W - 40, 1), this);

    const double passwordY = phoneY + 45;
    passWordField = new UITextFieldSBar(QRectF(10, passwordY, W - 20, 40), 0);
    styleField(passWordField);
    passWordField->setPlaceholder(QStringLiteral("请输入6～18位密码"));
    passWordField->setSecureTextEntry(true);
    passWordField->setLeftImage(QStringLiteral("Login_password"));
    passWordField->setDelegate(this);
    passWordField->setText(LoginStore::rememberedPassword());
    addSubview(passWordField);

    m_eyeButton = new Kit::Button(QRectF(W - 40, passwordY + 10, 20, 20));
    m_eyeButton->setImage(QStringLiteral("Login_unsee"));
    m_eyeButton->setImage(QStringLiteral("Login_see"), Kit::ControlState::Selected);
    m_eyeButton->addTarget(this, [this] { ShowPW(); });
    addSubview(m_eyeButton);
    ShareMethod::AddLineWithFrame(QRectF(20, passwordY + 40, W - 40, 1), this);

    const double loginY = passwordY + 40 + 30;
    m_loginButton = new Kit::Button(QRectF(20, loginY, W - 40, 40));
    m_loginButton->setTag(kLoginTag);
    m_loginButton->setTitle(QStringLiteral("登录"));
    m_loginButton->setTitleColor(Qt::white);
    m_loginButton->titleLabel()->setFont(Kit::boldSystemFont(17));
    m_loginButton->setCornerRadius(5);
    // Only the colour says inactive at this point. Nothing disables the button yet, so a tap can
    // reach phoneLogin, which checks both fields itself.
    m_loginButton->setBackgroundColor(Kit::RGBColor(217, 217, 217));
    m_loginButton->addTarget(this, [this] { BtnClicked(kLoginTag); });
    addSubview(m_loginButton);

    auto *forgot = textButton(QRectF(20, loginY + 50, 100, 40), QStringLiteral("找回密码"), Qt::lightGray, Qt::AlignLeft);
    forgot->setTag(kForgotTag);
    forgot->addTarget(this, [this] { BtnClicked(kForgotTag); });
    addSubview(forgot);
    auto *signUp = textButton(QRectF(W - 120, loginY + 50, 100, 40), QStringLiteral("注册账号>"),
                              Kit::RGBColor(251, 65, 0), Qt::AlignRight);
    signUp->setTag(kRegisterTag);
    signUp->addTarget(this, [this] { BtnClicked(kRegisterTag); });
    addSubview(signUp);

    // Hangs from the phone field's lower edge and is 120 high, so it covers the password field and
    // the login button while open. It starts hidden, and showHistory raises it above the views
    // added later.
    HistoryTableView = new Kit::TableView(QRectF(10, phoneY + 40, W - 20, 120));
    HistoryTableView->setBackgroundColor(Qt::white);
    HistoryTableView->setBorderWidth(1);
    HistoryTableView->setBorderColor(Qt::lightGray);
    HistoryTableView->setDataSource(this);
    HistoryTableView->setDelegate(this);
    HistoryTableView->setRowHeight(30);
    auto *footer = new Kit::Label(QRectF(0, 0, W - 20, 30));
    footer->setText(QStringLiteral("清除历史记录"));
    footer->setTextColor(Qt::lightGray);
    footer->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 15));
    footer->setTextAlignment(Qt::AlignCenter);
    footer->setBackgroundColor(Qt::white);
    // Covers the whole footer, so a tap anywhere on the caption clears the list.
    auto *clear = new Kit::Button(footer->bounds());
    clear->addTarget(this, [this] { ClearHistory(); });
    footer->addSubview(clear);
    HistoryTableView->setTableFooterView(footer);
    HistoryTableView->setHidden(true);
    addSubview(HistoryTableView);
}

// Offers only the platforms whose apps the client reports. The three slots form a centred group
// 260 wide: on a screen 320 wide they start at 30, 130 and 230.
void LoginView::buildOutsideButtons()
{
    const double W = Kit::Screen::width();
    const double y = frame().height() - 100;
    const double x1 = (W - 260) / 2;
    const double slots[3] = {x1, x1 + 100, x1 + 200};
    auto &client = Platform::ShareLoginClient::instance();
    const bool weChat = client.isWeChatInstalled();
    const bool qq = client.isQQInstalled();
    const bool weibo = client.canOpenWeibo();

    auto make = [this, y](double x, const QString &image, const QString &caption, std::function<void()> action) {
        auto *button = new Kit::Button(QRectF(x, y, 60, 60));
        button->setImage(image);
        button->setCornerRadius(10);
        button->setClipsToBounds(true);
        button->addTarget(this, std::move(action));
        addSubview(button);
        auto *label = new Kit::Label(QRectF(x - 2, y + 70, 64, 20));
        label->setText(caption);
        label->setTextAlignment(Qt::AlignCenter);
        label->setTextColor(Qt::black);
        label->setFont(Kit::systemFont(14));
        addSubview(label);
        return button;
    };
    if (weChat) {
        m_weChatButton = make(slots[0], QStringLiteral("xx_mine_wx"), QStringLiteral("微信登录"),
                              [this] { loginWithWeiXin(); });
        m_weChatButton->setTag(kWeChatTag);
    }
    if (qq)
        m_qqButton = make(weChat ? slots[1] : slots[0], QStringLiteral("xx_mine_hy"), QStringLiteral("QQ登录"),
                          [this] { loginWithQQ(); });
    if (weibo)
        m_weiboButton = make(!weChat && !qq ? slots[1] : slots[2], QStringLiteral("xx_mine_xl"),
                             QStringLiteral("微博登录"), [this] { loginWithSina(); });
}

// ---- editing ----

void LoginView::setLoginButtonEnabled(bool enabled)
{
    m_loginButton->setEnabled(enabled);
    m_loginButton->setBackgroundColor(enabled ? Kit::RGBColor(255, 61, 0) : Kit::RGBColor(200, 200, 200));
    m_loginButton->setTitleColor(enabled ? QColor(Qt::white) : QColor(Qt::black));
}

// Asked before the edit is applied, so both texts read here are those from before it; the returned
// value decides whether the edit goes through. While the rules refuse the two texts, the password
// is emptied together with disabling the button.
bool LoginView::shouldChangeCharactersInRange(Kit::TextField *textField, int location, int,
                                              const QString &replacement)
{
    const QString phoneBefore = userNameField->text();
    if (!AccountInputRules::loginButtonEnabled(phoneBefore, passWordField->text())) {
        passWordField->setText(QString());
        setLoginButtonEnabled(false);
    } else {
        setLoginButtonEnabled(true);
    }
    if (textField == passWordField) {
        // The rule judges the edit by its position and new text. It may ask for a toast, and its
        // verdict is separate from that toast.
        const auto edit = AccountInputRules::loginPasswordEdit(location, replacement);
        if (edit.toast)
            Kit::Toast::show(*edit.toast);
        return edit.accept;
    }
    // The remembered numbers narrow as the phone is typed, while the chevron holds them open.
    if (textField == userNameField && m_historyButton->isSelected()) {
        showHistory(historyData.isEmpty() ? QStringList()
                                          : PhoneHistory::filtered(historyData, phoneBefore, location));
    }
    return true;
}

void LoginView::showHistory(const QStringList &rows)
{
    HistoryDataSource = rows;
    // No match hides the table but leaves the chevron selected, so deleting a digit can bring the
    // list back. The rows must be set before reloadData, because numberOfRowsInSection and
    // cellForRowAtIndexPath read them.
    HistoryTableView->setHidden(HistoryDataSource.isEmpty());
    HistoryTableView->reloadData();
    if (!HistoryDataSource.isEmpty())
        bringSubviewToFront(HistoryTableView);
}

void LoginView::hideHistory()
{
    // The chevron and the table close together. A chevron left selected would let the next typed
    // digit open the list again.
    m_historyButton->setSelected(false);
    HistoryTableView->setHidden(true);
}

// Going into the phone field opens nothing: the list lies over the password field and 登录,
// and a field that gains the focus by itself (a page closing above) would put it in the way of
// the next tap. Only the chevron opens it.
void LoginView::textFieldDidBeginEditing(Kit::TextField *) { }

void LoginView::textFieldDidEndEditing(Kit::TextField *textField)
{
    // Leaving the phone field closes the list, which would otherwise stay over the password field
    // being entered.
    if (textField == userNameField)
        hideHistory();
}

bool LoginView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    return false;
}

int LoginView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(HistoryDataSource.size());
}

Kit::TableViewCell *LoginView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    static const QString identifier = QStringLiteral("PhoneHistoryCell");
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    // The label is added only to a new cell. A reused one already has it, and a second would be
    // drawn over the first; the text below is set for both.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
        auto *label = new Kit::Label(QRectF(15, 0, tableView->frame().width() - 30, 30));
        label->setTag(kRowLabelTag);
        label->setTextColor(Qt::lightGray);
        label->setFont(Kit::systemFont(14));
        cell->contentView()->addSubview(label);
    }
    if (auto *label = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(kRowLabelTag)))
        label->setText(HistoryDataSource.value(indexPath.row));
    return cell;
}

void LoginView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // value() gives an empty text for a row outside the list, where at() would stop the program.
    // The password field keeps its content.
    userNameField->setText(HistoryDataSource.value(indexPath.row));
    hideHistory();
}

void LoginView::ClearHistory()
{
    // The emptied list is saved at once, so the numbers do not return when the next login page
    // loads them. The shown rows are a separate copy and need their own clearing.
    historyData.clear();
    PhoneHistory::save(historyData);
    HistoryDataSource.clear();
    HistoryTableView->reloadData();
    hideHistory();
}

void LoginView::userDeleteButtonAction()
{
    // Opens or closes the remembered numbers; the login button waits for the next edit.
    m_loginButton->setBackgroundColor(Kit::RGBColor(217, 217, 217));
    m_loginButton->setEnabled(false);
    // With no remembered number the chevron does not open: the tap ends in hideHistory, and no
    // empty frame appears.
    if (!m_historyButton->isSelected() && !historyData.isEmpty()) {
        m_historyButton->setSelected(true);
        showHistory(historyData);
    } else {
        hideHistory();
    }
}

void LoginView::ShowPW()
{
    // Selected means the password is readable, so secure entry is the opposite of the button's
    // state.
    m_eyeButton->setSelected(!m_eyeButton->isSelected());
    passWordField->setSecureTextEntry(!m_eyeButton->isSelected());
}

// ---- buttons ----

void LoginView::BtnClicked(int tag)
{
    if (tag == kLoginTag) {
        phoneLogin();
    } else if (tag == kRegisterTag) {
        // Ends a waiting binding. With "THIRTH" left at 1, a later phone login on this page would
        // go to bindAtPhoneLogin instead of loadSeller.
        LoginStore::setValue(QStringLiteral("THIRTH"), 0);
        LoginStore::setValue(QStringLiteral("JoinInTYPE"), 0);
        auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, 0});
        page->present(ShareMethod::getRootView());
    } else if (tag == kForgotTag) {
        LoginStore::setValue(QStringLiteral("THIRTH"), 0);
        auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, 4});
        page->present(ShareMethod::getRootView());
    }
}

void LoginView::LoginViewBack()
{
    back();
}

// Leaving the page without a login is the close button's way out: the guest seller id, then the
// block with 0.
void LoginView::back()
{
    // After finishLogin this part is skipped, so the guest id cannot overwrite the seller just
    // logged in, and the block hears one result only.
    if (!m_finished) {
        m_finished = true;
        LoginStore::storeGuest();
        if (LoginViewBackBlock) {
            // Called through a copy, so the running function stays alive even if the block
            // replaces the member.
            const auto block = LoginViewBackBlock;
            block(0);
        }
    }
    ShareView::back();
}

// The common end of loadSeller, Login and AutoLogin, which set sellerInfo first so that the block
// and the observers of "RefreshMineView" find the new seller. Answers can arrive twice, for
// example from an automatic login and a tapped one; the second stops at the flag.
void LoginView::finishLogin()
{
    if (m_finished)
        return;
    m_finished = true;
    if (LoginViewBackBlock) {
        const auto block = LoginViewBackBlock;
        block(1);
    }
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshMineView"));
    baiChuanLogin();
    // The base class is called directly because the page's own back() is the way out for closing
    // without a login.
    ShareView::back();
}

// ---- phone login ----

void LoginView::autoLogin()
{
    // Runs once from the constructor. The OutsideLogin case calls AutoLogin, a different method
    // whose name differs only in its first letter.
    switch (LoginStore::autoLoginStep()) {
    case LoginStore::AutoLoginStep::EmptyFields:
        userNameField->setText(QString());
        passWordField->setText(QString());
        break;
    case LoginStore::AutoLoginStep::OutsideLogin:
        AutoLogin();
        break;
    case LoginStore::AutoLoginStep::PhoneLogin:
        // Makes loadSeller leave out the "login_activity" request, which is sent for a login made
        // by hand.
        IsAutoLogin = true;
        phoneLogin();
        break;
    case LoginStore::AutoLoginStep::KeepPrefilled:
        // No password is remembered, so the automatic login is switched off. The phone stays
        // visible this time, while the next opening takes the EmptyFields case.
        LoginStore::setValue(QStringLiteral("AutoLoginType"), 0);
        break;
    }
}

void LoginView::phoneLogin()
{
    const QString phone = userNameField->text();
    const QString password = passWordField->text();
    if (const auto message = AccountInputRules::checkLogin(phone, password)) {
        Kit::Toast::show(*message);
        return;
    }
    // Done only after the input has passed the check, so a mistyped phone leaves the current
    // credentials in place. The login request itself must not carry those of an earlier account.
    ShareHeaderInfo::setCurrentHeaderInfo(phoneHeader(QStringLiteral(""), QStringLiteral("")));
    const QString digest = ShareMethod::md5(password);
    auto *net = new X_Net(this);
    net->completion = [this, phone, digest, password](const QVariant &data, bool, bool networkError) {
        // The answers are sorted in order: no reply, a refusal with the server's message, then
        // success. Only after that is the data field read.
        if (ReplyFailureText::showIfNoReply(data, networkError))
            return;
        if (!AccountReply::isSuccessMessage(data)) {
            Kit::Toast::show(AccountReply::message(data));
            return;
        }
        const QVariantMap info = AccountReply::map(AccountReply::dataField(data));
        // An outside account is waiting, so the phone account just confirmed becomes the one to
        // bind to. This branch leaves before loadSeller, and the phone login's keys are not
        // stored.
        if (LoginStore::bindingPending()) {
            if (LoginStore::integerValue(LoginStore::value(QStringLiteral("AutoLoginType"))) != 1)
                LoginStore::setValue(QStringLiteral("AutoLoginType"), 1);
            bindAtPhoneLogin(phone, digest);
            return;
        }
        // An account that may not log in leaves nothing stored behind.
        if (LoginStore::integerValue(info.value(QStringLiteral("seller_type"))) == 2) {
            Kit::Toast::show(QStringLiteral("该账号不允许登陆"));
            return;
        }
        loadSeller(phone, digest, password, info);
    };
    net->RequestData(82, {{QStringLiteral("mobile"), phone},
                          {QStringLiteral("password"), digest},
                          {QStringLiteral("gukey"), ShareMethod::getIOSUUID()}});
}

// The login keys are written once the seller summary has arrived, so that a login that stops
// half-way leaves no stored login behind.
void LoginView::loadSeller(const QString &phone, const QString &digest, const QString &password,
                           const QVariantMap &info)
{
    // Installed before the summary request, which would otherwise go out with the empty
    // credentials set by phoneLogin. If the summary fails, these credentials stay although no
    // login keys were written.
    ShareHeaderInfo::setCurrentHeaderInfo(phoneHeader(phone, digest));
    auto *net = new X_Net(this);
    net->completion = [this, phone, digest, password, info](const QVariant &data, bool succ, bool) {
        // Gives a null pointer when the answer holds no seller object, so a failed conversion ends
        // here as well.
        const auto seller = data.value<std::shared_ptr<MineInfo>>();
        if (!succ || !seller)
            return;
        LoginStore::setValue(QStringLiteral("AutoLoginType"), 1);
        LoginStore::storePhoneLogin(phone, digest, password, info);
        Singleton::shareInstance()->sellerInfo = seller;
        // Must follow storePhoneLogin, which writes the typed phone to both phone keys. Afterwards
        // "mall_phone" holds the server's number and "mall_new_phone" still the typed one.
        LoginStore::setValue(QStringLiteral("mall_phone"), seller->mobile);
        if (!IsAutoLogin) {
            // Given to the singleton, not to the page, since finishLogin closes the page while
            // this request is still under way.
            auto *activity = new X_Net(Singleton::shareInstance());
            activity->showLoading = false;
            activity->completion = [](const QVariant &, bool, bool) {};
            activity->RequestData(105, {{QStringLiteral("ActivityAction"), QStringLiteral("login_activity")},
                                        {QStringLiteral("user_id"), seller->seller_id},
                                        {QStringLiteral("activity_id"), -1}});
        }
        const QStringList history = PhoneHistory::appended(historyData, phone);
        // Saved only when the phone changed the list.
        if (history != historyData) {
            historyData = history;
            PhoneHistory::save(historyData);
        }
        finishLogin();
    };
    net->RequestData(52, {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")},
                          {QStringLiteral("mobile"), phone}});
}

// Completes a login whose phone and digest are already in the stores, without looking at the
// fields. It is triggered by the "Fishish" notification and skips request 82; the credentials are
// rebuilt from the stored values and only the seller summary is loaded.
void LoginView::Login()
{
    if (LoginStore::integerValue(LoginStore::value(QStringLiteral("AutoLoginType"))) != 1)
        LoginStore::setValue(QStringLiteral("AutoLoginType"), 1);
    const QString phone = LoginStore::text(QStringLiteral("mall_phone"));
    ShareHeaderInfo::setCurrentHeaderInfo(phoneHeader(phone, LoginStore::md5Password()));
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        const auto seller = data.value<std::shared_ptr<MineInfo>>();
        if (!succ || !seller)
            return;
        Singleton::shareInstance()->sellerInfo = seller;
        finishLogin();
    };
    net->RequestData(52, {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")},
                          {QStringLiteral("mobile"), phone}});
}

void LoginView::ChangePassword(const QVariantMap &userInfo)
{
    // The phone comes with the notification, while ThirthLoginInBack reads the stored one. Both
    // empty the password, so it has to be typed again.
    userNameField->setText(userInfo.value(QStringLiteral("Phone")).toString());
    passWordField->setText(QString());
}

void LoginView::ThirthLoginInBack()
{
    userNameField->setText(LoginStore::text(QStringLiteral("mall_phone")));
    passWordField->setText(QString());
}

// ---- outside accounts ----

void LoginView::loginWithWeiXin()
{
    outsideLogin(LoginStore::WeChatKind);
}

void LoginView::loginWithQQ()
{
    outsideLogin(LoginStore::QQKind);
}

void LoginView::loginWithSina()
{
    outsideLogin(LoginStore::WeiboKind);
}

// Three answers follow one another: the platform's login, the account it hands over, and the
// mall's verdict on that account. A cancelled or failed platform login ends quietly, with nothing
// stored.
void LoginView::outsideLogin(LoginStore::Kind kind)
{
    auto &client = Platform::ShareLoginClient::instance();
    const Platform::SharePlatform platform = OutsideLoginRules::platformOf(kind);
    client.login(platform, this, [this, kind, platform](int responseCode) {
        if (responseCode != Platform::ShareLoginClient::Success)
            return;
        const auto account = Platform::ShareLoginClient::instance().account(platform);
        if (!account)
            return;
        // Stored before the mall is asked, because an unknown account still has to be bound: a
        // phone login reads "THIRTH" and "JoinInTYPE" to find out that a binding is waiting and
        // for which platform.
        LoginStore::storeOutsideAccount(kind, *account);
        ShareHeaderInfo::setCurrentHeaderInfo(OutsideLoginRules::emptyHeader());
        auto *net = new X_Net(this);
        net->completion = [this, kind](const QVariant &data, bool, bool) {
            if (AccountReply::isSuccessCode(data)) {
                ShareHeaderInfo::setCurrentHeaderInfo(OutsideLoginRules::storedHeader(kind));
                // Must come before AutoLogin, which reads "Sellerid". With the guest's id still
                // there it would reset "THIRTH" and stop without loading the seller.
                LoginStore::storeKnownOutsideSeller(AccountReply::map(AccountReply::dataField(data)));
                AutoLogin();
                return;
            }
            // Unknown to the mall: bind it to a phone number.
            if (kind == LoginStore::QQKind)
                ShareHeaderInfo::setCurrentHeaderInfo(OutsideLoginRules::storedHeader(kind));
            auto *page = new RegisterView(Kit::Screen::bounds(), QVariantList{1, 0});
            page->present(ShareMethod::getRootView());
        };
        net->RequestData(OutsideLoginRules::loginRequestType(kind),
                         OutsideLoginRules::loginParams(kind, *account, ShareMethod::getIOSUUID()));
    });
    client.getUserInfo(platform, this, [](int, const QVariantMap &) {});
}

// Loads the seller by stored id instead of by phone. It serves an outside login at page opening, a
// known outside account, a confirmed binding and the "FinsihAndLogin" notification, so "Sellerid"
// has to be written beforehand.
void LoginView::AutoLogin()
{
    const QVariant sellerId = LoginStore::value(QStringLiteral("Sellerid"));
    // A guest id means that no account was ever attached, so the mark is taken back and no request
    // is sent.
    if (LoginKind::isGuest(sellerId)) {
        LoginStore::setValue(QStringLiteral("THIRTH"), 0);
        return;
    }
    // Without a header for the stored kind, the credentials already in use stay.
    if (auto header = OutsideLoginRules::storedHeader(LoginStore::outsideKind()))
        ShareHeaderInfo::setCurrentHeaderInfo(header);
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        const auto seller = data.value<std::shared_ptr<MineInfo>>();
        if (!succ || !seller)
            return;
        Singleton::shareInstance()->sellerInfo = seller;
        LoginStore::setValue(QStringLiteral("mall_phone"), seller->mobile);
        finishLogin();
    };
    net->RequestData(52, {{QStringLiteral("sellerAction"), QStringLiteral("seller_basic_info")},
                          {QStringLiteral("seller_id"), sellerId}});
}

// Ties the waiting outside account to the phone account that phoneLogin has just confirmed. The
// current credentials are dropped first; AutoLogin installs the outside account's once the binding
// is acknowledged.
void LoginView::bindAtPhoneLogin(const QString &phone, const QString &digest)
{
    ShareHeaderInfo::setCurrentHeaderInfo(nullptr);
    const int kind = LoginStore::outsideKind();
    const qint64 type = OutsideLoginRules::bindingRequestType(kind);
    // Type 0 stands for a kind without a binding request, so nothing is sent.
    if (type == 0)
        return;
    auto *net = new X_Net(this);
    net->completion = [this, kind](const QVariant &data, bool succ, bool) {
        if (!succ)
            return;
        // For Weibo a successful answer ends the waiting state, whatever it holds. The other kinds
        // keep "THIRTH" at 1 until a record arrives, so another phone number typed after a refusal
        // is tried as a binding again.
        if (kind == LoginStore::WeiboKind)
            LoginStore::setValue(QStringLiteral("THIRTH"), 0);
        const QVariant bound = AccountReply::dataField(data);
        // Three cases are told apart: a JSON null means the phone account is taken, an object is
        // the bound seller, and anything else is a refusal shown in the server's words, if it sent
        // some.
        if (AccountReply::isJsonNull(bound)) {
            Kit::Toast::show(QStringLiteral("该用户名已绑定其他账号"));
            return;
        }
        if (!AccountReply::isObject(bound)) {
            // A refusal without a record: the server's own words.
            const QString message = AccountReply::message(data);
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        LoginStore::setValue(QStringLiteral("THIRTH"), 0);
        // Stored before the alert appears, because AutoLogin starts from the alert's button and
        // reads this id.
        LoginStore::setValue(QStringLiteral("Sellerid"), bound.toMap().value(QStringLiteral("id")));
        auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("绑定成功"), this,
                                         QStringLiteral("确定"));
        alert->setTag(kBoundAlertTag);
        alert->show();
    };
    net->RequestData(type, OutsideLoginRules::bindingParams(kind, phone, digest, false));
}

void LoginView::clickedButtonAtIndex(Kit::AlertView *alertView, int)
{
    // The button index is ignored, as the alert has a single button; the tag alone marks the
    // confirmed binding.
    if (alertView->tag() == kBoundAlertTag)
        AutoLogin();
}

// ---- chat ----

void LoginView::baiChuanLogin()
{
    // The page closes right after; the outcome belongs to the process, not to the page.
    BaiChuanKeFu::sharedInstance().exampleLoginWithUserID(
        Singleton::shareInstance()->sellerIdText(), Kit::Settings::instance().text(QStringLiteral("imPassword")), Singleton::shareInstance(),
        [] {
            // "KeFuStats" records the outcome, 1 for a working chat login and 0 for a failed one.
            // Neither callback captures the page, so they may run after it is destroyed. Listening
            // for messages starts only after success.
            LoginStore::setValue(QStringLiteral("KeFuStats"), 1);
            BaiChuanKeFu::sharedInstance().exampleListenNewMessage();
        },
        [](const QString &description) {
            baiChuanError(description);
            LoginStore::setValue(QStringLiteral("KeFuStats"), 0);
        });
}
