#pragma once

#include <QList>
#include <QString>
#include <memory>

// One row of a certification form on screen: what it shows, the key its value is sent under
// and whether it holds an accepted value. Pages build the rows; the cell and the photo page set
// IsVaild and InputStr.
class ShopRenZhenModel
{
public:
    QString Title;
    QString PlaceHolder; // read-only rows of the view pages show the value on record here
    QString Key;
    bool IsNeedEditng = false;
    bool IsVaild = false;
    QString InputStr;
    QString IMGUrl; // photo rows: the photo on record

    static std::shared_ptr<ShopRenZhenModel> make(const QString &title, const QString &placeHolder,
                                                  const QString &key, bool isNeedEditng);
};

using ShopRenZhenRows = QList<QList<std::shared_ptr<ShopRenZhenModel>>>;
