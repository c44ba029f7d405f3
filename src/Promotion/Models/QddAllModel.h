#pragma once

#include "Promotion/Models/QddShowModel.h"
#include "Promotion/Models/ShareQddModel.h"

// One share record with its row in the choice sheet.
class QddAllModel
{
    Q_GADGET
    Q_PROPERTY(std::shared_ptr<ShareQddModel> shareqddInfo MEMBER shareqddInfo)
    Q_PROPERTY(std::shared_ptr<QddShowModel> qddShowInfo MEMBER qddShowInfo)

public:
    std::shared_ptr<ShareQddModel> shareqddInfo;
    std::shared_ptr<QddShowModel> qddShowInfo;
};
