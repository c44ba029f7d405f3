#pragma once

#include "Common/Money.h"
#include "GoodsDetail/Models/GoodsStageModel.h"
#include "GoodsDetail/GoodsDetailStageCell.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace Kit {
class Label;
} // namespace Kit

// The installment chooser: "不分期" and the installment service's plans for an amount (request
// 190), optionally the service's explanation under them. Pages that embed it give it its frame,
// set `StageBlock` and `WidthBack` and load it with GetDataWithMoney.
class GoodsDetailStagesView : public Kit::View,
                              public Kit::TableViewDataSource,
                              public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    GoodsDetailStagesView(bool isCanScroll, bool needMessage);

    bool CanScroll = false;
    bool NeedMessage = false;
    // The amount of the latest load (for display); choices compare the exact amount.
    double AllMoney = 0;
    GoodsStageModelList DataSource;
    QPointer<Kit::TableView> MainTableView;
    QPointer<Kit::View> MessageView;
    QPointer<Kit::Label> MessageLab;
    std::function<void(const std::shared_ptr<GoodsStageModel> &)> StageBlock;
    std::function<void(double)> WidthBack;

    // Loads the plans for the amount (a number or a text), then chooses the rows of that stage
    // number. Only the reply of the latest load is taken.
    void GetDataWithMoney(const QVariant &amount, const QVariant &stageNum);
    // Chooses, in row order, every row with that number of periods, as a tap would.
    void SelectStage(int stageNum);
    // Takes a reply of request 190 as the latest load would.
    void takeReply(const QVariant &reply, int stageNum);

    // Rules that touch no widget.
    static constexpr double kRowHeight = 58;
    // The height the chooser needs for its rows and, with the text shown, the text.
    static double neededHeight(int rows, bool needMessage, double textHeight);
    // The rows a reply "Data" gives: "不分期" first; alone and marked when no plan is offered.
    static GoodsStageModelList rowsFromData(const QVariantMap &data);

    std::optional<Money> amount() const { return m_amount; }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    void chooseRow(int row);

    std::optional<Money> m_amount;
    quint64 m_load = 0; // number of the latest load
};
