/*
 * Collects the reward settings of the task and writes them to the shared draft. The page starts
 * with its bottom bar alone and asks the service for the task and reward types; the form is built
 * once, when a usable reply arrives. Stored choices are then replayed through the handlers that
 * taps use, so the selection shown and the draft stay in step. Choices and the deadline reach the
 * draft as they are made, while the share count and reward stay in their fields until the user
 * goes on. Going on checks everything and opens the summary page.
 */
#include "Bounty/Publish/MoneyRewardSubmitStepTwo.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Publish/MoneyRewardFAndQ.h"
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"
#include "Bounty/Publish/PublishBottomBar.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Bounty/Publish/StepOneRules.h"
#include "Bounty/Publish/StepTwoRules.h"
#include "Bounty/Publish/TaskCancellation.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/DatePicker.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"

#include <QPointer>

namespace {

const QColor settingsHeaderGrey(247, 247, 247);
const QColor settingsTextGrey(116, 116, 116);
const QColor settingsRed(255, 61, 0);
// Rows are placed at multiples of this height, and the section heights are computed from it too.
constexpr double rowHeight = 45;
// The top 40 hold the confirm button and the remaining 209 the date picker.
constexpr double datePanelHeight = 249;

Kit::Label *header(const QString &text, double width, QWidget *parent)
{
    auto *label = new Kit::Label(QRectF(0, 0, width, rowHeight), parent);
    label->setText(text);
    label->setFont(Kit::systemFont(14));
    label->setTextColor(settingsTextGrey);
    label->setBackgroundColor(settingsHeaderGrey);
    return label;
}

// A radio row of a section: selects it and no other row of its kind. False when the row was
// selected already (a tap that changes nothing).
bool selectOnly(Kit::View *section, Kit::Button *row)
{
    // Null is accepted because callers pass the result of a tag lookup and a cast, and either may
    // find nothing.
    if (!row || row->isSelected())
        return false;
    // The thousands of the tag name the group: 2003 / 1000 is 2, so only buttons tagged 2000 to
    // 2999 are switched. A group therefore has room for 1000 rows, and they must be direct
    // children of the section to be found.
    const int kind = row->tag() / 1000;
    for (auto *other : section->findChildren<Kit::Button *>(QString(), Qt::FindDirectChildrenOnly))
        if (other->tag() / 1000 == kind)
            other->setSelected(other == row);
    return true;
}

} // namespace

// The bar is built before the request so that the page has its buttons while waiting. builtAt
// later fixes the earliest day the date picker offers.
MoneyRewardSubmitStepTwo::MoneyRewardSubmitStepTwo(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , builtAt(Kit::Clock::now())
{
    setTitleName(QStringLiteral("发布任务"));
    setIsBackBtn(true);
    setBackgroundColor(QColor(240, 240, 240));
    buildBottomBar();
    GetDataFromNet();
}

std::shared_ptr<MoneyRewardAddModel> MoneyRewardSubmitStepTwo::draft() const
{
    return PublishDraft::ensure();
}

// Only a rejected task gets a cancel button; otherwise cancelButton is null, which later code has
// to check.
void MoneyRewardSubmitStepTwo::buildBottomBar()
{
    const bool rejected = StepOneRules::isRejected(*draft());
    const auto bar = PublishBottomBar::build(this, rejected ? QStringLiteral("取消") : QString());
    GoOnBtn = bar.goOn;
    GoOnBtn->addTarget(this, [this] { GoOnAction(); });
    cancelButton = bar.cancel;
    if (cancelButton)
        cancelButton->addTarget(this, [this] { ShowCancelMessage(); });
}

// If the request fails, a notice may be shown and the form is not built. GoOnAction then does
// nothing, since it looks for the scroll view first.
void MoneyRewardSubmitStepTwo::GetDataFromNet()
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &reply, bool, bool networkError) {
        ++replies;
        const auto verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            return;
        }
        const auto options = StepTwoRules::readOptions(reply.toMap().value(QStringLiteral("Data")));
        // An existing scroll view means the form is already there; building again would put a
        // second one over it and lose what was entered.
        if (!options.build || MainScrollView)
            return;
        // The lists must be stored before the form is built: the rows are made from them, and a
        // row's tag is later turned back into an index into them.
        TaskTypeArr = options.taskTypes;
        RewardTypeArr = options.rewardTypes;
        CreatMainView();
    };
    ++requests;
    net->RequestData(173, { { QStringLiteral("RewardTaskAction"), QStringLiteral("get_type_list") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// The handler is passed as a member function pointer and receives the tapped row, so one method
// serves a whole group. The selected look comes from the second image, which appears when
// setSelected is called.
Kit::Button *MoneyRewardSubmitStepTwo::radioRow(Kit::View *section, const QString &title, int tag, double y,
                                                void (MoneyRewardSubmitStepTwo::*action)(Kit::Button *))
{
    auto *row = new Kit::Button(QRectF(0, y, section->frame().width(), rowHeight), section);
    row->setTag(tag);
    row->setImage(QStringLiteral("ico_unselected"));
    row->setImage(QStringLiteral("ico_selected"), Kit::ControlState::Selected);
    row->setTitle(QStringLiteral("  ") + title);
    row->setTitleColor(Qt::black);
    row->titleLabel()->setFont(Kit::systemFont(14));
    row->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->setContentEdgeInsets(Kit::EdgeInsets{ 0, 15, 0, 0 });
    row->addTarget(this, [this, row, action] { (this->*action)(row); });
    return row;
}

// The extra row in the height is the header. With three options the section is 180 high, its rows
// start at 45, 90 and 135, and with a base of 1000 their tags are 1000 to 1002.
Kit::View *MoneyRewardSubmitStepTwo::radioSection(const QString &title, const MoneyRewardTypeModelList &options, int tagBase,
                                                  double top, void (MoneyRewardSubmitStepTwo::*action)(Kit::Button *))
{
    const double W = Kit::Screen::width();
    auto *section = new Kit::View(QRectF(0, top, W, rowHeight * (options.size() + 1)), MainScrollView);
    section->setBackgroundColor(Qt::white);
    header(title, W, section);
    for (int i = 0; i < options.size(); ++i)
        radioRow(section, options.at(i)->NAME, tagBase + i, rowHeight * (i + 1), action);
    return section;
}

// Builds the form from top to bottom, each section placed from the bottom of the one above, then
// the hidden deadline panel. Stored values are applied only after that, since the handlers look
// their rows up by tag and write to controls that must already exist.
void MoneyRewardSubmitStepTwo::CreatMainView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *faq = new Kit::Button(QRectF(W - 40, 5, 30, 30), topImageView);
    faq->setImage(QStringLiteral("ioc_question"));
    faq->addTarget(this, [this] { GOFAQ(); });
    // Qt does not show a child added to a parent that is already visible, and the reply can arrive
    // after the page has appeared.
    faq->show();

    MainScrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60 - 50), this);
    // The banner keeps a ratio of 3.2 to 1: at a width of 375 it is about 117 high, and the first
    // section begins right below it.
    const double bannerH = W / 3.2;
    auto *banner = new Kit::ImageView(QRectF(0, 0, W, bannerH), MainScrollView);
    banner->setImageNamed(QStringLiteral("pic_shezhishangjin"));

    TaskJoinCountView = radioSection(QStringLiteral("   参与任务次数"), TaskTypeArr, 1000, bannerH,
                                     &MoneyRewardSubmitStepTwo::TaskCountAction);
    TaskRewardTypeView = radioSection(QStringLiteral("   奖励类型"), RewardTypeArr, 2000,
                                      TaskJoinCountView->frame().bottom() + 10, &MoneyRewardSubmitStepTwo::RewardTypeAction);

    // Two rows and the line of 1 between them.
    TaskRewardSettingView = new Kit::View(QRectF(0, TaskRewardTypeView->frame().bottom() + 10, W, rowHeight * 2 + 1),
                                          MainScrollView);
    TaskRewardSettingView->setBackgroundColor(Qt::white);
    const auto settingRow = [&](const QString &title, double y, const QString &placeholder, Kit::KeyboardType keyboard) {
        auto *label = new Kit::Label(QRectF(15, y, 90, rowHeight), TaskRewardSettingView);
        label->setText(title);
        label->setFont(Kit::systemFont(14));
        auto *field = new Kit::TextField(QRectF(105, y, W - 120, rowHeight), TaskRewardSettingView);
        field->setPlaceholder(placeholder);
        field->setFont(Kit::systemFont(14));
        field->setKeyboardType(keyboard);
        // As delegate the page is asked about each edit and tells the two fields apart by pointer,
        // so TaskCountFiled and RewardFiled have to be set to what this returns.
        field->setDelegate(this);
        return field;
    };
    TaskCountFiled = settingRow(QStringLiteral("任务份数"), 0, QStringLiteral("1份-10000份之间"), Kit::KeyboardType::NumberPad);
    ShareMethod::AddLineWithFrame(QRectF(15, rowHeight, W - 15, 1), TaskRewardSettingView);
    RewardFiled = settingRow(QStringLiteral("每份奖金"), rowHeight + 1, QStringLiteral("0.10元-1000.00元之间"),
                             Kit::KeyboardType::DecimalPad);

    // Four rows hold the header, the deadline and the two release choices; the 60 below them hold
    // the note.
    TaskRewardTimeView = new Kit::View(QRectF(0, TaskRewardSettingView->frame().bottom() + 10, W, rowHeight * 4 + 60),
                                       MainScrollView);
    TaskRewardTimeView->setBackgroundColor(Qt::white);
    header(QStringLiteral("   任务有效时间"), W, TaskRewardTimeView);
    auto *deadlineLabel = new Kit::Label(QRectF(15, rowHeight, 100, rowHeight), TaskRewardTimeView);
    deadlineLabel->setText(QStringLiteral("任务截止时间"));
    deadlineLabel->setFont(Kit::systemFont(14));
    CompleteBtn = new Kit::Button(QRectF(120, rowHeight + 7, W - 135, rowHeight - 14), TaskRewardTimeView);
    CompleteBtn->setImage(QStringLiteral("ico_rili"));
    CompleteBtn->setTitleColor(Qt::black);
    CompleteBtn->titleLabel()->setFont(Kit::systemFont(14));
    CompleteBtn->setBorderWidth(1);
    CompleteBtn->setBorderColor(QColor(221, 221, 221));
    CompleteBtn->addTarget(this, [this] { DatePickerShow(); });
    // TaskTimeAction recognises automatic release by the tag 3001. Both rows have 3 as their
    // thousands, so selecting one clears the other.
    radioRow(TaskRewardTimeView, QStringLiteral("审核完成后自动发布上线"), 3001, rowHeight * 2,
             &MoneyRewardSubmitStepTwo::TaskTimeAction);
    radioRow(TaskRewardTimeView, QStringLiteral("审核完成后手动发布上线"), 3002, rowHeight * 3,
             &MoneyRewardSubmitStepTwo::TaskTimeAction);
    auto *note = new Kit::Label(QRectF(15, rowHeight * 4, W - 30, 55), TaskRewardTimeView);
    note->setText(QStringLiteral("说明：\n审核通过一般为1~3个工作日，请注意任务完成时间设置。"));
    note->setFont(Kit::systemFont(12));
    note->setTextColor(settingsTextGrey);
    note->setNumberOfLines(0);

    TaskPlatformChooseView = new Kit::View(QRectF(0, TaskRewardTimeView->frame().bottom() + 10, W, rowHeight * 2),
                                           MainScrollView);
    TaskPlatformChooseView->setBackgroundColor(Qt::white);
    header(QStringLiteral("   平台选择(可复选)"), W, TaskPlatformChooseView);
    // Unlike the radio rows, these boxes go to a handler that flips the tapped one and leaves it
    // to the rules which combination remains.
    const auto box = [&](const QString &title, int tag, double x) {
        auto *button = new Kit::Button(QRectF(x, rowHeight, W / 2 - 15, rowHeight), TaskPlatformChooseView);
        button->setTag(tag);
        button->setImage(QStringLiteral("ico_undoublechoose"));
        button->setImage(QStringLiteral("ico_doublechoose"), Kit::ControlState::Selected);
        button->setTitle(QStringLiteral("  ") + title);
        button->setTitleColor(Qt::black);
        button->titleLabel()->setFont(Kit::systemFont(14));
        button->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->addTarget(this, [this, button] { PlatformChosseAction(button); });
        return button;
    };
    auto *ios = box(QStringLiteral("iOS"), 4001, 15);
    auto *android = box(QStringLiteral("Android"), 4002, W / 2);
    MainScrollView->setContentSize(QSizeF(W, TaskPlatformChooseView->frame().bottom() + 10));

    // The deadline panel waits below the screen.
    MaskView = new Kit::Button(QRectF(0, 0, W, H), this);
    // An alpha of 77 out of 255 dims the page to about 30 percent. The mask is a button, so a tap
    // beside the panel closes it and does not reach the form.
    MaskView->setBackgroundColor(QColor(0, 0, 0, 77));
    MaskView->addTarget(this, [this] { DataPickerHide(); });
    MaskView->setHidden(true);
    DatePickView = new Kit::View(QRectF(0, H, W, datePanelHeight), this);
    DatePickView->setBackgroundColor(Qt::white);
    auto *confirm = new Kit::Button(QRectF(W - 70, 0, 60, 40), DatePickView);
    confirm->setTitle(QStringLiteral("确定"));
    confirm->setTitleColor(settingsRed);
    // Closing is enough here, because each change of the picker has already been written to the
    // draft.
    confirm->addTarget(this, [this] { DataPickerHide(); });
    DataPicker = new Kit::DatePicker(QRectF(0, 40, W, datePanelHeight - 40), DatePickView);
    DataPicker->setDatePickerMode(Kit::DatePickerMode::Date);
    // The minimum counts from the time the page was created, while DatePickerShow counts from the
    // time of opening. With a clock running forward, the date set there is never below the
    // minimum.
    DataPicker->setMinimumDate(builtAt.addSecs(StepTwoRules::deadlineLeadSeconds));
    connect(DataPicker, &Kit::DatePicker::valueChanged, this, [this](const QDateTime &date) { PickDate(date); });

    // The stored choices, made as taps would make them.
    const auto task = draft();
    // A negative index means that no row is to be selected. Otherwise the handler is called as for
    // a tap and also writes the choice to the draft.
    const int taskIndex = StepTwoRules::initialIndex(TaskTypeArr, task->task_type);
    if (taskIndex >= 0)
        TaskCountAction(qobject_cast<Kit::Button *>(TaskJoinCountView->viewWithTag(1000 + taskIndex)));
    const int rewardIndex = StepTwoRules::initialIndex(RewardTypeArr, task->reward_type);
    if (rewardIndex >= 0)
        RewardTypeAction(qobject_cast<Kit::Button *>(TaskRewardTypeView->viewWithTag(2000 + rewardIndex)));
    // A blank stored value leaves the field empty, so its placeholder with the allowed range stays
    // visible.
    if (!task->task_number.trimmed().isEmpty())
        TaskCountFiled->setText(task->task_number);
    if (!task->amount.trimmed().isEmpty())
        RewardFiled->setText(task->amount);
    // The stored deadline goes through the rules together with the current time, and their answer
    // is what the draft holds from here on.
    if (!task->end_time.trimmed().isEmpty())
        CompareTime(task->end_time);
    TaskTimeAction(qobject_cast<Kit::Button *>(TaskRewardTimeView->viewWithTag(StepTwoRules::initialOnlineTag(task->is_auto))));
    // Both platforms are read before the first box is switched, because each switch rewrites
    // client_type in the draft.
    const auto platforms = StepTwoRules::initialPlatforms(task->client_type);
    if (platforms.ios)
        PlatformChosseAction(ios);
    if (platforms.android)
        PlatformChosseAction(android);

    MainScrollView->show();
    DatePickView->show();
    // The order of raising sets the stacking: bar buttons above the form, the mask above the
    // buttons, and the panel on top. The scroll view was created after the bar and would otherwise
    // lie over it.
    GoOnBtn->raise();
    if (cancelButton)
        cancelButton->raise();
    MaskView->raise();
    DatePickView->raise();
}

void MoneyRewardSubmitStepTwo::GOFAQ()
{
    ShareView::open<MoneyRewardFAndQ>(Kit::Screen::bounds(), 1);
}

// Tapping the selected row again leaves the draft untouched. The index is checked against the list
// before use.
void MoneyRewardSubmitStepTwo::TaskCountAction(Kit::Button *row)
{
    if (!selectOnly(TaskJoinCountView, row))
        return;
    const int index = row->tag() - 1000;
    if (index >= 0 && index < TaskTypeArr.size())
        draft()->task_type = TaskTypeArr.at(index)->TYPE;
}

void MoneyRewardSubmitStepTwo::RewardTypeAction(Kit::Button *row)
{
    if (!selectOnly(TaskRewardTypeView, row))
        return;
    const int index = row->tag() - 2000;
    if (index >= 0 && index < RewardTypeArr.size()) {
        // Type and name are stored together, since the summary page shows the name without having
        // this list.
        draft()->reward_type = RewardTypeArr.at(index)->TYPE;
        draft()->reward_name = RewardTypeArr.at(index)->NAME;
    }
}

void MoneyRewardSubmitStepTwo::TaskTimeAction(Kit::Button *row)
{
    if (!selectOnly(TaskRewardTimeView, row))
        return;
    // Stored as a number; the summary page reads its text form and takes "0" as release by hand.
    draft()->is_auto = row->tag() == 3001 ? 1 : 0;
}

// Flips the tapped box, then passes both states to the rules and writes their answer back to both
// boxes. The boxes shown and client_type thus come from the same settled pair, even when the rules
// change what the tap asked for.
void MoneyRewardSubmitStepTwo::PlatformChosseAction(Kit::Button *box)
{
    if (!box)
        return;
    box->setSelected(!box->isSelected());
    auto *ios = qobject_cast<Kit::Button *>(TaskPlatformChooseView->viewWithTag(4001));
    auto *android = qobject_cast<Kit::Button *>(TaskPlatformChooseView->viewWithTag(4002));
    const auto settled = StepTwoRules::settle({ ios->isSelected(), android->isSelected() });
    ios->setSelected(settled.ios);
    android->setSelected(settled.android);
    draft()->client_type = settled.clientType();
}

// Every change of the deadline passes through here, which keeps the member, the draft and the
// button's text equal.
void MoneyRewardSubmitStepTwo::showDeadline(const QString &text)
{
    SelectTime = text;
    draft()->end_time = text;
    CompleteBtn->setTitle(QStringLiteral(" ") + text);
}

// Ends editing in both fields before the panel slides up, then raises the mask and the panel in
// that order so that the panel stays usable above the mask.
void MoneyRewardSubmitStepTwo::DatePickerShow()
{
    if (!DatePickView)
        return;
    TaskCountFiled->resignFirstResponder();
    RewardFiled->resignFirstResponder();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    MaskView->setHidden(false);
    MaskView->raise();
    DatePickView->raise();
    // The page may be closed before the animation ends; the guarded pointer then turns null and
    // the completion does nothing.
    QPointer<MoneyRewardSubmitStepTwo> self(this);
    Kit::animate(0.3, [this, W, H] { DatePickView->setFrame(QRectF(0, H - datePanelHeight, W, datePanelHeight)); },
                 [self](bool) {
        // Each opening starts again from the earliest deadline.
        if (!self)
            return;
        const QDateTime earliest = Kit::Clock::now().addSecs(StepTwoRules::deadlineLeadSeconds);
        self->DataPicker->setDate(earliest);
        // The deadline is set by the opening itself: it replaces an earlier one, and closing the
        // panel without turning the picker keeps it.
        self->showDeadline(StepTwoRules::deadlineText(earliest));
    });
}

// The mask is hidden only after the panel has left the screen, so the form takes no taps during
// the slide.
void MoneyRewardSubmitStepTwo::DataPickerHide()
{
    if (!DatePickView)
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    QPointer<MoneyRewardSubmitStepTwo> self(this);
    Kit::animate(0.3, [this, W, H] { DatePickView->setFrame(QRectF(0, H, W, datePanelHeight)); },
                 [self](bool) {
        if (self)
            self->MaskView->setHidden(true);
    });
}

void MoneyRewardSubmitStepTwo::PickDate(const QDateTime &date)
{
    showDeadline(StepTwoRules::deadlineText(date));
}

void MoneyRewardSubmitStepTwo::CompareTime(const QString &stored)
{
    showDeadline(StepTwoRules::CompareTime(stored, Kit::Clock::now()));
}

// Returning false rejects the edit before it reaches the field. The rules get the current text
// with the range and its replacement, so they can judge the text that would result.
bool MoneyRewardSubmitStepTwo::shouldChangeCharactersInRange(Kit::TextField *field, int location, int length,
                                                             const QString &replacement)
{
    if (field == TaskCountFiled)
        return StepTwoRules::sharesChange(field->text(), location, length, replacement);
    if (field == RewardFiled)
        return StepTwoRules::rewardChange(field->text(), location, length, replacement);
    return true;
}

// Only the reward is rewritten when editing ends; the share count stays as typed.
void MoneyRewardSubmitStepTwo::textFieldDidEndEditing(Kit::TextField *field)
{
    if (field == RewardFiled)
        field->setText(StepTwoRules::rewardAfterEditing(field->text()));
}

// The rules look at both texts and the draft and name one next step, so the user is led to one
// problem at a time. Any message is shown first, then the field or panel concerned is opened.
void MoneyRewardSubmitStepTwo::GoOnAction()
{
    // Without the form there are no fields to read, as happens before the type lists arrive or
    // when they could not be loaded.
    if (!MainScrollView)
        return;
    const auto step = StepTwoRules::goOn(TaskCountFiled->text(), RewardFiled->text(), *draft());
    const QString message = StepTwoRules::stepMessage(step);
    if (!message.isEmpty())
        Kit::Toast::show(message);
    switch (step) {
    case StepTwoRules::Step::SharesEmpty: TaskCountFiled->becomeFirstResponder(); return;
    case StepTwoRules::Step::RewardEmpty: RewardFiled->becomeFirstResponder(); return;
    // Opening the panel also sets the earliest deadline once it has slid in, so the next tap finds
    // one in the draft.
    case StepTwoRules::Step::NoDeadline: DatePickerShow(); return;
    case StepTwoRules::Step::Nothing: return;
    case StepTwoRules::Step::Open: break;
    }
    // The true tells the summary page that the draft holds its pictures as data, so it builds at
    // once without fetching.
    ShareView::open<MoneyRewardSubmitStepThree>(Kit::Screen::bounds(), true);
}

void MoneyRewardSubmitStepTwo::ShowCancelMessage()
{
    TaskCancellation::ask(this, cancelAlertTag);
}

// Only button 1 of the alert carrying the cancel tag starts the cancellation.
void MoneyRewardSubmitStepTwo::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    if (alertView->tag() == cancelAlertTag && buttonIndex == 1)
        CanCelTaskAction();
}

// The guard lets a single cancellation run at a time: further confirmations are ignored until the
// callback calls done, after which another attempt is possible.
void MoneyRewardSubmitStepTwo::CanCelTaskAction()
{
    m_cancel.run([this](OneAction::Done done) {
        ++requests;
        TaskCancellation::send(this, [this, done] {
            done();
            ++replies;
        });
    });
}
