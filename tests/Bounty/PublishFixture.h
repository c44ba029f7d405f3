/*
 * Builds the state that tests of the publishing pages start from and drives their controls. The
 * constructor stores the merchant's login, then a seeded task is read from the sandbox store,
 * reshaped into the map that the list's model parses, copied into a draft and put in the shared
 * singleton. The remaining helpers find a page, wait for its replies, answer alerts, tap controls
 * and read rows back from the store. Waiting helpers return false on a timeout, so a test has to
 * check their result.
 */
#pragma once

#include "FaultMatrix.h"
#include "MineFixture.h"
#include "Waiting.h"

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

// The publishing pages' tests: merchant 1002's stored login against its seeded tasks, drafts
// copied from them as the publisher's list copies them, and picture files to pick.
struct PublishFixture : MineFixture
{
    PublishFixture() { storeLogin(Sandbox::Seed::merchant, 1); }

    // A seeded task as the publisher's list receives it.
    QVariantMap listedTask(qint64 taskId)
    {
        Sandbox::Store &store = sandbox.server().store();
        const QVariantMap row = store.one(QStringLiteral("SELECT * FROM reward_tasks WHERE id = ?"), { taskId });
        const QString base = sandbox.server().baseUrl();
        // Takes the text by value because replace() edits in place; the stored row stays as it was
        // read.
        const auto withBase = [&base](QString text) { return text.replace(QStringLiteral("{base}"), base); };
        QVariantList images;
        for (const QVariantMap &image : store.all(
                 QStringLiteral("SELECT img_url FROM reward_task_images WHERE task_id = ? ORDER BY position"), { taskId }))
            images.append(QVariantMap{ { QStringLiteral("img_url"), withBase(image.value(QStringLiteral("img_url")).toString()) } });
        QVariantMap task;
        for (const char *key : { "title", "t_type", "content", "reward_type", "reward_name", "min_num_img", "img_count",
                                 "review_content", "is_auto", "client_type", "mobile", "pay_status", "task_number" })
            task.insert(QString::fromLatin1(key), row.value(QString::fromLatin1(key)));
        task.insert(QStringLiteral("id"), taskId);
        task.insert(QStringLiteral("icon"), withBase(row.value(QStringLiteral("icon")).toString()));
        // The store holds hundredths and the listed task holds whole units, so 150 becomes 1.5.
        // Dividing by 100.0 rather than 100 keeps the fraction.
        task.insert(QStringLiteral("amount"), row.value(QStringLiteral("amount")).toLongLong() / 100.0);
        // Ten characters keep the date and drop the time: "2026-12-17 11:00:00" becomes
        // "2026-12-17".
        task.insert(QStringLiteral("end_time"), row.value(QStringLiteral("end_time")).toString().left(10));
        task.insert(QStringLiteral("task_state"), row.value(QStringLiteral("publish_state")));
        task.insert(QStringLiteral("img_str"), images);
        return task;
    }

    // Puts the copy of a seeded task where the publishing pages find it.
    std::shared_ptr<MoneyRewardAddModel> storeDraftOf(qint64 taskId, int isFromList = 0)
    {
        auto draft = PublishDraft::copyFrom(*TaskAnnouncementModel::fromJson(listedTask(taskId)));
        draft->IsFromList = isFromList;
        // The singleton and the caller share one draft, so a change a test makes to the returned
        // object is what a page reading the singleton sees.
        Singleton::shareInstance()->MoneyRewardAddModel = draft;
        return draft;
    }

    // A picture file of its own colour, for the pickers.
    QString pictureFile(const QString &name, const QColor &colour, QSize size = QSize(300, 200))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures.filePath(name);
        image.save(path);
        return path;
    }

    // The last direct child of the root of the asked type, which is the one stacked highest; null
    // when there is none.
    template<class Page> Page *topOf() const
    {
        const auto pages = root()->findChildren<Page *>(QString(), Qt::FindDirectChildrenOnly);
        return pages.isEmpty() ? nullptr : pages.last();
    }

    template<class Page> static bool answered(Page *page)
    {
        // Equal counters alone could hold while another load is running, so the loading count must
        // be zero as well. Queued work then runs, and it is skipped when the wait has failed.
        return TestSupport::waitFor([page] {
            return page->replies == page->requests && Singleton::shareInstance()->loadingCount() == 0;
        }) && TestSupport::runQueued();
    }

    // Taps a button of the alert with that tag.
    static bool answerAlert(int tag, int buttonIndex)
    {
        Kit::AlertView *alert = nullptr;
        if (!TestSupport::waitFor([&] { return (alert = TestSupport::alertWithTag(tag)) != nullptr; }))
            return false;
        TestSupport::click(alert->buttonAtIndex(buttonIndex));
        return TestSupport::waitFor([tag] { return !TestSupport::alertWithTag(tag); });
    }

    // Scrolls the control into sight inside the page's scroll view, then taps it, as a finger would.
    static void tap(Kit::ScrollView *scroll, QWidget *control)
    {
        // mapTo gives the position as currently scrolled, and adding the offset turns it into
        // content coordinates: shown at y 700 with an offset of 200, the control lies at 900.
        const QPointF shown = control->mapTo(scroll, QPoint(0, 0));
        scroll->scrollRectToVisible(QRectF(shown + scroll->contentOffset(), QSizeF(control->size())), false);
        TestSupport::click(control);
    }

    int refundRows(qint64 taskId)
    {
        return sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM reward_task_refunds WHERE task_id = ?"),
                                              { taskId }).toInt();
    }
    int stateOf(qint64 taskId)
    {
        return sandbox.server().store().value(QStringLiteral("SELECT publish_state FROM reward_tasks WHERE id = ?"),
                                              { taskId }).toInt();
    }

    // Must stay declared above `pictures`, whose initialiser reads its path. The folder and its
    // files go when the fixture is destroyed.
    QTemporaryDir picturesDir;
    QDir pictures{ picturesDir.path() };
};
