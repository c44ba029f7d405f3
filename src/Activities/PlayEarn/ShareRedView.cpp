/*
 * Loads the seller's hand-out and shows what the reply calls for: the running page, a closing
 * picture, an alert or a toast. The running page is a table of receivers under a header with the
 * phrase field and the hand-out button. The button checks the phrase, then leads to the login, a
 * confirmation or straight to sending; a successful send fills the share panel and slides it in.
 * The model has to be set before createUI or showClosed, which both read it, and a phrase once
 * sent is locked.
 */
#include "Activities/PlayEarn/ShareRedView.h"

#include "Account/LoginView.h"
#include "Activities/PlayEarn/RedRecordView.h"
#include "Activities/PlayEarn/RedTableViewCell.h"
#include "Activities/PlayEarn/RedWebView.h"
#include "Activities/PlayEarn/ShareRedRules.h"
#include "App/LoginKind.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Common/PageCover.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/X_Net.h"


namespace {

const QString receiverCellId = QStringLiteral("cell");
// The page is the delegate of both its alerts, and clickedButtonAtIndex tells them apart by these
// tags.
constexpr int notStartedTag = 2222;
constexpr int confirmTag = 11111;

} // namespace

ShareRedView::ShareRedView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Qt::white);
    setTitleName(QStringLiteral("我要发红包"));
    setIsBackBtn(true);
    recordLabel = new Kit::Button(QRectF(Kit::Screen::width() - 100, 5, 90, 30), topImageView);
    recordLabel->setTitle(QStringLiteral("发放记录"));
    recordLabel->setTitleColor(Qt::black);
    recordLabel->titleLabel()->setFont(Kit::boldSystemFont(12));
    recordLabel->titleLabel()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    recordLabel->addTarget(this, [this] { recordLabelAction(); });
    // Only the title bar exists until the reply arrives; the phrase field, table and share panel
    // are made by createUI on a running hand-out, which is why other methods test for them.
    getData();
}

// Makes a new button on each call, because the header and the closing picture each need their own.
Kit::Button *ShareRedView::helpButton(QWidget *parent)
{
    auto *button = new Kit::Button(QRectF(Kit::Screen::width() - 80, 10, 80, 30), parent);
    button->setImage(QStringLiteral("发红包活动说明"));
    button->addTarget(this, [this] { SMButtonAction(); });
    return button;
}

void ShareRedView::getData()
{
    // Each load takes the next number and its reply is dropped unless that number is still the
    // latest: if load 2 starts before load 1 answers, only the reply to load 2 changes the page.
    const int generation = ++m_loadGeneration;
    auto *net = new X_Net(this);
    net->completion = [this, generation](const QVariant &data, bool, bool networkError) {
        if (generation != m_loadGeneration)
            return;
        dataMutArray.clear();
        const QVariantMap reply = data.toMap();
        switch (ShareRedRules::loadOutcome(reply)) {
        case ShareRedRules::Load::Running:
            model = ShareRedModel::fromMap(reply.value(QStringLiteral("Data")).toMap());
            // Builds the header from the model just set. The rows are assigned afterwards and
            // appear with the reloadData below.
            createUI();
            dataMutArray = model->Data;
            break;
        case ShareRedRules::Load::Closed:
            model = ShareRedModel::fromMap(reply.value(QStringLiteral("Data")).toMap());
            showClosed();
            break;
        case ShareRedRules::Load::NotStarted: {
            auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("活动即将开始，敬请期待!"), this,
                                             QStringLiteral("确定"));
            // Answering this alert closes the page, see clickedButtonAtIndex.
            alert->setTag(notStartedTag);
            alert->show();
            break;
        }
        case ShareRedRules::Load::Failed:
            // Without a connection the service client has already said "网络异常".
            if (!networkError)
                Kit::Toast::show(QStringLiteral("哟，姿势不对，再来一次！"));
            break;
        }
        // There is no table yet when the first load ends in anything but a running hand-out. When
        // there is one, the pull-down has to be ended whatever the outcome was.
        if (tableView) {
            tableView->reloadData();
            tableView->refreshHeader()->endRefreshing();
        }
    };
    net->RequestData(179, { { QStringLiteral("RedCompetitionAction"), QStringLiteral("get_receive_list") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void ShareRedView::showClosed()
{
    const double top = topImageView->frame().bottom();
    // The picture view is made once and kept; later replies only give it a new image.
    if (!closedView) {
        closedView = new Kit::ImageView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top), this);
        // The help button is a child of this view, so the view has to let taps through to it.
        closedView->setUserInteractionEnabled(true);
        helpButton(closedView);
    }
    closedView->setImageWithURL(QUrl(model->endurl));
    closedView->show();
    // Puts the picture above the table if a running page was already built.
    closedView->raise();
}

// Runs for each running reply, also after a pull-down. The header and the share panel are built
// anew each time and the member pointers move to the new widgets, while the table is made once and
// only gets the new header. The phrase field is filled from the model alone.
void ShareRedView::createUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double T = topImageView->frame().bottom();
    // On a 375 wide screen of another height the header is 525 high, and the received line, its
    // lowest item, ends at about 523.
    const double headerH = W * (H == 568 ? 1.35 : 1.4);
    auto *header = new Kit::View(QRectF(0, 0, W, headerH));
    auto *picture = new Kit::ImageView(QRectF(0, 0, W, headerH), header);
    picture->setImageNamed(QStringLiteral("上.jpg"));
    picture->setBackgroundColor(QColor(230, 60, 50));
    // Covers the whole header to end editing on a tap beside the field. It has to be added before
    // the help button, the field and the hand-out button: later siblings lie above it and so get
    // their own taps.
    auto *tapArea = new Kit::Control(QRectF(0, 0, W, headerH), header);
    tapArea->addTarget(this, [this] { tapAction(); });
    helpButton(header);

    textField = new Kit::TextField(QRectF(W / 5, 8 * W / 9 + 15, 3 * W / 5, 40), header);
    textField->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    textField->setCornerRadius(8);
    textField->setBorderColor(QColor(211, 211, 211));
    textField->setBorderWidth(1);
    textField->setBackgroundColor(Qt::white);
    textField->setTextColor(Qt::gray);
    textField->setTextAlignment(Qt::AlignCenter);
    textField->setPlaceholder(QStringLiteral("设置红包口令，4-10个字"));
    textField->setFont(Kit::boldSystemFont(15));
    textField->setDelegate(this);
    // A phrase of four or more characters from the server is shown and locked; with a shorter one
    // the field stays empty and open for editing.
    if (ShareRedRules::isPhraseSet(model->Contents)) {
        textField->setText(model->Contents);
        lockPhrase();
    }
    double y = textField->frame().bottom() + 10;
    totalLabel = new Kit::Label(QRectF(0, y, W, 20), header);
    totalLabel->setTextAlignment(Qt::AlignCenter);
    // The keyword to colour must be written exactly as it stands in the line, so both come from
    // numberText: a count of 12.0 gives "12" in either.
    const QString count = ShareRedRules::numberText(model->Count);
    totalLabel->setAttributedText(ShareMethod::SetStrColorWithKeyWord(count, ShareRedRules::totalText(model->Count),
                                                                      Qt::red, Kit::systemFont(15)));
    totalLabel->setFont(Kit::systemFont(15));
    y += 25;
    redButton = new Kit::Button(QRectF(W / 5, y, 3 * W / 5, 40), header);
    redButton->setTitle(QStringLiteral("我要发红包"));
    redButton->setTitleColor(Qt::white);
    redButton->setBackgroundColor(Qt::red);
    redButton->setCornerRadius(8);
    redButton->addTarget(this, [this] { redButtonAction(); });
    y += 60;
    auto *divider = new Kit::Label(QRectF(W / 3, y, W / 3, 20), header);
    divider->setText(QStringLiteral("看朋友们手气如何"));
    divider->setTextColor(Qt::red);
    divider->setFont(Kit::systemFont(13));
    divider->setTextAlignment(Qt::AlignCenter);
    // One pass for each side of the divider text. At a width of 375 the lines run from 10 to 105
    // and from 260 to 355, with the stars at 110 and 252 and the text between 125 and 250.
    // Comparing x with 10.0 is exact, as x is a copy of that literal.
    for (const double x : { 10.0, 2 * W / 3 + 10 }) {
        auto *line = new Kit::View(QRectF(x, y + 10, W / 3 - 30, 1), header);
        line->setBackgroundColor(Qt::red);
        auto *star = new Kit::ImageView(QRectF(x == 10.0 ? W / 3 - 15 : 2 * W / 3 + 2, y + 5, 10, 10), header);
        star->setImageNamed(QStringLiteral("星"));
    }
    LQLabel = new Kit::Label(QRectF(W / 3, y + 20, W / 3, 20), header);
    LQLabel->setTextColor(Qt::red);
    LQLabel->setFont(Kit::systemFont(12));
    LQLabel->setTextAlignment(Qt::AlignCenter);
    LQLabel->setText(ShareRedRules::receivedText(model->HasReveiceCount, model->Count));

    // Kept across reloads, since a pull-down running on this table is what calls getData again.
    if (!tableView) {
        tableView = new Kit::TableView(QRectF(0, T, W, H - T), Kit::TableViewStyle::Plain, this);
        tableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
        tableView->setShowsVerticalScrollIndicator(false);
        tableView->setBackgroundColor(Qt::white);
        tableView->registerClass<RedTableViewCell>(receiverCellId);
        tableView->setDataSource(this);
        tableView->setDelegate(this);
        tableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { getData(); }));
        tableView->show();
    }
    mainImageView = header;
    tableView->setTableHeaderView(header);

    // The old panel is replaced together with the header; deleteLater puts its destruction off
    // until control is back in the event loop.
    if (sharePanel)
        sharePanel->deleteLater();
    // Waits below the visible area, its top 230 under the screen's lower edge, until shareRed
    // slides it in.
    sharePanel = new ShopAndGoodsShareView(QRectF(0, H + 230, W, 230));
    sharePanel->setBackgroundColor(Qt::white);
    addSubview(sharePanel);
}

// The disabled field is also the page's record that the phrase is locked: ShareShow reads
// isEnabled to skip the confirmation.
void ShareRedView::lockPhrase()
{
    textField->setTextColor(Qt::red);
    textField->setEnabled(false);
}

void ShareRedView::tapAction()
{
    if (textField)
        textField->resignFirstResponder();
}

void ShareRedView::recordLabelAction()
{
    ShareView::open<RedRecordView>(Kit::Screen::bounds(), qint64(1));
}

void ShareRedView::SMButtonAction()
{
    auto *help = new RedWebView(Kit::Screen::bounds(), qint64(1));
    help->present(this);
}

void ShareRedView::redButtonAction()
{
    // Editing ends first, so the table slides back before a toast, an alert or the share panel
    // appears.
    textField->resignFirstResponder();
    // The check, the confirmation and the request all read the field, so it is cut before any of
    // them: of twelve characters the first ten go on.
    textField->setText(ShareRedRules::cutPhrase(textField->text()));
    const QString problem = ShareRedRules::phraseProblem(textField->text());
    if (!problem.isEmpty()) {
        Kit::Toast::show(problem);
        return;
    }
    ShareShow();
}

// Reached only with a phrase that passed the check. The guest test comes before the lock, so a
// guest is sent to the login even when the phrase is already locked.
void ShareRedView::ShareShow()
{
    const bool guest = LoginKind::isGuest(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Sellerid")));
    switch (ShareRedRules::handOutStep(guest, !textField->isEnabled())) {
    case ShareRedRules::HandOut::Login: {
        // No retry follows the login: the seller taps again.
        auto *login = new LoginView(Kit::Screen::bounds(), 0);
        login->present(ShareMethod::getRootView());
        return;
    }
    case ShareRedRules::HandOut::Send:
        shareRed();
        return;
    case ShareRedRules::HandOut::Confirm: {
        auto *alert = new Kit::AlertView(QString(), QStringLiteral("当前红包口令：%1").arg(textField->text()), this,
                                         QStringLiteral("我还要改改"), { QStringLiteral("马上去发") });
        // Index 0 is the button for going back to edit; any other index sends, see
        // clickedButtonAtIndex.
        alert->setTag(confirmTag);
        alert->show();
        return;
    }
    }
}

void ShareRedView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // Whichever button was tapped, a hand-out that has not begun leaves nothing to show.
    if (alertView->tag() == notStartedTag) {
        removeFromSuperview();
        return;
    }
    if (alertView->tag() == confirmTag && buttonIndex != 0)
        shareRed();
}

// Sends the phrase as it stands in the field. On success the panel gets its share data before it
// slides in, and the cover is kept in submitView for HideShare and for the next call.
void ShareRedView::shareRed()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // Whatever the reply, the phrase is now the one handed in.
        if (textField)
            lockPhrase();
        const QVariantMap reply = data.toMap();
        if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
            const QString message = reply.value(QStringLiteral("Message")).toString();
            // A refusal without a message ends silently, and the share panel stays hidden in both
            // cases.
            if (!message.isEmpty())
                Kit::Toast::show(message);
            return;
        }
        const QVariantMap share = reply.value(QStringLiteral("Data")).toMap();
        if (!sharePanel)
            return;
        sharePanel->IMGUrl = share.value(QStringLiteral("logourl")).toString();
        sharePanel->url = share.value(QStringLiteral("Url")).toString();
        sharePanel->title = share.value(QStringLiteral("Title")).toString();
        sharePanel->Name = share.value(QStringLiteral("Contents")).toString();
        const double W = Kit::Screen::width();
        const double H = Kit::Screen::height();
        // The former cover is passed in along with the new request to show, and the result takes
        // its place in submitView.
        submitView = SharePanelSlide::show(sharePanel, ShareMethod::getRootView(), QRectF(0, 20, W, H - 230), this,
                                           [this] { HideShare(); }, submitView);
        // The cover lies on the root view, outside the page: it goes with the page however the
        // page goes (a push jump, a log-out), or it would stay over everything taking every tap.
        if (submitView)
            PageCover::tie(this, submitView);
    };
    net->RequestData(179, { { QStringLiteral("RedCompetitionAction"), QStringLiteral("add_red") },
                            { QStringLiteral("Contents"), textField->text() },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// The callback given to the slide in shareRed; it hands back the same panel and cover that were
// shown there.
void ShareRedView::HideShare()
{
    SharePanelSlide::hide(sharePanel, submitView, SharePanelSlide::MaskRemoval::AtOnce);
}

int ShareRedView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

Kit::TableViewCell *ShareRedView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<RedTableViewCell *>(table->dequeueReusableCellWithIdentifier(receiverCellId, indexPath));
    // A row outside the list gets its cell back unfilled. The new-user badge is not set on this
    // page, so it keeps the hidden state from the cell's constructor.
    if (indexPath.row >= 0 && indexPath.row < dataMutArray.size() && dataMutArray.at(indexPath.row))
        cell->fill(*dataMutArray.at(indexPath.row));
    return cell;
}

double ShareRedView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // The 50 high avatar with 5 above and below.
    return 60;
}

void ShareRedView::textFieldDidBeginEditing(Kit::TextField *)
{
    if (!tableView)
        return;
    // The field stays above the keyboard.
    Kit::animate(0.3, [this] { tableView->setFrame(QRectF(0, -100, tableView->frame().width(), tableView->frame().height())); });
}

// Trims what shouldChangeCharactersInRange lets in, such as a paste that starts inside the limit
// and runs past it, then moves the table back under the title bar.
void ShareRedView::textFieldDidEndEditing(Kit::TextField *field)
{
    field->setText(ShareRedRules::cutPhrase(field->text()));
    if (!tableView)
        return;
    const double T = topImageView->frame().bottom();
    Kit::animate(0.3, [this, T] { tableView->setFrame(QRectF(0, T, tableView->frame().width(), tableView->frame().height())); });
}

bool ShareRedView::textFieldShouldReturn(Kit::TextField *field)
{
    // Ending the editing here leads on to textFieldDidEndEditing, which cuts the phrase and
    // restores the table.
    field->resignFirstResponder();
    return true;
}

bool ShareRedView::shouldChangeCharactersInRange(Kit::TextField *, int location, int, const QString &)
{
    // Position 9 is the last at which an edit may begin; the length of the inserted text is not
    // looked at.
    return ShareRedRules::acceptsEditAt(location);
}
