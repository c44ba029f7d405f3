#include "Search/SearchTableView.h"

#include "App/PlaceholderBody.h"
#include "Kit/Label.h"

SearchTableView::SearchTableView(const QRectF &frame, bool isBrand, const QString &keyWord,
                                 qint64 brandId, bool shopGoods, bool isBrand2)
    : ShareView(frame, 1)
    , KeyWord(keyWord)
    , iSBrand(isBrand)
    , isShopGoods(shopGoods)
    , iSBrand2(isBrand2)
    , brand_id(brandId)
{
    describe();
}

SearchTableView::SearchTableView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    describe();
}

void SearchTableView::setKeyWord(const QString &keyWord)
{
    KeyWord = keyWord;
    describe();
}

void SearchTableView::describe()
{
    const QString data = QStringLiteral("KeyWord: %1\niSBrand: %2\nbrand_id: %3\nisShopGoods: %4")
                             .arg(KeyWord)
                             .arg(iSBrand ? 1 : 0)
                             .arg(brand_id)
                             .arg(isShopGoods ? 1 : 0);
    if (m_data) {
        m_data->setText(data);
        return;
    }
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    m_data = PlaceholderBody::fill(this, QStringLiteral("SearchTableView"), data);
}
