#pragma once

#include <QString>

// The fields of a WeChat Pay request, as texts from the server's pay fields.
class PrepayInfo
{
public:
    QString appid;
    QString appkey;
    QString noncestr;
    QString package;
    QString partnerid;
    QString prepayid;
    QString timestamp;
    QString sign;
    QString retcode;
    QString retmsg;
    QString orderName;
    QString orderPrice;
    QString traceId;
};
