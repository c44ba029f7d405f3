#pragma once

#include "MineFixture.h"

#include "Common/PlaceholderBody.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Points/ScoreGoodsBuy.h"
#include "Points/ScoreMall.h"
#include "sandbox/Store.h"

// The points mall tests' helpers: the seller 1001 logged in, the mall opened as its openers do,
// the requests the sandbox saw and the goods lists it was asked for.
struct ScoreMallFixture : MineFixture
{
    ScoreMallFixture() { storeLogin(Sandbox::Seed::seller, 1); }

    ScoreMall *openMall()
    {
        auto *mall = new ScoreMall(Kit::Screen::bounds(), 1);
        mall->present(root());
        return mall;
    }
    // The mall has its first goods, its categories and its head area.
    static bool waitLoaded(ScoreMall *mall)
    {
        return TestSupport::waitFor([mall] { return mall && !mall->DataSource.isEmpty(); }) && quiet();
    }
    int sent(const QString &action) const
    {
        int n = 0;
        for (const QString &line : sandbox.server().recentLog())
            n += line.contains(QStringLiteral(" action=") + action + QLatin1Char(' '));
        return n;
    }
    // The goods lists asked for, oldest first: "parent_id/page/rows".
    QStringList goodsQueries() const
    {
        QStringList out;
        for (const QVariantMap &row : sandbox.server().store().all(
                 QStringLiteral("SELECT parent_id, page, rows FROM points_goods_queries ORDER BY id"))) {
            out << QStringLiteral("%1/%2/%3")
                       .arg(row.value(QStringLiteral("parent_id")).toString(), row.value(QStringLiteral("page")).toString(),
                            row.value(QStringLiteral("rows")).toString());
        }
        return out;
    }
    qint64 pointsGoodsCount() const
    {
        return sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM goods WHERE good_type = 1")).toLongLong();
    }
    qint64 score() const
    {
        return sandbox.server().store().value(QStringLiteral("SELECT score FROM sellers WHERE seller_id = 1001")).toLongLong();
    }
    // The class of the page laid last on the root view other than `except` (a placeholder page
    // by the name it shows); empty for none.
    QString topName(QWidget *except) const
    {
        QWidget *page = topPage(except);
        if (!page)
            return QString();
        auto *view = qobject_cast<Kit::View *>(page);
        auto *name = view ? qobject_cast<Kit::Label *>(view->viewWithTag(PlaceholderBody::NameTag)) : nullptr;
        return name ? name->text() : className(page);
    }
    // Every request sent has been answered and what it queued has run.
    static bool quiet()
    {
        return TestSupport::roundTrip() && AccountPageFixture::settle() && TestSupport::roundTrip()
            && AccountPageFixture::settle() && TestSupport::runQueued();
    }
};
