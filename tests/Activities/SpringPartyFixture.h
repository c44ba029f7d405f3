#pragma once

#include "MineFixture.h"
#include "Clocks.h"

#include "Activities/Lottery/TxtFileObject.h"
#include "Kit/Clock.h"
#include "Kit/Random.h"
#include "Kit/SoundPlayer.h"
#include "Network/X_Net.h"
#include "Waiting.h"
#include "sandbox/Store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

// The annual-meeting pages' tests: the seed seller logged in, the device and the sandbox on one
// clock (Beijing noon of 2026-12-18), sounds through the test backend, a seeded generator and
// a documents folder of the test's own (the window's fresh stores).
struct SpringPartyFixture : MineFixture
{
    SpringPartyFixture()
    {
        Kit::SoundPlayer::useTestBackend(true, 200);
        Kit::SoundPlayer::clearPlayedSounds();
        Kit::Random::seed(20261218);
        setClocks(QDateTime(QDate(2026, 12, 18), QTime(4, 0), QTimeZone::utc()));
        storeLogin(Sandbox::Seed::seller, 0);
        // The activity's files keep coming while a test breaks the services' address.
        Kit::Settings::instance().setValue(QStringLiteral("activityHost"), sandbox.server().baseUrl());
        Singleton::shareInstance()->sellerInfo->seller_name = QStringLiteral("测试卖家");
    }
    ~SpringPartyFixture()
    {
        Kit::SoundPlayer::useTestBackend(false);
        Kit::Random::reseedFromSystem();
    }

    void setClocks(const QDateTime &utc)
    {
        TestSupport::setClocks(utc);
    }

    Sandbox::Store &store() { return sandbox.server().store(); }

    // Moves a window of the timetable (Beijing texts) for a meeting.
    void setWindow(qint64 meetingId, const QString &kind, const QString &begin, const QString &end)
    {
        store().exec(QStringLiteral("DELETE FROM meeting_windows WHERE id = ? AND kind = ?"), { meetingId, kind });
        store().exec(QStringLiteral("INSERT INTO meeting_windows (id, kind, name, begin_at, end_at) VALUES (?, ?, ?, ?, ?)"),
                     { meetingId, kind, QStringLiteral("第%1场").arg(meetingId), begin, end });
    }

    // The day file's records (empty without a file).
    static QJsonArray dayFile()
    {
        QFile file(TxtFileObject::shareDatabase()->path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).array();
    }

    qint64 grabs(int robType)
    {
        return store().value(QStringLiteral("SELECT COUNT(*) FROM meeting_grabs WHERE seller_id = 1001 AND rob_type = ?"),
                             { robType }).toLongLong();
    }

    // Every request of `page` has handed its reply over, and a queued turn has run after.
    static bool settled(QObject *page)
    {
        return TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); }) && TestSupport::runQueued()
            && TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); }) && TestSupport::runQueued();
    }
};
