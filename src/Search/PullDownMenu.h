#pragma once

#include "Kit/TableView.h"
#include "Search/Models/PullDownMenuModel.h"

#include <functional>

// A white list of choices that drops down under a tab and reports the chosen entry through
// BackBlock; a ticked entry shows a red check mark. The owner closes it from its block.
class PullDownMenu : public Kit::View, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // The open frame keeps the origin and width, with 30 points a row.
    PullDownMenu(const QRectF &frame, const PullDownMenuModelList &data, QWidget *parent = nullptr);

    // true closes at once; false opens with a 0.3-second animation.
    void ViewNeedsMiss(bool miss);
    bool ViewisShow() const { return ViewIsShow; }
    // Unticks every entry and reports the first.
    void MenuReset();
    // Chooses the entry of a row, as a tap on it does.
    void chooseRow(int row);

    std::function<void(const std::shared_ptr<PullDownMenuModel> &)> BackBlock;
    bool ViewIsShow = false;
    Kit::TableView *MainTableView = nullptr;
    PullDownMenuModelList DataSource;
    QRectF OldFrame;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &) override { return true; }
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

private:
    void CreatUI();
};
