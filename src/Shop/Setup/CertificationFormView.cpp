/*
 * Runs a certification form whose rows, photo section and code request are supplied by a derived
 * page. The cells, the photo page and the code field each write their values into MainDic, and
 * submit sends that map once the rows and the page's own check pass. The builder methods must run
 * before anything that touches TablView, CodeBtn or SumbitBtn, because these pointers start null.
 * Callbacks from cells, the photo page and a submission hold the page through a QPointer and test
 * it before use.
 */
#include "Shop/Setup/CertificationFormView.h"

#include "Account/ReplyFailureText.h"
#include "Common/ShareButton.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Shop/Setup/CertificationFieldRules.h"
#include "Shop/Setup/CertificationPhotoStore.h"
#include "Shop/Setup/ShopRenZhenCellTableViewCell.h"
#include "Shop/Setup/TakeIDCardView.h"

#include <QTimer>

namespace {

const QColor kCertOrangeRed = Kit::RGBColor(255, 61, 0);
const QColor kCertCodeRed = Kit::RGBColor(230, 0, 18);
const QColor kCertLightGrey = Kit::RGBColor(217, 217, 217);

// Code is compared as text, so the string "0000" passes while a numeric 0 turns into "0" and
// fails. A reply that is not a map counts as a failure too, which lets callers pass whatever
// arrived.
bool certReplyOk(const QVariant &reply)
{
    return reply.typeId() == QMetaType::QVariantMap
        && reply.toMap().value(QStringLiteral("Code")).toString() == u"0000";
}

} // namespace

CertificationFormView::CertificationFormView(const QRectF &frame, qint64 showType, const QString &title)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(title);
    CertificationPhotoStore::removeAll();
}

// Needs topImageView in place, since its bottom edge sets the start of the table. With a bar
// ending at 64 and a page 667 high, the table starts at 74 and is 593 high.
Kit::TableView *CertificationFormView::buildTable(double rowHeight)
{
    const double top = topImageView->frame().bottom() + 10;
    TablView = new Kit::TableView(QRectF(0, top, width(), height() - top), Kit::TableViewStyle::Grouped);
    TablView->setRowHeight(rowHeight);
    TablView->setDataSource(this);
    TablView->setDelegate(this);
    addSubview(TablView);
    return TablView;
}

Kit::View *CertificationFormView::buildCodeStrip(QWidget *parent, double y, double height)
{
    const double W = width();
    auto *strip = new Kit::View(QRectF(0, y, W, height));
    strip->setBackgroundColor(Qt::white);
    // Centres the 30 pt controls vertically: a strip 50 high puts them at y 10. With W 375 the
    // field spans x 10 to 265 and the button 275 to 365, leaving 10 at the right edge.
    const double fieldY = (height - 30) / 2;
    CodeTextField = new Kit::TextField(QRectF(10, fieldY, W - 120, 30));
    CodeTextField->setPlaceholder(QStringLiteral("请输入验证码"));
    CodeTextField->setKeyboardType(Kit::KeyboardType::NumberPad);
    CodeTextField->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    CodeTextField->setTextAlignment(Qt::AlignCenter);
    CodeTextField->setDelegate(this);
    strip->addSubview(CodeTextField);
    CodeBtn = new ShareButton(QRectF(W - 100, fieldY, 90, 30));
    CodeBtn->setTitle(QStringLiteral("获取验证码"));
    CodeBtn->setTitleColor(Qt::white);
    CodeBtn->titleLabel()->setFont(Kit::systemFont(14));
    CodeBtn->setBackgroundColor(kCertCodeRed);
    CodeBtn->setCornerRadius(5);
    CodeBtn->m_touch = true;
    CodeBtn->addTarget(this, [this] { CheckCode(); });
    strip->addSubview(CodeBtn);
    // m_code works on this button, so it has to be set before a tap can reach CheckCode.
    m_code.setButton(CodeBtn);
    if (auto *view = qobject_cast<Kit::View *>(parent))
        view->addSubview(strip);
    // When parent is not a Kit::View the strip has not been added anywhere, and the caller must
    // place the returned view itself.
    return strip;
}

void CertificationFormView::buildSubmit(QWidget *parent, double y, const QString &title)
{
    // The cast result is used unchecked below, so parent must be a Kit::View, unlike in
    // buildCodeStrip where another parent is tolerated.
    auto *view = qobject_cast<Kit::View *>(parent);
    const double W = width();
    SumbitBtn = new Kit::Button(QRectF(40, y, W - 80, 40));
    SumbitBtn->setTitle(title);
    SumbitBtn->setTitleColor(Qt::white);
    SumbitBtn->titleLabel()->setFont(Kit::boldSystemFont(16));
    SumbitBtn->setBackgroundColor(kCertOrangeRed);
    SumbitBtn->setCornerRadius(5);
    SumbitBtn->addTarget(this, [this] { SureAndSubmit(); });
    view->addSubview(SumbitBtn);
    auto *note = new Kit::Label(QRectF(0, y + 40, W, 20));
    note->setFont(Kit::systemFont(10));
    note->setTextColor(Qt::gray);
    note->setTextAlignment(Qt::AlignCenter);
    note->setText(QStringLiteral("预计在3个工作日完成人工审核"));
    view->addSubview(note);
}

// Dereferences both buttons, so buildSubmit and buildCodeStrip must have run first. Colour and
// interaction change together, so a grey button is also one that takes no taps.
void CertificationFormView::applySubmitLook(const CertificationFormRules::SubmitLook &look)
{
    SumbitBtn->setTitle(look.title);
    SumbitBtn->setBackgroundColor(look.active ? kCertOrangeRed : kCertLightGrey);
    SumbitBtn->setUserInteractionEnabled(look.active);
    CodeBtn->setBackgroundColor(look.active ? kCertCodeRed : kCertLightGrey);
    CodeBtn->setUserInteractionEnabled(look.active);
}

int CertificationFormView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size());
}

// value() yields an empty section for an index out of range, so the count is then 0.
int CertificationFormView::numberOfRowsInSection(Kit::TableView *, int section)
{
    return int(DataSource.value(section).size());
}

Kit::TableViewCell *CertificationFormView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                 const Kit::IndexPath &indexPath)
{
    // The cast relies on this identifier being used for ShopRenZhenCellTableViewCell alone. The
    // same text is given to a new cell below; if the two differed, no cell would be found for
    // reuse.
    auto *cell = static_cast<ShopRenZhenCellTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("TableCell")));
    if (!cell)
        cell = new ShopRenZhenCellTableViewCell(Kit::TableViewCellStyle::Default, QStringLiteral("TableCell"));
    const auto row = DataSource.value(indexPath.section).value(indexPath.row);
    cell->fillCellWithModel(row);
    // photoTypeForRow is tested first because calling an empty std::function throws.
    // shouldHighlightRowAtIndexPath and didSelectRowAtIndexPath apply the same rule, so the arrow,
    // the highlight and the tap must be changed together.
    const bool photo = photoTypeForRow && indexPath.section == photoSection && photoTypeForRow(indexPath.row) >= 0;
    cell->setAccessoryType(photo ? Kit::TableViewCellAccessoryType::DisclosureIndicator
                                 : Kit::TableViewCellAccessoryType::None);
    QPointer<CertificationFormView> self(this);
    // Both blocks are set again on each fill, for new and reused cells alike. Entries are merged
    // key by key, so a later value for the same key replaces the earlier one and other keys stay.
    cell->MessageCallBackBlock = [self](const QVariantMap &entry) {
        if (!self)
            return;
        for (auto it = entry.begin(); it != entry.end(); ++it)
            self->MainDic.insert(it.key(), it.value());
        // After the field has finished ending its editing.
        QTimer::singleShot(0, self, [self] { self->TablView->reloadData(); });
    };
    // A weak pointer, so that a field destroyed with its cell leaves null in curTF rather than a
    // dangling address.
    QPointer<Kit::TextField> field = cell->TextFiled;
    cell->TextStatsBlock = [self, field](bool) {
        if (self)
            self->curTF = field;
    };
    return cell;
}

bool CertificationFormView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    return photoTypeForRow && indexPath.section == photoSection && photoTypeForRow(indexPath.row) >= 0;
}

void CertificationFormView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Ends any running edit before the photo page can cover the form; this happens for rows that
    // are not photo rows as well.
    HideKeyBoard();
    if (!photoTypeForRow || indexPath.section != photoSection)
        return;
    const int type = photoTypeForRow(indexPath.row);
    const auto row = DataSource.value(indexPath.section).value(indexPath.row);
    if (type >= 0 && row)
        openPhotoPage(row, type);
}

double CertificationFormView::heightForHeaderInSection(Kit::TableView *, int)
{
    return sectionHeaderHeight;
}

double CertificationFormView::heightForFooterInSection(Kit::TableView *, int)
{
    return sectionFooterHeight;
}

// The callback holds the row by shared pointer, and DataSource holds the same object. Changing the
// row here is therefore enough for reloadData to show it as chosen, without looking up its index
// again.
void CertificationFormView::openPhotoPage(const std::shared_ptr<ShopRenZhenModel> &row, int type)
{
    auto *page = new TakeIDCardView(Kit::Screen::bounds(), type, row, photoCanXiuGai);
    QPointer<CertificationFormView> self(this);
    page->setIMGCallBack([self, row](const QVariantMap &entry) {
        if (!self)
            return;
        for (auto it = entry.begin(); it != entry.end(); ++it)
            self->MainDic.insert(it.key(), it.value());
        row->IsNeedEditng = false;
        row->PlaceHolder = QStringLiteral("已选择");
        self->TablView->reloadData();
    });
    page->present();
}

// Fields that report here become curTF, which HideKeyBoard later uses. Only the code field is
// emptied, and only when the page has set clearCodeOnBegin.
void CertificationFormView::textFieldDidBeginEditing(Kit::TextField *textField)
{
    curTF = textField;
    if (textField == CodeTextField && clearCodeOnBegin)
        textField->setText(QString());
}

void CertificationFormView::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (textField != CodeTextField)
        return;
    const QString code = textField->text();
    // Only a code that passes the check reaches MainDic; the notice is shown as soon as the field
    // is left, not at submission.
    if (!CertificationFieldRules::isVerifyCode(code)) {
        Kit::Toast::show(QStringLiteral("请输入正确的验证码"));
        return;
    }
    MainDic.insert(QStringLiteral("verify_code"), code);
}

bool CertificationFormView::textFieldShouldReturn(Kit::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void CertificationFormView::HideKeyBoard()
{
    if (curTF)
        curTF->resignFirstResponder();
    Kit::endEditing(this);
}

void CertificationFormView::mousePressEvent(QMouseEvent *event)
{
    // Runs before the base class handles the press, so a tap on the form's background ends editing
    // first.
    HideKeyBoard();
    ShareView::mousePressEvent(event);
}

// A page that sets no params function has no code request, and the tap is then ignored. The
// parameters are computed when the request is made, so they reflect what has been entered by that
// moment.
void CertificationFormView::CheckCode()
{
    if (!codeRequest.params)
        return;
    m_code.tap([this](CodeButtonAction::Sent sent) {
        auto *net = new X_Net(this);
        // Copied so that the completion does not need the page. The request itself is a child of
        // the page and is destroyed with it.
        const QString refusalText = codeRequest.refusalText;
        net->completion = [sent, refusalText](const QVariant &data, bool, bool networkError) {
            const bool issued = certReplyOk(data);
            // Reported for success and failure alike, and before any notice, so that the button's
            // handler learns the outcome on each path. The checks then run from success to no
            // reply to refusal, because Message can be read only from a real reply.
            sent(issued);
            if (issued)
                return;
            if (ReplyFailureText::showIfNoReply(data, networkError))
                return;
            Kit::Toast::show(refusalText.isEmpty() ? data.toMap().value(QStringLiteral("Message")).toString()
                                                   : refusalText);
        };
        net->RequestData(codeRequest.type, codeRequest.params());
    });
}

// An empty DataSource counts as valid. Rows are dereferenced unchecked, so DataSource must not
// hold a null row.
bool CertificationFormView::allRowsValid() const
{
    for (const auto &section : DataSource) {
        for (const auto &row : section) {
            if (!row->IsVaild)
                return false;
        }
    }
    return true;
}

void CertificationFormView::submit(qint64 type, const std::function<bool()> &ready,
                                   std::function<void()> succeeded)
{
    if (m_submitting.isRunning())
        return; // one submission at a time
    // ready is asked only after all rows have passed, and an empty ready counts as yes. Both
    // failures show the same notice.
    if (!allRowsValid() || (ready && !ready())) {
        Kit::Toast::show(QStringLiteral("所有条目为必填项"));
        return;
    }
    // succeeded is captured by reference and moved into the completion, so this callable must run
    // before submit returns.
    m_submitting.run([this, type, &succeeded](OneAction::Done done) {
        // Not the page's child: a success that arrives after the user left still counts.
        auto *net = new X_Net;
        QPointer<CertificationFormView> self(this);
        // Copied now because the page, and its backBlock with it, may be gone when the reply
        // arrives.
        const auto block = backBlock;
        net->completion = [self, block, done, succeeded = std::move(succeeded)](const QVariant &data, bool,
                                                                                bool networkError) {
            // Ends the running state before the reply is judged, so after a refusal or a lost
            // connection the user can submit again.
            done();
            if (certReplyOk(data)) {
                Kit::Toast::show(QStringLiteral("上传成功"));
                if (succeeded)
                    succeeded();
                if (block)
                    block(1);
                // Removal comes last, after both callbacks, and self is tested here because the
                // page may already have been destroyed.
                if (self)
                    self->removeFromSuperview();
                return;
            }
            if (ReplyFailureText::showIfNoReply(data, networkError))
                return;
            Kit::Toast::show(data.toMap().value(QStringLiteral("Message")).toString());
        };
        net->RequestData(type, MainDic);
    });
}

void CertificationFormView::showReason(const QString &reason)
{
    auto *alert = new Kit::AlertView(QStringLiteral("提醒"), reason, nullptr, QStringLiteral("确定"));
    alert->show();
}
