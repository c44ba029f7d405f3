#pragma once

#include "Common/ShareView.h"

namespace Kit {
class Label;
}

// The search input page (hot words, history, the goods list for a keyword). Until its own work
// lands it shows its name and what it was opened with.
class SearchTableView : public ShareView
{
    Q_OBJECT

public:
    // The brand, keyword, brand id and shop-goods variant: slides in from the right.
    SearchTableView(const QRectF &frame, bool isBrand, const QString &keyWord, qint64 brandId,
                    bool isShopGoods, bool isBrand2);
    // The whole-mall search with a show type; the keyword follows by setKeyWord.
    SearchTableView(const QRectF &frame, qint64 showType);

    void setKeyWord(const QString &keyWord);

    QString KeyWord;
    bool iSBrand = false;
    bool isShopGoods = false;
    bool iSBrand2 = false;
    qint64 brand_id = 0;

private:
    void describe();
    Kit::Label *m_data = nullptr;
};
