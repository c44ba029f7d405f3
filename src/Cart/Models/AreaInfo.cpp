#include "Cart/Models/AreaInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(AreaInfo)

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace AreaTable {

namespace {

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

AreaInfoList fromFile(const QString &path)
{
    struct Parsed
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        AreaInfoList rows;
    };
    static Parsed cache;
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (cache.path != path || cache.modified != info.lastModified() || cache.size != info.size()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        cache = Parsed { path, info.lastModified(), info.size(), fromJson(file.readAll()) };
    }
    AreaInfoList out;
    out.reserve(cache.rows.size());
    for (const auto &row : cache.rows)
        out.append(std::make_shared<AreaInfo>(*row));
    return out;
}

AreaInfoList children(const AreaInfoList &table, int parentId)
{
    AreaInfoList out;
    for (const auto &row : table) {
        if (row->parent_id == parentId)
            out.append(row);
    }
    return out;
}

} // namespace AreaTable
