#pragma once

#include "Bounty/Hall/BountyTaskPage.h"
#include "Bounty/Hall/TaskDetailHeader.h"

namespace Kit {
class Label;
class ScrollView;
class WebView;
} // namespace Kit

// The detail page of a task taken once: the header, the description (the task's own web page
// when it has one, else its text, scrolling to its end) and the state button.
class MoneyRewardView : public BountyTaskPage
{
    Q_OBJECT

public:
    MoneyRewardView(const QRectF &frame, qint64 showType, const QString &taskId, const QString &detailId,
                    int joinType);

    TaskDetailHeader header;
    Kit::ScrollView *scrollView = nullptr;
    Kit::Label *describeLabel = nullptr;
    Kit::WebView *webView = nullptr;

protected:
    void createUI() override;

private:
    Kit::View *m_content = nullptr;
};
