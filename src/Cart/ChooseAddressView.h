#pragma once

#include "Cart/Models/AreaInfo.h"
#include "Kit/TableView.h"
#include "Kit/View.h"

#include <functional>

namespace Kit {
class ScrollView;
}

// 所在地区: the region picker panel. Three columns (provinces, cities, districts) from the
// resource "City.geojson", a strip of level tabs with a red underline, and the choice in three
// slots. `AddressCallBack` hears the slots each time a district is tapped; the panel never
// closes itself.
class ChooseAddressView : public Kit::View, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    explicit ChooseAddressView(const QRectF &frame, QWidget *parent = nullptr);

    AreaInfoList DataSource;
    AreaInfoList ProviceDataSource;
    AreaInfoList CityDataSource;
    AreaInfoList AreaDataSource;
    // Province, city and district; null for a slot not chosen.
    AreaInfoList SelectData;
    std::function<void(const AreaInfoList &choice)> AddressCallBack;

    Kit::ScrollView *MainScrollView = nullptr;
    Kit::TableView *ProviceTableView = nullptr;
    Kit::TableView *CityTableView = nullptr;
    Kit::TableView *AreaTableView = nullptr;
    Kit::View *SelectBtnView = nullptr;
    Kit::ScrollView *LineScrollView = nullptr;

    void BtnAction(int tag);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

private:
    void GetData();
    void CreatUI();
    void CreatTopAddressView();
    void moveLineTo(int index, bool animated);
    const AreaInfoList &listOf(Kit::TableView *tableView) const;
};
