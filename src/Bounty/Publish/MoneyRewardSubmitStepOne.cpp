/*
 * Builds the form for the first step of publishing a bounty task and ties it to the shared draft.
 * Texts stay in the fields until GoOnAction() checks them and opens step two; the icon and the
 * picture list go into the draft as soon as they change. DescribeIMGArr holds the pictures shown,
 * OldImgArr those that came with the draft and selectedAssets the paths of the last pick;
 * UpdateIMG() redraws the tiles and stores the list. A rejected task gets a fixed phone label, a
 * cancel button and the reason panel. Leaving and cancelling are confirmed in
 * clickedButtonAtIndex().
 */
#include "Bounty/Publish/MoneyRewardSubmitStepOne.h"

#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Publish/MoneyRewardFAndQ.h"
#include "Bounty/Publish/MoneyRewardSubmitStepTwo.h"
#include "Bounty/Publish/PublishBottomBar.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Bounty/Publish/StepOneRules.h"
#include "Bounty/Publish/TaskCancellation.h"
#include "Common/CaptureViewController.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"

#include <QPointer>
#include <QSet>
#include <cmath>

namespace {

const QColor pageGrey(240, 240, 240);
const QColor headerGrey(247, 247, 247);
const QColor textGrey(116, 116, 116);
const QColor red(255, 61, 0);

Kit::Label *sectionLabel(const QString &text, const QRectF &frame, double size, QWidget *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setText(text);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(textGrey);
    label->setBackgroundColor(headerGrey);
    return label;
}

Kit::TextField *numberField(const QRectF &frame, const QString &text, QWidget *parent)
{
    auto *field = new Kit::TextField(frame, parent);
    field->setText(text);
    field->setFont(Kit::systemFont(15));
    field->setKeyboardType(Kit::KeyboardType::NumberPad);
    field->setBorderStyle(Kit::TextBorderStyle::Line);
    field->setTextAlignment(Qt::AlignCenter);
    return field;
}

} // namespace

MoneyRewardSubmitStepOne::MoneyRewardSubmitStepOne(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    CreatUI();
}

MoneyRewardSubmitStepOne::MoneyRewardSubmitStepOne(const QRectF &frame, const MoneyRewardIMGModelList &, bool isNeedEdit)
    : ShareView(frame, 1)
    , IsNeedEdit(isNeedEdit)
{
    CreatUI();
}

// Asked for on each use and not kept in a member, so the form works on whatever draft is current
// at that moment.
std::shared_ptr<MoneyRewardAddModel> MoneyRewardSubmitStepOne::draft() const
{
    return PublishDraft::ensure();
}

// The title section is final here. The description keeps its top at 275 but not its height, and
// the two sections below it sit at y 0 until layoutSections() places them.
void MoneyRewardSubmitStepOne::CreatUI()
{
    setTitleName(QStringLiteral("发布任务"));
    setIsBackBtn(true);
    setBackgroundColor(pageGrey);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();

    auto *faq = new Kit::Button(QRectF(W - 40, 5, 30, 30), topImageView);
    faq->setImage(QStringLiteral("ioc_question"));
    faq->addTarget(this, [this] { GOFAQ(); });

    // Read before draft() runs, which makes sure there is one: asked afterwards, it would be true
    // for a new task too.
    const bool hadDraft = PublishDraft::current() != nullptr;
    const auto task = draft();
    // Decides the phone part below: a rejected task gets PhoneLab and no TelTextFiled, any other
    // the reverse, so later code tests the pointer before using it.
    const bool rejected = StepOneRules::isRejected(*task);

    MainScrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60 - 50), this);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    const double pictureW = W - 20;
    // The height follows from the picture's proportions, and the top centres it in the 50 above
    // the first section: with W = 400 it is 380 by about 27.5, at a y of about 11.
    const double pictureH = pictureW / 13.8;
    auto *stepPicture = new Kit::ImageView(QRectF(10, (50 - pictureH) / 2, pictureW, pictureH), MainScrollView);
    stepPicture->setImageNamed(QStringLiteral("pic_miaoshurenwu"));

    // Title and icon.
    TaskTitleAndIconView = new Kit::View(QRectF(0, 50, W, 225), MainScrollView);
    TaskTitleAndIconView->setBackgroundColor(Qt::white);
    sectionLabel(QStringLiteral("   简单描述您的任务标题4-20字："), QRectF(0, 0, W, 45), 13, TaskTitleAndIconView);
    TitleTextFiled = new Kit::TextField(QRectF(10, 45, W - 20, 45), TaskTitleAndIconView);
    TitleTextFiled->setFont(Kit::systemFont(15));
    TitleTextFiled->setDelegate(this);
    sectionLabel(QStringLiteral("   上传您的任务图标(尺寸：128*128)："), QRectF(0, 90, W, 45), 12, TaskTitleAndIconView);
    TaskIconIMG = new Kit::Button(QRectF(20, 145, 70, 70), TaskTitleAndIconView);
    TaskIconIMG->setBackgroundImage(QStringLiteral("icon_addpic_focused"));
    TaskIconIMG->addTarget(this, [this] { ChageIcon(); });

    // Description and its pictures.
    TaskDescriptionView = new Kit::View(QRectF(0, 275, W, 300), MainScrollView);
    TaskDescriptionView->setBackgroundColor(Qt::white);
    sectionLabel(QStringLiteral("   任务描述"), QRectF(0, 0, W, 45), 13, TaskDescriptionView);
    TaskDescritionTextView = new Kit::TextView(QRectF(10, 45, W - 20, 180), TaskDescriptionView);
    TaskDescritionTextView->setFont(Kit::systemFont(13));
    TaskDescritionTextView->setDelegate(this);
    PlaceHolderLab = new Kit::Label(QRectF(5, 5, W - 30, 120), TaskDescritionTextView);
    PlaceHolderLab->setText(QStringLiteral("我们为您提供以下建议：\n·你的任务要求：需要完成达成什么样的结果，是否需要截图认证等\n"
                                           "·您可以上传图片进一步说明您的要求或参与步骤\n(文本描述限制500字)"));
    PlaceHolderLab->setFont(Kit::systemFont(13));
    PlaceHolderLab->setTextColor(textGrey);
    PlaceHolderLab->setNumberOfLines(0);
    PlaceHolderLab->setUserInteractionEnabled(false);
    lbNums = new Kit::Label(QRectF(W - 110, 225, 100, 20), TaskDescriptionView);
    lbNums->setFont(Kit::systemFont(13));
    lbNums->setTextColor(textGrey);
    lbNums->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbNums->setText(StepOneRules::counterText(QString()));
    ShareMethod::AddLineWithFrame(QRectF(0, 249, W, 1), TaskDescriptionView);
    DescritionIMGSView = new Kit::View(QRectF(0, 250, W, StepOneRules::tileSide(W) + 20), TaskDescriptionView);
    DescritionIMGSView->setClipsToBounds(true);
    auto *firstAdd = new Kit::Button(QRectF(20, 10, StepOneRules::tileSide(W), StepOneRules::tileSide(W)), DescritionIMGSView);
    firstAdd->setImage(QStringLiteral("icon_addpic_focused"));
    firstAdd->addTarget(this, [this] { upLoadTapAction(); });
    pictureNoteLabel = new Kit::Label(QRectF(10, 0, W - 20, 0), TaskDescriptionView);
    pictureNoteLabel->setFont(Kit::systemFont(13));
    pictureNoteLabel->setTextColor(QColor(217, 217, 217));
    pictureNoteLabel->setNumberOfLines(0);
    pictureNoteLabel->setText(StepOneRules::pictureNote(
        Kit::Bundle::bundleIdentifier(), Kit::Settings::instance().editionValue(QStringLiteral("servicePhone")).toString()));

    // Proof-picture counts.
    TaskSettingView = new Kit::View(QRectF(0, 0, W, 75), MainScrollView);
    TaskSettingView->setBackgroundColor(Qt::white);
    sectionLabel(QStringLiteral("   任务支持参与用户上传图片数量(最多6张)："), QRectF(0, 0, W, 30), 13, TaskSettingView);
    auto *lessLabel = new Kit::Label(QRectF(15, 35, 80, 30), TaskSettingView);
    lessLabel->setText(QStringLiteral("最少(张)："));
    lessLabel->setFont(Kit::systemFont(13));
    LessTextFiled = numberField(QRectF(95, 35, 50, 30), QStringLiteral("0"), TaskSettingView);
    LessTextFiled->setDelegate(this);
    auto *mostLabel = new Kit::Label(QRectF(W / 2 + 10, 35, 80, 30), TaskSettingView);
    mostLabel->setText(QStringLiteral("最多(张)："));
    mostLabel->setFont(Kit::systemFont(13));
    MostTextFiled = numberField(QRectF(W / 2 + 90, 35, 50, 30), QStringLiteral("6"), TaskSettingView);
    MostTextFiled->setDelegate(this);

    // Contact.
    TelSetView = new Kit::View(QRectF(0, 0, W, 95), MainScrollView);
    TelSetView->setBackgroundColor(Qt::white);
    sectionLabel(QStringLiteral("   确认您的联系方式，以便客服与您联系"), QRectF(0, 0, W, 45), 13, TelSetView);
    if (rejected) {
        PhoneLab = new Kit::Label(QRectF(15, 45, W - 30, 45), TelSetView);
        PhoneLab->setFont(Kit::systemFont(15));
    } else {
        TelTextFiled = new Kit::TextField(QRectF(15, 45, W / 2, 45), TelSetView);
        TelTextFiled->setPlaceholder(QStringLiteral("请填写有效手机号"));
        TelTextFiled->setFont(Kit::systemFont(15));
        TelTextFiled->setKeyboardType(Kit::KeyboardType::NumberPad);
        TelTextFiled->setDelegate(this);
        ShareMethod::AddLineWithFrame(QRectF(15, 89, W / 2, 1), TelSetView);
    }

    // Needs the fields of every section, so it comes after all of them are built. Pictures of the
    // draft are fetched, and FillTheIMG() lays the page out again once they are in.
    if (hadDraft)
        FillViewWithData();
    layoutSections();

    // The bottom bar.
    const auto bar = PublishBottomBar::build(this, rejected ? QStringLiteral("取消任务") : QString());
    GoOnBtn = bar.goOn;
    GoOnBtn->addTarget(this, [this] { GoOnAction(); });
    cancelButton = bar.cancel;
    if (rejected) {
        cancelButton->addTarget(this, [this] { ShowCancelMessage(); });
        ShowRejectReasonView();
    }
}

// Stacks the sections from the picture area down, so it must run again whenever that area changes
// height. If the area ends at 350 inside the description and there is no note, the note's top is
// 355 and the description is 365 high. It then spans 275 to 640 on the page, the counts 640 to 715
// and the contact part 715 to 810, and the content height is 830.
void MoneyRewardSubmitStepOne::layoutSections()
{
    const double W = Kit::Screen::width();
    const double noteTop = DescritionIMGSView->frame().bottom() + 5;
    const double noteHeight = pictureNoteLabel->text().isEmpty()
        ? 0
        : Kit::Label::textSize(pictureNoteLabel->text(), pictureNoteLabel->font(), QSizeF(W - 20, 1000)).height();
    pictureNoteLabel->setFrame(QRectF(10, noteTop, W - 20, noteHeight));
    const QRectF description = TaskDescriptionView->frame();
    TaskDescriptionView->setFrame(QRectF(description.x(), description.y(), W, noteTop + noteHeight + 10));
    TaskSettingView->setFrame(QRectF(0, TaskDescriptionView->frame().bottom(), W, 75));
    TelSetView->setFrame(QRectF(0, TaskSettingView->frame().bottom(), W, 95));
    MainScrollView->setContentSize(QSizeF(W, TelSetView->frame().bottom() + 20));
}

// Empty values are skipped, so a draft without counts keeps the 0 and 6 set by CreatUI().
void MoneyRewardSubmitStepOne::FillViewWithData()
{
    const auto task = draft();
    if (!ShareMethod::isEmpty(task->title))
        TitleTextFiled->setText(task->title);
    if (!ShareMethod::isEmpty(task->content)) {
        TaskDescritionTextView->setText(task->content);
        updateDescriptionState();
    }
    if (!ShareMethod::isEmpty(task->icon))
        loadIconAddress(task->icon);
    if (!ShareMethod::isEmpty(task->min_num_img))
        LessTextFiled->setText(task->min_num_img);
    if (!ShareMethod::isEmpty(task->img_count))
        MostTextFiled->setText(task->img_count);
    if (!ShareMethod::isEmpty(task->mobile) && PhoneLab)
        PhoneLab->setText(QStringLiteral("已认证手机号：%1").arg(task->mobile));
    if (!ShareMethod::isEmpty(task->img_str))
        GetIMGData();
}

// The draft's icon is either encoded picture data, which is decoded and shown, or an address,
// which is loaded and then replaced in the draft by the encoded picture.
void MoneyRewardSubmitStepOne::loadIconAddress(const QString &icon)
{
    if (PublishDraft::iconIsData(icon)) {
        // Already encoded: show what it holds.
        const QVariantList entries = ShareMethod::getArrayOrDic(icon).toList();
        if (!entries.isEmpty()) {
            const QImage picture = MoneyRewardPhotoBrowerVC::decode(entries.first().toMap().value(QStringLiteral("imgstr")).toString());
            if (!picture.isNull())
                TaskIconIMG->setImage(QPixmap::fromImage(picture));
        }
        return;
    }
    QPointer<MoneyRewardSubmitStepOne> self(this);
    TaskIconIMG->setImageWithURL(QUrl(icon), Kit::ControlState::Normal, QString(), [self, icon](bool ok) {
        if (!self)
            return;
        ++self->iconLoads;
        if (!ok)
            return; // the icon stays an address
        const auto task = self->draft();
        // A picture chosen through passImage() while the address was loading has already replaced
        // it in the draft; writing here would overwrite that choice.
        if (task->icon != icon)
            return;
        task->icon = PublishDraft::iconJson(self->TaskIconIMG->image().toImage());
    });
}

// Shared by typing, rule replacements and filling from the draft. Placeholder and counter are
// taken from the cut text, not the typed one, so they match what the view shows.
void MoneyRewardSubmitStepOne::updateDescriptionState()
{
    const QString text = TaskDescritionTextView->text();
    const QString cut = StepOneRules::cutDescription(text);
    if (cut != text)
        TaskDescritionTextView->setText(cut);
    PlaceHolderLab->setHidden(!cut.isEmpty());
    lbNums->setText(StepOneRules::counterText(cut));
}

// StepOneRules judges the edit by field. A replaceWith text is put in the field here, and the
// returned accept tells the field whether to apply the keystroke itself.
bool MoneyRewardSubmitStepOne::shouldChangeCharactersInRange(Kit::TextField *field, int location, int length,
                                                             const QString &replacement)
{
    StepOneRules::Edit edit;
    if (field == TitleTextFiled)
        edit = StepOneRules::titleChange(field->text(), location, length, replacement);
    else if (field == LessTextFiled || field == MostTextFiled)
        edit = StepOneRules::countChange(field->text(), location, length, replacement);
    else if (field == TelTextFiled)
        edit = StepOneRules::phoneChange(field->text(), location, length, replacement);
    if (edit.replaceWith)
        field->setText(*edit.replaceWith);
    return edit.accept;
}

// Clears a count so that typing starts fresh. Together with textFieldDidEndEditing(), a field that
// showed 3 and is left without typing comes back with its default, 0 or 6, and not with 3.
void MoneyRewardSubmitStepOne::textFieldDidBeginEditing(Kit::TextField *field)
{
    if (field == LessTextFiled || field == MostTextFiled)
        field->setText(QString());
}

void MoneyRewardSubmitStepOne::textFieldDidEndEditing(Kit::TextField *field)
{
    if (field == LessTextFiled && field->text().isEmpty())
        field->setText(QStringLiteral("0"));
    else if (field == MostTextFiled && field->text().isEmpty())
        field->setText(QStringLiteral("6"));
}

bool MoneyRewardSubmitStepOne::shouldChangeTextInRange(Kit::TextView *view, int location, int length,
                                                       const QString &replacement)
{
    const auto edit = StepOneRules::descriptionChange(view->text(), location, length, replacement);
    if (edit.replaceWith) {
        view->setText(*edit.replaceWith);
        updateDescriptionState();
    }
    return edit.accept;
}

void MoneyRewardSubmitStepOne::textViewDidChange(Kit::TextView *)
{
    updateDescriptionState();
}

void MoneyRewardSubmitStepOne::GoOnAction()
{
    const auto task = draft();
    StepOneRules::Form form{ TitleTextFiled->text(), TaskDescritionTextView->text(), LessTextFiled->text(),
                             MostTextFiled->text(), TelTextFiled ? TelTextFiled->text() : QString() };
    // The swap goes through one scratch text, as the fields show it afterwards.
    BridgeStr = form.least;
    // goOn() may change the counts in form, so both are written back to the fields before the
    // outcome is looked at, on failure too.
    const auto failure = StepOneRules::goOn(form, *task);
    LessTextFiled->setText(form.least);
    MostTextFiled->setText(form.most);
    BridgeStr.clear();
    if (failure != StepOneRules::Failure::None)
        Kit::Toast::show(StepOneRules::failureMessage(failure));
    // There is no default: a Failure value without a returning case here would go on to step two
    // after its toast, so a new value needs its own case.
    switch (failure) {
    case StepOneRules::Failure::TitleEmpty:
    case StepOneRules::Failure::TitleLength: TitleTextFiled->becomeFirstResponder(); return;
    case StepOneRules::Failure::NoIcon: ChageIcon(); return;
    case StepOneRules::Failure::DescriptionEmpty: TaskDescritionTextView->becomeFirstResponder(); return;
    case StepOneRules::Failure::PhoneEmpty:
        if (TelTextFiled)
            TelTextFiled->becomeFirstResponder();
        return;
    case StepOneRules::Failure::None: break;
    }
    // Stores the pictures in the draft before step two opens; without a pick or a download so far,
    // this is the first time the form writes IMGArr.
    UpdateIMG(DescribeIMGArr);
    ShareView::open<MoneyRewardSubmitStepTwo>(Kit::Screen::bounds(), 1);
}

// The panel's height is known only after the text has been measured and the button placed, so it
// starts at 0 and is set at the end, centred on the screen.
void MoneyRewardSubmitStepOne::ShowRejectReasonView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // Replaces a panel still open, along with its children; after RejectViewHide() the pointer is
    // null and the delete does nothing.
    delete RejectMaskView;
    RejectMaskView = new Kit::View(QRectF(0, 0, W, H), this);
    RejectMaskView->setBackgroundColor(QColor(0, 0, 0, 77));
    const double panelW = W - 60;
    RejectReasonView = new Kit::View(QRectF(30, 0, panelW, 0), RejectMaskView);
    RejectReasonView->setBackgroundColor(Qt::white);
    RejectReasonView->setCornerRadius(5);
    const double pictureH = (panelW - 60) / 2.89;
    auto *picture = new Kit::ImageView(QRectF(30, 25, panelW - 60, pictureH), RejectReasonView);
    picture->setImageNamed(QStringLiteral("pic_shenhebutongguo"));
    const QString reason = draft()->review_content;
    const QFont font = Kit::systemFont(17);
    // Measured at the width of the box: a text height of 150 gives a box of 190, and from 200 on
    // the box stays at 240, so its height does not jump at the limit.
    const double textH = ShareMethod::sizeWithString(reason, font, panelW - 20, 100000).height();
    // A long reason scrolls inside a box of 240.
    const double boxH = textH >= 200 ? 240 : textH + 40;
    const double textTop = 25 + pictureH + 20;
    rejectReasonText = new Kit::TextView(QRectF(10, textTop, panelW - 20, boxH), RejectReasonView);
    rejectReasonText->setFont(font);
    rejectReasonText->setText(reason);
    rejectReasonText->setEditable(false);
    auto *ok = new Kit::Button(QRectF(20, textTop + boxH + 20, panelW - 40, 50), RejectReasonView);
    ok->setBackgroundColor(red);
    ok->setTitle(QStringLiteral("我知道了"));
    ok->setTitleColor(Qt::white);
    ok->titleLabel()->setFont(Kit::systemFont(17));
    ok->addTarget(this, [this] { RejectViewHide(); });
    const double panelH = ok->frame().bottom() + 10;
    RejectReasonView->setFrame(QRectF(30, (H - panelH) / 2, panelW, panelH));
    RejectMaskView->show();
    RejectMaskView->raise();
}

// Clears all three pointers into the panel, so that a later ShowRejectReasonView() does not delete
// a view that has already been taken down.
void MoneyRewardSubmitStepOne::RejectViewHide()
{
    if (RejectMaskView)
        RejectMaskView->removeFromSuperview();
    RejectMaskView = nullptr;
    RejectReasonView = nullptr;
    rejectReasonText = nullptr;
}

void MoneyRewardSubmitStepOne::GOFAQ()
{
    ShareView::open<MoneyRewardFAndQ>(Kit::Screen::bounds(), 1);
}

// Only asks. The page leaves from clickedButtonAtIndex() if the user confirms, and the tag tells
// this alert from the cancellation one.
void MoneyRewardSubmitStepOne::back()
{
    auto *alert = new Kit::AlertView(QString(), QStringLiteral("离开当前页面，您正在填写的赏金任务信息将不会被保存！"), this,
                                     QStringLiteral("我再想想"), { QStringLiteral("确定") });
    alert->setTag(leaveAlertTag);
    alert->show();
}

void MoneyRewardSubmitStepOne::ShowCancelMessage()
{
    TaskCancellation::ask(this, cancelAlertTag);
}

void MoneyRewardSubmitStepOne::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    // Index 1 is the confirming button; any other answer changes nothing.
    if (buttonIndex != 1)
        return;
    if (alertView->tag() == leaveAlertTag) {
        // Drops the draft, then calls the base class by name: this class's own back() would only
        // show the alert again.
        Singleton::shareInstance()->MoneyRewardAddModel.reset();
        ShareView::back();
    } else if (alertView->tag() == cancelAlertTag) {
        CanCelAction();
    }
}

// The action is ended by done() in the completion of send(), so it spans the whole request and not
// just its sending.
void MoneyRewardSubmitStepOne::CanCelAction()
{
    m_cancel.run([this](OneAction::Done done) {
        ++requests;
        TaskCancellation::send(this, [this, done] {
            done();
            ++replies;
        });
    });
}

// The icon.

void MoneyRewardSubmitStepOne::ChageIcon()
{
    // The keyboard closes before the sheet.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    CaptureViewController::askForSquare(this, this);
}

void MoneyRewardSubmitStepOne::passImage(const QPixmap &image)
{
    if (image.isNull())
        return;
    // Stretched to exactly 128 by 128 whatever its proportions; the picture asked for is square,
    // so this should only change its size.
    const QImage icon = image.toImage().scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    TaskIconIMG->setImage(QPixmap::fromImage(icon));
    // Written at once, which also makes a still running loadIconAddress() give up its result.
    draft()->icon = PublishDraft::iconJson(icon);
}

// The description pictures.

void MoneyRewardSubmitStepOne::upLoadTapAction()
{
    // Only the old pictures count against the limit, because a new pick replaces all the new ones
    // of the last pick.
    const int limit = StepOneRules::pickerLimit(int(OldImgArr.size()));
    if (limit <= 0)
        return;
    QPointer<MoneyRewardSubmitStepOne> self(this);
    Kit::PhotoPicker::pickMultiple(limit, selectedAssets, this,
                                   [self](const QList<Kit::PhotoPicker::Result> &picked, bool cancelled) {
        if (!self || cancelled)
            return;
        // The new pick replaces every new picture of the last one.
        self->DescribeIMGArr = self->OldImgArr;
        QStringList assets;
        for (int i = 0; i < picked.size(); ++i) {
            auto record = std::make_shared<MoneyRewardIMGModel>();
            // Numbers start at 0 on each pick, so three pictures are NewImgName0 to NewImgName2;
            // the new ones of the last pick have just been dropped from the list.
            record->imgname = QStringLiteral("NewImgName%1").arg(i);
            record->imgstr = PublishDraft::jpegBase64(picked.at(i).image, PublishDraft::newPictureQuality);
            self->DescribeIMGArr.append(record);
            // The path at position i belongs to the new picture at position i, which DeleteIMG()
            // relies on.
            assets.append(picked.at(i).path);
        }
        self->selectedAssets = assets;
        self->UpdateIMG(self->DescribeIMGArr);
    });
}

// Redraws the whole picture area from the list and stores that list in the draft. Everything is
// rebuilt because the tap handlers carry fixed indexes: once picture 0 of 3 is deleted, the former
// pictures 1 and 2 must answer as 0 and 1.
void MoneyRewardSubmitStepOne::UpdateIMG(const MoneyRewardIMGModelList &pictures)
{
    draft()->IMGArr = pictures;
    const double W = Kit::Screen::width();
    // A tile may be the one whose tap runs this: it leaves the area now and goes later.
    for (QWidget *tile : DescritionIMGSView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        tile->hide();
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    // Tile i shows picture i, so the add tile must come after the picture tiles in this list.
    const auto tiles = StepOneRules::tiles(int(pictures.size()), W);
    for (int i = 0; i < tiles.size(); ++i) {
        const auto &tile = tiles.at(i);
        auto *button = new Kit::Button(tile.frame, DescritionIMGSView);
        if (tile.isAdd) {
            button->setImage(QStringLiteral("ico_tianjiatupian"));
            button->addTarget(this, [this] { upLoadTapAction(); });
        } else {
            button->setTag(tile.tag);
            const QPixmap picture = tileImage(pictures.at(i)->imgstr, tile.frame.width());
            if (!picture.isNull())
                button->setImage(picture);
            const int tag = tile.tag;
            button->addTarget(this, [this, tag] { ShowIMG(tag); });
        }
        button->show();
    }
    // Badges over the tiles' corners.
    for (const auto &tile : tiles) {
        if (tile.isAdd)
            continue;
        // Made in a second pass: later siblings lie on top, so no tile covers a badge.
        auto *badge = new Kit::Button(tile.badge, DescritionIMGSView);
        badge->setTag(tile.badgeTag);
        badge->setImage(QStringLiteral("Moneyico_delete"));
        // A badge tagged 2003 deletes picture 3.
        const int index = tile.badgeTag - 2000;
        badge->addTarget(this, [this, index] { DeleteIMG(index); });
        badge->show();
    }
    // Only the pictures shown keep their tile images.
    QSet<QString> shown;
    for (const auto &picture : pictures)
        shown.insert(picture->imgstr);
    for (auto it = m_tileImages.begin(); it != m_tileImages.end();)
        it = shown.contains(it.key()) ? std::next(it) : m_tileImages.erase(it);
    const QRectF area = DescritionIMGSView->frame();
    DescritionIMGSView->setFrame(QRectF(area.x(), area.y(), W, StepOneRules::areaHeight(int(tiles.size()), W)));
    layoutSections();
}

// Keeps each scaled picture under its base64 text, so a redraw after a pick or a deletion does not
// decode the remaining pictures again. An empty result is kept as well, so an undecodable picture
// is not retried on each redraw.
QPixmap MoneyRewardSubmitStepOne::tileImage(const QString &base64, double side)
{
    const auto found = m_tileImages.constFind(base64);
    if (found != m_tileImages.constEnd())
        return *found;
    // An undecodable picture shows an empty tile.
    const QImage picture = MoneyRewardPhotoBrowerVC::decode(base64);
    // Twice the tile's side, rounded up: a side of 70.3 gives 141. Expanding covers the tile in
    // both directions, so a 1000 by 500 picture becomes 282 by 141.
    const int pixels = int(std::ceil(side * 2));
    const QPixmap tile = picture.isNull()
        ? QPixmap()
        : QPixmap::fromImage(picture.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    m_tileImages.insert(base64, tile);
    return tile;
}

void MoneyRewardSubmitStepOne::ShowIMG(int tag)
{
    auto *browser = new MoneyRewardPhotoBrowerVC;
    browser->setPhotoData(DescribeIMGArr);
    browser->setIsNeedDelete(true);
    // Picture tiles are tagged from 1000, so tag 1002 opens the browser at picture 2.
    browser->setCurrentIndex(tag - 1000);
    QPointer<MoneyRewardSubmitStepOne> self(this);
    // A deletion in the browser takes the same way as a badge tap; the pointer check covers a
    // browser that outlives this page.
    browser->setDeleteBlock([self](int index) {
        if (self)
            self->DeleteIMG(index);
    });
    browser->present();
}

// Takes the picture out of the list it came from as well as out of DescribeIMGArr: left in
// OldImgArr it would return with the next pick. With 2 old and 3 new pictures, index 3 is the
// second new one, path 1 in selectedAssets.
void MoneyRewardSubmitStepOne::DeleteIMG(int index)
{
    if (index < 0 || index >= DescribeIMGArr.size())
        return;
    const auto target = StepOneRules::deleteTarget(index, int(OldImgArr.size()));
    if (target.old)
        OldImgArr.removeAt(target.index);
    else if (target.index < selectedAssets.size())
        selectedAssets.removeAt(target.index);
    DescribeIMGArr.removeAt(index);
    UpdateIMG(DescribeIMGArr);
}

void MoneyRewardSubmitStepOne::GetIMGData()
{
    const QList<QUrl> urls = BountyImageFetcher::descriptionImageUrls(ShareMethod::getArrayOrDic(draft()->img_str));
    // Returns before the hold is taken, since only the fetch's completion releases it.
    if (urls.isEmpty())
        return;
    // The indicator covers the window while the pictures load, as one more user of it: a
    // request that ends meanwhile does not uncover the page.
    m_pictureHold.hold();
    BountyImageFetcher::fetch(urls, this, [this, urls](const QList<QImage> &images, const QList<int> &sources) {
        for (int i = 0; i < images.size(); ++i) {
            auto record = std::make_shared<MoneyRewardIMGModel>();
            // sources links a picture to its address: if three addresses give sources 0 and 2, the
            // second picture is named after the third address.
            record->imgname = PublishDraft::lastPathComponent(urls.at(sources.at(i)).toString());
            record->imgstr = PublishDraft::jpegBase64(images.at(i), PublishDraft::downloadedPictureQuality);
            if (record->imgstr.isEmpty())
                continue;
            DescribeIMGArr.append(record);
            // Recorded as old too, so that the next pick keeps it.
            OldImgArr.append(std::make_shared<MoneyRewardIMGModel>(*record));
        }
        m_pictureHold.release();
        ++pictureLoads;
        FillTheIMG();
    });
}

void MoneyRewardSubmitStepOne::FillTheIMG()
{
    UpdateIMG(DescribeIMGArr);
}
