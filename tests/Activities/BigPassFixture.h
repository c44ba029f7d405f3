#pragma once

#include "../Home/HomeFixture.h"
#include "Clocks.h"

#include "Activities/PlayEarn/BIgPassListCell.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Activities/PlayEarn/BigPassView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// The level-challenge pages' tests: the seeded challengers (1125 without a challenge, 1126 in
// one with stage 2 open, 1127 whose challenge is over), the list opened as its openers open it,
// and the sandbox's control that adds task progress.
struct BigPassFixture : HomeFixture
{
    static constexpr Sandbox::SeedAccount newcomer { QLatin1StringView("13800001125"), QLatin1StringView("playearn125"),
        QLatin1StringView("451EC3ACB4402E277D5E91ECA8FD64C9"), 1125, 0, QLatin1StringView("112525") };
    static constexpr Sandbox::SeedAccount challenger { QLatin1StringView("13800001126"), QLatin1StringView("playearn126"),
        QLatin1StringView("5939989EA65E755B421B4683B937851B"), 1126, 0, QLatin1StringView("112626") };
    static constexpr Sandbox::SeedAccount veteran { QLatin1StringView("13800001127"), QLatin1StringView("playearn127"),
        QLatin1StringView("25B97E533F98DA43E0C410AFA491D3ED"), 1127, 0, QLatin1StringView("112727") };

    BigPassFixture()
    {
        Kit::Toast::clearLastText();
        // Days left are counted from here (the seeded challenge of 1126 ends on 9 January 2027).
        TestSupport::setClocks(QDateTime(QDate(2026, 12, 18), QTime(2, 0), Qt::UTC));
    }

    Sandbox::Store &store() { return sandbox.server().store(); }

    BigPassList *openList()
    {
        auto *page = new BigPassList(Kit::Screen::bounds(), 1);
        page->present(root());
        return page;
    }
    // The list shows a summary and asks nothing more.
    static bool loaded(BigPassList *page)
    {
        return TestSupport::waitFor([page] {
            return page->findChildren<X_Net *>().isEmpty() && !page->DataSource.isEmpty();
        }) && AccountPageFixture::settle();
    }
    static bool idle(QObject *page)
    {
        return TestSupport::waitFor([page] { return page->findChildren<X_Net *>().isEmpty(); })
            && AccountPageFixture::settle();
    }
    static BIgPassListCell *rowOf(BigPassList *page, int row)
    {
        page->ListTableView->scrollToRowAtIndexPath({ 0, row }, Kit::TableViewScrollPosition::Top, false);
        QCoreApplication::processEvents();
        return static_cast<BIgPassListCell *>(page->ListTableView->cellForRowAtIndexPath({ 0, row }));
    }
    // Opens a row's stage page as a tap on the row does.
    BigPassView *openRow(BigPassList *page, int row)
    {
        page->didSelectRowAtIndexPath(page->ListTableView, { 0, row });
        const auto views = pages<BigPassView>();
        return views.isEmpty() ? nullptr : views.last();
    }
    // The tasks' progress, as the sandbox's back office adds it.
    bool advance(qint64 sellerId, int count)
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(sandbox.servicesUrl() + QStringLiteral("sandbox/challenge/advance")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = manager.post(request, QJsonDocument(QJsonObject { { QStringLiteral("seller_id"), sellerId },
                                                                                 { QStringLiteral("count"), count } })
                                                         .toJson());
        TestSupport::waitFor([reply] { return reply->isFinished(); });
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }
    // The payout comes as a red packet to open.
    qint64 unopenedRedFen(qint64 sellerId)
    {
        return store().value(QStringLiteral("SELECT IFNULL(SUM(fen), 0) FROM red_packets WHERE seller_id = ? AND opened_at IS NULL"),
                             { sellerId }).toLongLong();
    }
    qint64 redFen(qint64 sellerId)
    {
        return store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = ?"), { sellerId }).toLongLong();
    }
    int runsOf(qint64 sellerId)
    {
        return store().value(QStringLiteral("SELECT COUNT(*) FROM challenge_runs r JOIN challenges c ON c.Id = r.mast_id"
                                            " WHERE c.seller_id = ? AND c.Id = (SELECT MAX(Id) FROM challenges WHERE seller_id = ?)"),
                             { sellerId, sellerId }).toInt();
    }
};
