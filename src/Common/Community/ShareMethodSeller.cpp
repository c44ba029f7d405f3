// The helpers of ShareMethod that read the logged-in seller or call the mall's services: the
// level badges, the unread count and the upload of the annual-meeting activity log.
#include "Common/Community/ShareMethod.h"

#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Paths.h"
#include "Kit/UserDefaults.h"
#include "Messages/MessageBaseInfo.h"
#include "Network/X_Net.h"

#include <QFile>

namespace {


} // namespace

QStringList ShareMethod::getLevel()
{
    QStringList badges;
    const auto &info = Singleton::shareInstance()->sellerInfo;
    if (!info)
        return badges;
    for (const QChar c : info->leveldis)
        badges << QString(c);
    return badges;
}

int ShareMethod::getBadge()
{
    const QVariant seller = Singleton::shareInstance()->sellerId();
    return seller.isValid() ? MessageBaseInfo::getAllUnreadMessageCount(seller.toString()) : 0;
}

QString ShareMethod::springLogFileName()
{
    const QString base
        = Kit::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("SpringFileName"));
    // The name comes from the store: it must name a file in the documents folder, nothing else.
    if (base.isEmpty() || base.contains(QLatin1Char('/')) || base.contains(QLatin1Char('\\'))
        || base.startsWith(QLatin1Char('.')) || base.contains(QChar(0)))
        return QString();
    return base + QStringLiteral(".txt");
}

bool ShareMethod::UpdateSpringInfo()
{
    const QString name = springLogFileName();
    if (name.isEmpty())
        return false;
    const QString path = Kit::Paths::documentPath(name);
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    auto *net = new X_Net(Singleton::shareInstance());
    net->showLoading = false;
    net->completion = [path](const QVariant &reply, bool, bool) {
        // Only a log the server took is deleted; otherwise it waits for the next call.
        if (reply.toMap().value(QStringLiteral("Code")).toString() == QLatin1String("0000"))
            QFile::remove(path);
    };
    net->RequestData(174, { { QStringLiteral("AnnualMeetingAction"),
                              QStringLiteral("upload_annualmeeting_log") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("logdata"), QString::fromLatin1(bytes.toBase64()) },
                            { QStringLiteral("logname"), name } });
    return true;
}
