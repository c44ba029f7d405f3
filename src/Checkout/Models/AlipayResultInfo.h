#pragma once

#include <QString>

// The signed fields of an Alipay payment as the older pay call takes them.
class AlipayResultInfo
{
public:
    QString tradeNO;
    QString partner;
    QString seller;
    QString notifyURL;
    QString signType;
    QString sign;
};
