/*
 * Collects the proof for a task, a text and a number of photos, and sends it after a confirmation.
 * Every change to the text or the photos ends in relayout, which recomputes all frames from top to
 * bottom and rebuilds the photo grid, so the frames given in createUI are mostly provisional. Both
 * submitting and leaving go through an alert, and clickedButtonAtIndex continues by the alert's
 * tag. A successful reply closes the page and hands the task to MoneyrewardBlock; a failed one
 * leaves the page and its input as they are.
 */
#include "Bounty/Hall/MoneyRewardStateView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/MoneyRewardImage.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/PhotoPicker.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"

#include <QPointer>

namespace {
const QColor stateAccent(QRgb(0xFB4100));
}

// A null task is replaced by an empty model, so the rest of the class can use model without
// checking it.
MoneyRewardStateView::MoneyRewardStateView(const QRectF &frame, qint64 /* bounty pages always slide in from the right */, const QVariant &detailNumber, std::shared_ptr<MoneyRewardModel> task, int pageType)
    : ShareView(frame, 1)
    , number(detailNumber)
    , model(task ? std::move(task) : std::make_shared<MoneyRewardModel>())
    , type(pageType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("赏金任务"));
    createUI();
}

void MoneyRewardStateView::createUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double top = topImageView->frame().bottom();
    setBackgroundColor(QColor(240, 240, 240));

    // Ends 40 above the foot of the screen, where the submit button stands outside the scrolled
    // content.
    scrollView = new Kit::ScrollView(QRectF(0, top, W, H - 40 - top), this);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->show();

    bigView = new Kit::View(QRectF(0, 0, W, W / 14 + 20), scrollView);
    bigView->setBackgroundColor(Qt::white);
    stateImageView = new Kit::ImageView(QRectF(10, 10, W - 20, W / 14), bigView);
    stateImageView->setImageNamed(QStringLiteral("pic_tijiaorenwu"));
    bigView->show();

    centerView = new Kit::View(QRectF(0, bigView->frame().bottom() + 10, W, 100), scrollView);
    centerView->setBackgroundColor(Qt::white);
    textLabel = new Kit::Label(QRectF(10, 10, W - 20, 0), centerView);
    textLabel->setFont(Kit::systemFont(15));
    textLabel->setTextColor(Qt::gray);
    textLabel->setNumberOfLines(0);
    textLabel->setText(model->text_title);

    textView = new Kit::TextView(QRectF(10, 10, W - 20, 30), centerView);
    textView->setFont(Kit::systemFont(15));
    textView->setDelegate(this);
    // The placeholder is a child of the text view and takes no input, so a tap on it still reaches
    // the text view. textChanged hides it as soon as there is text.
    spareLabel = new Kit::Label(QRectF(5, 5, W - 30, 20), textView);
    spareLabel->setFont(Kit::systemFont(15));
    spareLabel->setTextColor(Qt::lightGray);
    spareLabel->setUserInteractionEnabled(false);
    spareLabel->setText(QStringLiteral("最多输入500个字符"));

    lbNums = new Kit::Label(QRectF(W - 80, 0, 70, 15), centerView);
    lbNums->setFont(Kit::systemFont(13));
    lbNums->setTextColor(QColor(QRgb(0x747474)));
    lbNums->setTextAlignment(Qt::AlignRight);
    lbNums->setText(BountyTakingRules::proofCounter(QString()));

    lineLabel = new Kit::View(QRectF(0, 0, W, 1), centerView);
    lineLabel->setBackgroundColor(QColor(221, 221, 221));

    upLoadImageView = new Kit::Button(QRectF(), centerView);
    upLoadImageView->setBackgroundImage(QStringLiteral("icon_addpic_focused"));
    upLoadImageView->addTarget(this, [this] { addImageAction(); });

    imageCountLabel = new Kit::Label(QRectF(10, 0, W - 20, 20), centerView);
    imageCountLabel->setFont(Kit::systemFont(14));
    imageCountLabel->setTextColor(Qt::gray);

    describeLabel = new Kit::Label(QRectF(20, 0, W - 40, 0), scrollView);
    describeLabel->setFont(Kit::systemFont(14));
    describeLabel->setTextColor(Qt::gray);
    describeLabel->setNumberOfLines(0);
    describeLabel->setText(model->remark);

    stateButton = new Kit::Button(QRectF(0, H - 40, W, 40), this);
    stateButton->setBackgroundColor(stateAccent);
    stateButton->setTitle(QStringLiteral("提交"));
    stateButton->setTitleColor(Qt::white);
    stateButton->addTarget(this, [this] { submitAction(); });

    // A negative count becomes 0, and with 0 the add button stays hidden. It is set before
    // relayout, which compares the number of photos with it.
    imageMaxCount = int(std::max<qint64>(0, MoneyRewardModel::whole(model->img_count)));
    // Laid out once at once, so that the page scrolls and the add button follows the limit from the start.
    relayout();
    centerView->show();
    describeLabel->show();
    stateButton->show();
}

void MoneyRewardStateView::show()
{
    ShareView::show();
    // The page is added to its superview after this: focus once it is on screen.
    QMetaObject::invokeMethod(this, [this] { textView->becomeFirstResponder(); }, Qt::QueuedConnection);
}

void MoneyRewardStateView::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the page itself, outside the controls, ends text entry.
    textView->resignFirstResponder();
    ShareView::mousePressEvent(event);
}

// Every frame builds on the one above it, so the order is fixed: prompt, text, counter, line,
// grid, card, note, scroll range. It can be called again at any time, since it reads only the
// current text, photos and model.
void MoneyRewardStateView::relayout()
{
    const double W = Kit::Screen::width();
    // An empty prompt gets height 0 and is hidden; the text view then starts at 15, the 10 of the
    // label's top plus the gap of 5.
    const double promptHeight = model->text_title.isEmpty()
        ? 0
        : ShareMethod::sizeWithString(model->text_title, Kit::systemFont(15), W - 20, 1000).height();
    textLabel->setFrame(QRectF(10, 10, W - 20, promptHeight));
    textLabel->setHidden(promptHeight == 0);
    // The text view grows with its content and never falls below one line of 30, so the card
    // scrolls as a whole.
    const double textHeight = std::max(30.0, textView->contentSize().height());
    textView->setFrame(QRectF(10, textLabel->frame().bottom() + 5, W - 20, textHeight));
    lbNums->setFrame(QRectF(W - 80, textView->frame().bottom(), 70, 15));
    lineLabel->setFrame(QRectF(0, lbNums->frame().bottom() + 5, W, 1));
    // Has to follow the line's new frame, because the cells are placed from its bottom.
    rebuildGrid();
    const int count = images.count();
    const bool canAdd = count < imageMaxCount;
    // The add button takes the cell after the last photo: with 2 photos of 3 allowed it stands in
    // cell 2, and with 3 of 3 it is hidden.
    const QRectF addCell = BountyTakingRules::proofCell(count, lineLabel->frame().bottom(), W);
    upLoadImageView->setFrame(addCell);
    upLoadImageView->setHidden(!canAdd);
    // The lowest cell in use sets the card's height. While photos can be added that is the add
    // cell, which may start a new row; otherwise it is the last photo's cell, or the line when
    // there are no photos.
    double lastBottom = lineLabel->frame().bottom();
    if (count > 0)
        lastBottom = BountyTakingRules::proofCell(count - 1, lineLabel->frame().bottom(), W).bottom();
    if (canAdd)
        lastBottom = addCell.bottom();
    imageCountLabel->setText(QStringLiteral("上传任务完成图片(%1/%2)").arg(count).arg(imageMaxCount));
    // The count line stands 25 above the card's foot, the card 30 below the last cell.
    const double cardHeight = lastBottom + 30 + 25;
    // With lastBottom = 200 the card is 255 high and the count line covers 230 to 250, leaving 5
    // below it.
    imageCountLabel->setFrame(QRectF(10, cardHeight - 25, W - 20, 20));
    centerView->setFrame(QRectF(0, bigView->frame().bottom() + 10, W, cardHeight));
    const double noteHeight = ShareMethod::sizeWithString(model->remark, Kit::systemFont(14), W - 40, 1000).height();
    describeLabel->setFrame(QRectF(20, centerView->frame().bottom() + 10, W - 40, noteHeight));
    // Comes after the note has its frame, as the note is the lowest item and ends 20 above the end
    // of the content.
    scrollView->setContentSize(QSizeF(W, describeLabel->frame().bottom() + 20));
    textView->show();
    lbNums->show();
    lineLabel->show();
    imageCountLabel->show();
}

// Throws the cells away and makes them anew, so the position each button captures always matches
// the photo's place in images. Moving the cells after a delete would leave old positions in the
// closures.
void MoneyRewardStateView::rebuildGrid()
{
    qDeleteAll(imageCells);
    imageCells.clear();
    const double W = Kit::Screen::width();
    const double top = lineLabel->frame().bottom();
    for (int i = 0; i < images.count(); ++i) {
        // The cell is 5 larger to the left and above than the grid place, and the picture sits at
        // (5, 5) inside it, so the picture itself lands exactly on the grid place and the delete
        // icon has room at the corner.
        auto *cell = new Kit::View(BountyTakingRules::proofCell(i, top, W).adjusted(-5, -5, 0, 0), centerView);
        auto *picture = new Kit::ImageView(QRectF(5, 5, cell->frame().width() - 5, cell->frame().height() - 5), cell);
        picture->setContentMode(Kit::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->setImage(QPixmap::fromImage(images.images.at(i)));
        // Made before the delete button, which therefore lies on top where the two overlap.
        auto *tap = new Kit::Button(picture->frame(), cell);
        tap->addTarget(cell, [this, i] { imageTapAction(i); });
        // The delete icon overlaps the picture's top-left corner by 5.
        auto *remove = new Kit::Button(QRectF(0, 0, 20, 20), cell);
        remove->setBackgroundImage(QStringLiteral("Moneyico_delete"));
        remove->addTarget(cell, [this, i] {
            // The cell goes with the grid it rebuilds, so leave the click first.
            QMetaObject::invokeMethod(this, [this, i] { deleteImage(i); }, Qt::QueuedConnection);
        });
        cell->show();
        picture->show();
        tap->show();
        remove->show();
        imageCells.append(cell);
    }
}

bool MoneyRewardStateView::shouldChangeTextInRange(Kit::TextView *view, int location, int length, const QString &replacement)
{
    // Return acts as a done key: it ends text entry and adds no line. Only a lone line break is
    // caught; a longer replacement that contains one goes on to the limit check.
    if (replacement == QLatin1String("\n")) {
        view->resignFirstResponder();
        return false;
    }
    // There are three outcomes: the edit is accepted as typed, replaced by a text the rule
    // supplies, or refused with the text left as it was.
    const TextLimit::Edit edit = BountyTakingRules::proofEdit(view->text(), location, length, replacement);
    if (edit.accept)
        return true;
    if (edit.replaceWith) {
        // The supplied text is put in whole, so the original edit must still be refused below, or
        // it would be applied on top. textChanged then brings the counter and the layout up to
        // date.
        view->setText(*edit.replaceWith);
        textChanged();
    }
    return false;
}

void MoneyRewardStateView::textViewDidChange(Kit::TextView *)
{
    textChanged();
}

// Brings the limit, placeholder, counter and layout into line with the text, whether it was typed
// or set by shouldChangeTextInRange.
void MoneyRewardStateView::textChanged()
{
    const QString text = textView->text();
    // Composed input can pass the limit without the hook.
    const QString limited = BountyTakingRules::proofLimited(text);
    // Set only when something was cut, so a nested change notice would find the text within the
    // limit and end there.
    if (limited != text)
        textView->setText(limited);
    spareLabel->setHidden(!limited.isEmpty());
    lbNums->setText(BountyTakingRules::proofCounter(limited));
    // The text view's height may have changed, and everything below it moves with it.
    relayout();
}

void MoneyRewardStateView::addImageAction()
{
    textView->resignFirstResponder();
    QPointer<MoneyRewardStateView> self(this);
    // The picker receives the handles of the photos already held along with the limit. Its result
    // replaces the list instead of adding to it.
    Kit::PhotoPicker::pickMultiple(imageMaxCount, images.handles, this,
                                   [self](const QList<Kit::PhotoPicker::Result> &results, bool cancelled) {
        // The page may be gone by the time the picker answers, which self shows. Cancelling keeps
        // the photos as they were.
        if (!self || cancelled)
            return;
        QList<QImage> picked;
        QStringList handles;
        for (const auto &result : results) {
            // Picture and handle are skipped together, so both lists stay the same length and in
            // the same order.
            if (result.status != Kit::PhotoPicker::Status::Picked || result.image.isNull())
                continue;
            picked.append(result.image);
            handles.append(result.path);
        }
        self->images.replace(picked, handles, self->imageMaxCount);
        self->relayout();
    });
}

// Reached from the icon on a cell and from the full-screen viewer. The layout must follow the
// removal at once, because the cells hold positions from before it.
void MoneyRewardStateView::deleteImage(int position)
{
    images.removeAt(position);
    relayout();
}

void MoneyRewardStateView::imageTapAction(int position)
{
    if (position < 0 || position >= images.count())
        return;
    textView->resignFirstResponder();
    // The viewer is a child of the root view, not of this page, so it can outlive the page. That
    // is why its block checks a QPointer before it deletes.
    auto *overlay = new MoneyRewardImage(Kit::Screen::bounds(), 1, Kit::View::rootView());
    overlay->imageView->setImage(QPixmap::fromImage(images.images.at(position)));
    // The viewer hands this same position back to the block when its delete button is used.
    overlay->setI(position);
    QPointer<MoneyRewardStateView> self(this);
    overlay->setButtonBlock([self](int i) {
        if (self)
            self->deleteImage(i);
    });
    overlay->show();
    overlay->raise();
}

void MoneyRewardStateView::submitAction()
{
    // One participation per confirmation: nothing more while one is on its way.
    if (submitting())
        return;
    auto *alert = new Kit::AlertView(QStringLiteral("是否提交"), QString(), this, QStringLiteral("取消"),
                                     { QStringLiteral("确定") });
    // The page is the delegate of both its alerts, and only the tag tells them apart in
    // clickedButtonAtIndex.
    alert->setTag(submitAlertTag);
    alert->show();
}

// Only asks; the page stays open until the answer arrives. The actual leaving calls
// ShareView::back directly, since calling back() there would ask again.
void MoneyRewardStateView::back()
{
    auto *alert = new Kit::AlertView(QStringLiteral("离开当前页面，您参与的赏金任务信息将不会被保存！"), QString(), this,
                                     QStringLiteral("我再想想"), { QStringLiteral("确定") });
    alert->setTag(leaveAlertTag);
    alert->show();
}

void MoneyRewardStateView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    if (alertView->tag() == leaveAlertTag) {
        // Index 0 is the cancel button and 1 the confirming one, so any other answer stays on the
        // page.
        if (buttonIndex == 1)
            ShareView::back();
        return;
    }
    if (alertView->tag() != submitAlertTag)
        return;
    if (buttonIndex == 0) {
        Kit::Toast::show(QStringLiteral("提交失败"));
        return;
    }
    // Checked after the confirmation, right before sending. Text is required, whereas the number
    // of photos is not checked here.
    if (textView->text().isEmpty()) {
        Kit::Toast::show(QStringLiteral("请填写文本内容！"));
        return;
    }
    sendSubmission();
}

// Runs inside m_submitting, which submitAction asks through submitting() before it shows another
// alert. The action lasts until done is called, not until this function returns.
void MoneyRewardStateView::sendSubmission()
{
    m_submitting.run([this](OneAction::Done done) {
        auto *net = new CodeAwareNet(this);
        net->completion = [this, net, done](const QVariant &reply, bool, bool networkError) {
            ++replies;
            // Called before the verdict is read, so success and failure both end the action and a
            // failed try can be repeated.
            done();
            const auto verdict = net->loadVerdict(networkError);
            if (verdict.answered) {
                // The task and the block are copied before the page closes, so the call after it
                // uses nothing of the page. Closing first also means the block runs with this page
                // already left.
                const auto task = model;
                const auto block = MoneyrewardBlock;
                ShareView::back();
                if (block)
                    block(task);
                return;
            }
            // The text and the photos stay for another try.
            Q_UNUSED(reply);
            // A failure without a notice passes silently; the page stays open.
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
        };
        ++submissions;
        // Built from the text and photos as they are at this moment and kept in lastParams, with
        // the seller added, so the member holds exactly what was sent last.
        lastParams = BountyTakingRules::submitParams(model->moneyRewardID, type, number, images.images, textView->text());
        lastParams.insert(QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId());
        net->RequestData(173, lastParams);
    });
}
