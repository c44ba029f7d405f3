/*
 * Parses the label image text of a goods into records. Parse errors, non-list JSON and a failed
 * list mapping all end in an empty list, so callers need no error path.
 */
#include "Search/Models/Img_StrModel.h"

#include "Kit/RecordMapper.h"

#include <QJsonDocument>

KIT_REGISTER_RECORD(Img_StrModel)

Img_StrModelList Img_StrModel::fromImgStr(const QString &imgStr)
{
    if (imgStr.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(imgStr.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    return Kit::mapRecordList<Img_StrModel>(document.array().toVariantList())
        .value_or(Img_StrModelList());
}
