#pragma once

#include "PromotionFixture.h"
#include "Waiting.h"

#include "Kit/SearchBar.h"
#include "Kit/TextField.h"
#include "Promotion/MyCommercialTenantView.h"

#include <QTest>

// The merchant pages' tests: promoter 1003, whose down-line merchants are seeded over two pages
// (data/README.md): 1013, 1095, 1096, then 1097, 1098, 1099.
struct MerchantsFixture : PromotionFixture
{
    MerchantsFixture()
        : PromotionFixture(Sandbox::Seed::promoter)
    {
    }

    static QList<qint64> idsOf(const MyCommercialTenantView *page)
    {
        QList<qint64> ids;
        for (const auto &model : page->dataMutArray)
            ids << model->seller_id.toLongLong();
        return ids;
    }

    static bool settled(const MyCommercialTenantView *page, int rows)
    {
        return page->dataMutArray.size() == rows && page->replies >= page->requests;
    }

    MyCommercialTenantView *openMerchants()
    {
        auto *page = open<MyCommercialTenantView>(Kit::Screen::bounds(), qint64(1));
        return TestSupport::waitFor([page] { return settled(page, 3); }) ? page : nullptr;
    }

    // Types the key into the search bar and presses the keyboard's search key.
    static void search(MyCommercialTenantView *page, const QString &key)
    {
        Kit::TextField *field = page->searchBar->textField();
        field->becomeFirstResponder();
        field->setText(QString());
        field->insertText(key);
        QTest::keyClick(field->editor(), Qt::Key_Return);
    }
};
