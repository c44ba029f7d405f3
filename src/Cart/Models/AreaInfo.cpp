/*
 * Reads the region table from JSON and answers questions about it: the children of a region and
 * the name for an id. File access goes through parsedFile, which keeps the last parsed file in a
 * static cache with an index from id to name. fromFile hands out copies of the cached rows, while
 * nameOf, and through it regionText and regionLine, reads the index directly.
 */
#include "Cart/Models/AreaInfo.h"

#include "Kit/Bundle.h"
#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AreaInfo)

#include <QDateTime>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace AreaTable {

namespace {

// The range is checked first because converting a double outside int's range is undefined. A
// number loses its fraction (12.7 gives 12), but the text "12.7" gives 0.
int areaTableId(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        return d >= -2147483648.0 && d <= 2147483647.0 ? int(d) : 0;
    }
    bool ok = false;
    const int id = value.toString().trimmed().toInt(&ok);
    return ok ? id : 0;
}

} // namespace

// Broken JSON or a missing "Data" yields an empty array, hence no rows. An entry that is not an
// object still adds a row, with ids 0 and an empty name.
AreaInfoList fromJson(const QByteArray &json)
{
    AreaInfoList out;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonArray rows = document.object().value(QStringLiteral("Data")).toArray();
    out.reserve(rows.size());
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        auto info = std::make_shared<AreaInfo>();
        info->area_id = areaTableId(row.value(QStringLiteral("area_id")));
        info->parent_id = areaTableId(row.value(QStringLiteral("parent_id")));
        const QJsonValue name = row.value(QStringLiteral("area_name"));
        info->area_name = name.isString() ? name.toString() : (name.isDouble() ? QString::number(name.toDouble()) : QString());
        out.append(std::move(info));
    }
    return out;
}

namespace {

// Path, modification time and size together identify the file version that the rows and names came
// from.
struct Parsed
{
    QString path;
    QDateTime modified;
    qint64 size = -1;
    AreaInfoList rows;
    QHash<int, QString> names;
};

// The parsed rows of a region file, read again only when the file changed; nothing for a file
// that cannot be read.
const Parsed *parsedFile(const QString &path)
{
    // There is one slot, so reading another file replaces the content. The returned pointer refers
    // to this slot and should not be kept across a later call.
    static Parsed cache;
    const QFileInfo info(path);
    if (!info.exists())
        return nullptr;
    if (cache.path != path || cache.modified != info.lastModified() || cache.size != info.size()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        cache = Parsed { path, info.lastModified(), info.size(), fromJson(file.readAll()), {} };
        // If an id occurs twice, the later row's name wins.
        for (const auto &row : cache.rows)
            cache.names.insert(row->area_id, row->area_name);
    }
    return &cache;
}

} // namespace

AreaInfoList fromFile(const QString &path)
{
    const Parsed *parsed = parsedFile(path);
    if (!parsed)
        return {};
    AreaInfoList out;
    out.reserve(parsed->rows.size());
    // Copying the list alone would share the records, and an IsSelected mark set by one caller
    // would show up in the cache and in every later list.
    for (const auto &row : parsed->rows)
        out.append(std::make_shared<AreaInfo>(*row));
    return out;
}

// The result shares its records with `table`, so a mark set on a child is seen in the table as
// well.
AreaInfoList children(const AreaInfoList &table, int parentId)
{
    AreaInfoList out;
    for (const auto &row : table) {
        if (row->parent_id == parentId)
            out.append(row);
    }
    return out;
}

QString nameOf(int id)
{
    const Parsed *parsed = parsedFile(Kit::Bundle::resourcePath(QStringLiteral("City.geojson")));
    // Id 0 is refused even if the table has such a row, because unreadable ids are also turned
    // into 0.
    return parsed && id != 0 ? parsed->names.value(id) : QString();
}

// "12a", "-5" and a number too large for int come back unchanged, as does an id without a name.
// The original text is returned then, with its blanks.
QString regionText(const QString &value)
{
    const QString trimmed = value.trimmed();
    bool digits = !trimmed.isEmpty();
    for (const QChar c : trimmed)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        return value;
    bool ok = false;
    const int id = trimmed.toInt(&ok);
    const QString name = ok ? nameOf(id) : QString();
    return name.isEmpty() ? value : name;
}

QString regionLine(const QString &province, const QString &city, const QString &area)
{
    return regionText(province) + regionText(city) + regionText(area);
}

} // namespace AreaTable
