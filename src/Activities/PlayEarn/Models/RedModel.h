#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// One receiver of a red-packet hand-out: the amount received (yuan, as the server wrote it),
// the new-user flag, avatar, phone text and time.
class RedModel
{
public:
    QVariant amount;
    QVariant is_new;
    QString logo;
    QString mobile;
    QString time;

    static std::shared_ptr<RedModel> fromMap(const QVariantMap &map);
};

using RedModelList = QList<std::shared_ptr<RedModel>>;
