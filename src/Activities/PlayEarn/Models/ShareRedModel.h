#pragma once

#include "Activities/PlayEarn/Models/RedModel.h"

#include <QString>
#include <QVariant>
#include <memory>

// The seller's red-packet hand-out: closed (is_Loading non-zero, only the picture at endurl) or
// running with its packet count, how many were received, the phrase once set and the receivers.
class ShareRedModel
{
public:
    QVariant is_Loading;
    QVariant Count;
    QVariant HasReveiceCount;
    QString Contents;
    RedModelList Data;
    QString endurl;

    static std::shared_ptr<ShareRedModel> fromMap(const QVariantMap &map);
};
