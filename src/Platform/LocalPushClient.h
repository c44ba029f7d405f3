#pragma once

#include "Platform/PushClient.h"

namespace Platform {

// The push client of this machine: the service is the local channel; aliases follow the
// service's rules; the registration id follows the device token.
class LocalPushClient : public PushClient
{
    Q_OBJECT

public:
    explicit LocalPushClient(QObject *parent = nullptr)
        : PushClient(parent)
    {
    }
};

} // namespace Platform
