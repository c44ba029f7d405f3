#pragma once

#include "AccountPageFixture.h"
#include "Waiting.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/ChooseAddressView.h"
#include "Kit/ScrollView.h"
#include "Kit/TableView.h"

#include <QTest>

// The address editor as a finger fills it: the receiver, phone and street typed, the region
// picked in its picker row by row.
namespace AddressSteps {

// Picks a region in the editor's picker by name, tapping rows as a finger would.
inline void chooseRegion(AddNewAddressView *page, const QStringList &names)
{
    TestSupport::click(page->szdqText);
    ChooseAddressView *picker = page->ChooseView;
    Kit::TableView *tables[] = { picker->ProviceTableView, picker->CityTableView, picker->AreaTableView };
    for (int level = 0; level < names.size(); ++level) {
        const AreaInfoList &list = level == 0 ? picker->ProviceDataSource
                                              : (level == 1 ? picker->CityDataSource : picker->AreaDataSource);
        int row = -1;
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i)->area_name == names.at(level)) {
                row = i;
                break;
            }
        }
        QVERIFY2(row >= 0, qPrintable(names.at(level)));
        // The columns slide to the level's column before a finger can reach it.
        const double x = level * picker->MainScrollView->frame().width();
        QVERIFY(TestSupport::waitFor([&] { return qFuzzyCompare(picker->MainScrollView->contentOffset().x() + 1, x + 1); }));
        tables[level]->scrollToRowAtIndexPath({ 0, row }, Kit::TableViewScrollPosition::Middle, false);
        QCoreApplication::processEvents();
        TestSupport::click(tables[level]->cellForRowAtIndexPath({ 0, row }));
    }
    // The panel's slide-out ends and its mask goes.
    QVERIFY(TestSupport::runQueued());
}

inline void fill(AddNewAddressView *page, const QString &name, const QString &phone, const QString &street)
{
    page->sjrText->setText(QString());
    page->sjhText->setText(QString());
    AccountPageFixture::typeInto(page->sjrText, name);
    AccountPageFixture::typeInto(page->sjhText, phone);
    AccountPageFixture::typeInto(page->xxdzText, street);
}

} // namespace AddressSteps
