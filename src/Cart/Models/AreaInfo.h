#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One region of the region table (province, city or district).
class AreaInfo
{
    Q_GADGET
    Q_PROPERTY(int area_id MEMBER area_id)
    Q_PROPERTY(int parent_id MEMBER parent_id)
    Q_PROPERTY(QString area_name MEMBER area_name)

public:
    int area_id = 0;
    int parent_id = 0;
    QString area_name;
    // The picker's state, never from a reply (so no mapped property).
    bool IsSelected = false;
};

using AreaInfoList = QList<std::shared_ptr<AreaInfo>>;

namespace AreaTable {

// The rows of a region file ({"Data": [{"area_id", "parent_id", "area_name"}]}) in file order.
// Ids are read from numbers or numeric texts (anything else is 0, so a row without a parent is
// a province); a null or missing name is the empty text. A file that is not such JSON gives no
// rows.
AreaInfoList fromJson(const QByteArray &json);
// The rows of a region file, each call with records of its own (their marks belong to the
// caller); the file is read and parsed once while it stays unchanged.
AreaInfoList fromFile(const QString &path);
// The rows of `table` whose parent is `parentId`, in table order.
AreaInfoList children(const AreaInfoList &table, int parentId);

// The name of a region of the application's region table ("City.geojson"); the empty text for
// an id the table does not hold.
QString nameOf(int id);
// A region as an order carries it: a text of digits that is the id of a region of the table
// shows as that region's name (some servers store the ids the address was sent with); any other
// text is shown as it is.
QString regionText(const QString &value);
// Province, city and district of an order, each as regionText shows it, joined without
// separators.
QString regionLine(const QString &province, const QString &city, const QString &area);

} // namespace AreaTable
