#pragma once

#include <QVariantMap>

// What a pay page implements to hear the Alipay result (the dictionary whose "resultStatus" is
// the result code).
class CWAlipayDelegate
{
public:
    virtual ~CWAlipayDelegate() = default;
    virtual void alipayCompleteCallback(const QVariantMap &resultDic) = 0;
};
