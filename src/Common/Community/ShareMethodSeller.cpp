// The helpers of ShareMethod that read the logged-in seller or call the mall's services: the
// level badges, the unread count and the upload of the annual-meeting activity log.
#include "Common/Community/ShareMethod.h"

#include "Activities/Lottery/TxtFileObject.h"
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
    TxtFileObject *store = TxtFileObject::shareDatabase();
    const QString path = store->path();
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    const QByteArray data = store->GetFile();
    if (data.isEmpty())
        return false;
    auto *net = new X_Net(Singleton::shareInstance());
    net->showLoading = false;
    net->completion = [path, data](const QVariant &reply, bool, bool) {
        // Only the log the server took is deleted: a file that grew meanwhile (a result came
        // while the upload ran) stays whole and goes up again next time.
        TxtFileObject *file = TxtFileObject::shareDatabase();
        if (reply.toMap().value(QStringLiteral("Code")).toString() == QLatin1String("0000")
            && file->path() == path && file->GetFile() == data)
            file->DeleteFile();
    };
    net->RequestData(174, { { QStringLiteral("AnnualMeetingAction"),
                              QStringLiteral("upload_annualmeeting_log") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("logdata"), QString::fromLatin1(data) },
                            { QStringLiteral("logname"), springLogFileName() } });
    return true;
}
