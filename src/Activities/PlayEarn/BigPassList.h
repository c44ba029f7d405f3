#pragma once

#include "Activities/PlayEarn/Models/BigPassModel.h"
#include "Common/ShareView.h"
#include "Kit/CustomAlertView.h"
#include "Kit/TableView.h"

namespace Kit {
class Button;
class Label;
} // namespace Kit

// 全民冲关: where the user stands in the level challenge (not joined, running or over) with
// the button that starts one, the stages filled up with locked mystery stages to six rows, and
// the rules behind "规则". A stage opens its page; the current cleared stage offers
// "继续下一关". Reloads on "RefreshBigPassView".
class BigPassList : public ShareView,
                    public Kit::TableViewDataSource,
                    public Kit::TableViewDelegate,
                    public Kit::CustomAlertViewDelegate
{
    Q_OBJECT

public:
    BigPassList(const QRectF &frame, qint64 showType);
    ~BigPassList() override;

    // Request 128; an earlier reload's reply is dropped.
    void GetDataFromNet();
    // Request 127: a new challenge.
    void BigPassSet();
    // Request 132: the rules dialog.
    void RuleShow();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void dialogButtonTouchUpInside(Kit::CustomAlertView *alertView, int buttonIndex) override;

    BigPassListModelList DataSource;
    Kit::TableView *ListTableView = nullptr;
    Kit::Label *messagelab = nullptr;
    Kit::Button *messageBtn = nullptr;
    Kit::Button *RuleBtn = nullptr;
    QString TimeStr;
    QString amount;
    QString GiveUpAmount;
    QVariant Is_canTake;
    QString willGet_Amount;

private:
    void initTableView();
    void showSummary(const BigPassModel &summary);
    // Request 130 with state 2, then a reload whatever it says.
    void goOn();

    int m_generation = 0;
};
