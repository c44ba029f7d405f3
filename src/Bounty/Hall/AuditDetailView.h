#pragma once

#include "Bounty/Hall/Models/TaskAnnouJoinModel.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TextView.h"

#include <QImage>
#include <QPointer>
#include <functional>

namespace Kit {
class Button;
class Label;
class ScrollView;
class View;
} // namespace Kit

// "审核任务": one participation of the publisher's own task with its history, and for one that
// waits for review the bar "驳回" / "通过". A rejection asks for a reason in an overlay. After a
// successful review the opener's block runs with 1 and the page closes; a failed one leaves the
// overlay and the typed reason as they were. The bar sends nothing while a review runs.
class AuditDetailView : public ShareView, public Kit::TextViewDelegate
{
    Q_OBJECT

public:
    AuditDetailView(const QRectF &frame, qint64 showType, std::shared_ptr<TaskAnnouJoinModel> joinRecord);

    void leftButtonAction();
    void rightButtonAction();
    void imageViewTapAction(int tag);

    void textViewDidBeginEditing(Kit::TextView *textView) override;
    void textViewDidEndEditing(Kit::TextView *textView) override;

    std::shared_ptr<TaskAnnouJoinModel> model;
    std::function<void(int)> BackBlock;
    Kit::ScrollView *mainScrollView = nullptr;
    Kit::View *headerView = nullptr;
    Kit::Label *joinCountLabel = nullptr;
    Kit::Button *leftButton = nullptr;
    Kit::Button *rightButton = nullptr;
    QPointer<Kit::View> rejectMask;
    Kit::TextView *rejectTextView = nullptr;
    Kit::Label *placeholderLabel = nullptr;
    QList<QImage> imageMutArray;
    int requests = 0;
    int replies = 0;
    int browsersOpened = 0;

private:
    void createHeader();
    void createBar();
    void showRejectPanel();
    void hideRejectPanel();
    void sendReview(bool pass, const QString &reason);

    OneAction m_sending;
};
