#pragma once

#include "Common/ShareView.h"
#include "Kit/AttributedText.h"

#include <QStringList>
#include <QVariantMap>

class CBChartView;

namespace Kit {
class Label;
class ScrollView;
class SegmentedControl;
} // namespace Kit

// 我的提成: this month's commission, the two targets as bars, the rule of each commission and
// both commissions drawn over this week, month or year. The month total opens the detail list.
class MyEarnMoneyVIew : public ShareView
{
    Q_OBJECT

public:
    MyEarnMoneyVIew(const QRectF &frame, qint64 showType);

    void CreatUI();
    void GetDataFromNet();
    // 1 this week, 2 this month, 3 this year.
    void GetLineChartData(int type);
    // Every tap on the period selector, the chosen segment included.
    void didSelectSegmentAtIndex(int index);
    void CreatProcessUIWithDic(const QVariantMap &dic);
    Kit::View *SetProcessViewWithNowValue(const QVariant &value, const QVariant &allValue, const QRectF &frame,
                                          const QString &text, const QColor &bgColor, const QString &message);
    static Kit::AttributedText ChangeTextColorWithText(const QString &text, const QString &mainText,
                                                       const QColor &color);
    void CreatLineChartViewWithDataArr(const QStringList &dataArr, const QStringList &saleArr,
                                       const QStringList &inviteArr);
    void GoList();

    static QColor inviteColor() { return QColor(0, 147, 245); }
    static QColor saleColor() { return QColor(255, 61, 0); }

    Kit::Label *MonthEarnLab = nullptr;
    Kit::Label *GuDingEarnLab = nullptr;
    Kit::Label *DongTaiEarnLab = nullptr;
    Kit::ScrollView *MainScrollview = nullptr;
    Kit::Label *Visitformula = nullptr;
    Kit::Label *VisitEarn = nullptr;
    Kit::Label *Sellformula = nullptr;
    Kit::Label *SellEarnLab = nullptr;
    Kit::View *ProcessView = nullptr;
    Kit::View *GudingView = nullptr;
    Kit::View *LineChartView = nullptr;
    Kit::Label *LineVisitLab = nullptr;
    Kit::Label *LineSellLab = nullptr;
    Kit::SegmentedControl *segment = nullptr;

    // The charts now shown: invitation, then sales (on top).
    CBChartView *inviteChart = nullptr;
    CBChartView *saleChart = nullptr;
    // The period whose line is wanted; replies for another are dropped.
    int lineType = 1;

private:
    void showLineTotals(const QString &invite, const QString &sale);
};
