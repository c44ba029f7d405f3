/*
 * Keeps a day's result records as a JSON list in one file whose name is held in the user defaults.
 * UpdateFileName sets that name, path turns it into a full path, and the append, read and delete
 * methods go through path. With no name, they write, return and delete nothing.
 */
#include "Activities/Lottery/TxtFileObject.h"

#include "Activities/Lottery/SpringPartyRules.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Clock.h"
#include "Kit/Paths.h"
#include "Kit/UserDefaults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

TxtFileObject *TxtFileObject::shareDatabase()
{
    static TxtFileObject instance;
    return &instance;
}

QString TxtFileObject::GetNowData()
{
    return SpringPartyRules::dayKey(Kit::Clock::now().toLocalTime().date());
}

// The date is part of the name, so the stored name moves on to a new day when this runs again, not
// at midnight by itself.
void TxtFileObject::UpdateFileName()
{
    const QString built = SpringPartyRules::springFileName(Singleton::shareInstance()->sellerId().toString(),
                                                           GetNowData(), ShareMethod::getIOSUUID());
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    const QString stored = defaults.stringForKey(QStringLiteral("SpringFileName"));
    if (stored.trimmed().isEmpty() || stored != built)
        defaults.setObject(built, QStringLiteral("SpringFileName"));
}

QString TxtFileObject::path() const
{
    const QString name = ShareMethod::springLogFileName();
    return name.isEmpty() ? QString() : Kit::Paths::documentPath(name);
}

QVariant TxtFileObject::GetArrFromFilePath(const QString &filePath) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ShareMethod::getArrayOrDic(QString::fromUtf8(file.readAll()));
}

// The whole list is read, extended by one record and written back. False means the record was not
// stored.
bool TxtFileObject::CreatFileWithContents(const QVariantMap &record)
{
    const QString filePath = path();
    if (record.isEmpty() || filePath.isEmpty())
        return false;
    QJsonArray list;
    QFile existing(filePath);
    if (existing.exists() && existing.size() > 0) {
        // A file that exists but can't be opened ends the call here, because going on would
        // replace its records with a list of one.
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        const QJsonDocument document = QJsonDocument::fromJson(existing.readAll());
        existing.close();
        if (document.isArray()) {
            list = document.array();
        } else {
            // Records nobody can read as a list still stay: the file moves aside whole.
            const QString aside = filePath + QStringLiteral(".unreadable-%1").arg(Kit::Clock::msecsSinceEpoch());
            if (!QFile::rename(filePath, aside))
                return false;
        }
    }
    list.append(QJsonObject::fromVariantMap(record));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the former file as it was. commit also returns false after a failed write.
    QSaveFile out(filePath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(list).toJson(QJsonDocument::Indented));
    return out.commit();
}

QByteArray TxtFileObject::GetFile() const
{
    QFile file(path());
    if (path().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toBase64();
}

bool TxtFileObject::DeleteFile()
{
    const QString filePath = path();
    // QFile::remove returns false for a missing file too.
    return !filePath.isEmpty() && QFile::remove(filePath);
}
