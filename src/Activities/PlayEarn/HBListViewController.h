#pragma once

#include "Activities/PlayEarn/HBListRules.h"
#include "Activities/PlayEarn/Models/HBModel.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <optional>

class HBCardView;

namespace Kit {
class Control;
class ImageView;
class Label;
class SegmentedControl;
class Timer;
} // namespace Kit

// The red-packet lists: opened, unopened and expired packets on three tabs side by side, each
// paged from the server with its count in the tab title. An unopened packet is opened from its
// row: the card turns while the server opens it, then the opened packet shows its amount.
class HBListViewController : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // From the home: the records button starts on the opened tab, the unopened button on the
    // unopened one.
    HBListViewController(const QRectF &frame, bool FromDetail);
    // From a notice: the unopened tab; the show type is not used.
    HBListViewController(const QRectF &frame, qint64 showType);

    // Shown at once where it is added, without a slide.
    void present(Kit::View *superview = nullptr) override;
    void show() override;
    // Back posts "RefreshHBMainView" so that an open home reloads its counts.
    void back() override;
    void HBback() { back(); }

    // Three requests 97, one per tab in tab order, each from the packet number given; then 99
    // is asked by the caller.
    void GetRedDataWithOpen(int openRid, int noOpenRid, int overRid);
    void GetRedCount();
    // true from a pull-down, false from a load-more (of any table).
    void refreshViewBeginRefreshing(bool fromTop);
    // The tab bar's index report, also run when the page selects a tab itself.
    void segmentSelected(int index);
    // Selects a tab as the tab bar would and runs the handler.
    void selectTab(int index);

    // Opening: the card, the request while it turns, the opened packet, and closing it.
    void showCard(const HBModel &packet);
    void ChaiRed();
    void Donghua();
    void Hide();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

    // The list and table of a tab.
    HBModelList &listOf(int tab);
    Kit::TableView *tableOf(int tab) const;

    bool isFromDetail = false;
    Kit::SegmentedControl *segment = nullptr;
    Kit::ScrollView *MainScorllView = nullptr;
    Kit::TableView *is_open_TableView = nullptr;
    Kit::TableView *No_Open_TableView = nullptr;
    Kit::TableView *Over_Time_TableView = nullptr;
    HBModelList is_open_Data;
    HBModelList NO_Open_Data;
    HBModelList Over_Time_Data;
    QStringList TitleArr;
    QString Redid;
    QString red_id;
    QString RedMoney;
    Kit::Control *BeginView = nullptr;
    HBCardView *Redimageview = nullptr;
    Kit::Control *RedBackView = nullptr;
    Kit::ImageView *lightView = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Timer *lightTimer = nullptr;
    int lightIndex = 0;
    // How many times the light pictures still cycle.
    int lightCycles = 0;

private:
    void build();
    void listArrived(int tab, int epoch, bool append, const QVariant &data, bool succ);
    HBListRules::LoadEpoch m_epoch;
    // A list whose next current reply replaces it (a refresh keeps the rows until then).
    bool m_replaceNext[HBListRules::tabCount] = { true, true, true };
    int m_countGeneration = 0;
    OneAction m_opening;
    // The running packet's end, kept until its card fails or its opened overlay closes.
    std::optional<OneAction::Done> m_openingHold;
};
