/*
 * Shows the level challenge as a header with a start button above a list of stages, and keeps both
 * in step with the server. GetDataFromNet fetches a summary and showSummary spreads it over the
 * header, the stored task fields and the table rows. Starting a challenge and going on to the next
 * stage don't change the page themselves: they send a request and then fetch the summary again.
 * The table reads its rows from DataSource, and a tapped stage opens a page that is given the
 * stored task fields.
 */
#include "Activities/PlayEarn/BigPassList.h"

#include "Activities/PlayEarn/BIgPassListCell.h"
#include "Activities/PlayEarn/BigPassListRules.h"
#include "Activities/PlayEarn/BigPassView.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

#include <QPointer>

namespace {

const QString bigPassCellId = QStringLiteral("cell");
const QColor listRed(255, 61, 0);

// The text with the first occurrence of each key in its own font and colour.
Kit::AttributedText bigPassColoured(const QString &text, const QFont &font, const QColor &color,
                             const QList<std::tuple<QString, QFont, QColor>> &keys)
{
    struct Span { qsizetype at; qsizetype length; QFont font; QColor color; };
    QList<Span> spans;
    // Keys are searched from left to right, each one from the end of the key found before it. The
    // spans therefore come out sorted and never overlap, which the assembly below relies on. A key
    // that occurs only before the previous one stays in the plain style.
    qsizetype searchFrom = 0;
    for (const auto &[key, keyFont, keyColor] : keys) {
        // indexOf finds an empty text at once, so an empty key is treated as not found.
        const qsizetype at = key.isEmpty() ? -1 : text.indexOf(key, searchFrom);
        if (at < 0)
            continue;
        spans.append({ at, key.size(), keyFont, keyColor });
        searchFrom = at + key.size();
    }
    Kit::AttributedText out;
    // done marks how much of the text has been copied. With "ab12cd" and the key "12", the pieces
    // are "ab" plain, "12" in the key's style and "cd" plain.
    qsizetype done = 0;
    for (const Span &span : spans) {
        if (span.at > done)
            out.append(text.mid(done, span.at - done), font, color);
        out.append(text.mid(span.at, span.length), span.font, span.color);
        done = span.at + span.length;
    }
    if (done < text.size())
        out.append(text.mid(done), font, color);
    return out;
}

} // namespace

BigPassList::BigPassList(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("全民冲关"));
    setIsBackBtn(true);
    RuleBtn = new Kit::Button(QRectF(Kit::Screen::width() - 50, 5, 40, 30), topImageView);
    RuleBtn->setTitle(QStringLiteral("规则"));
    RuleBtn->setTitleColor(Qt::black);
    RuleBtn->addTarget(this, [this] { RuleShow(); });
    // The table must exist before the first fetch, since the reply handlers use ListTableView
    // without a null test.
    initTableView();
    GetDataFromNet();
    // Any poster of this notification makes the page fetch again, so other pages can refresh it
    // without holding a pointer to it.
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("RefreshBigPassView"),
                                                         [this](const Kit::Notification &) { GetDataFromNet(); });
}

// The requests are children of the page and are deleted by the base class after this body has run.
// Their destroyed signal would then call the handler from GetDataFromNet on a page whose own part
// is already gone.
BigPassList::~BigPassList()
{
    // Requests still on their way go with the page: their end must not reach the table.
    for (X_Net *net : findChildren<X_Net *>())
        QObject::disconnect(net, nullptr, this, nullptr);
}

// Builds the header with its message and button, then the table below the title bar. The cell
// class is registered here under the id that cellForRowAtIndexPath asks for, so the two must stay
// the same.
void BigPassList::initTableView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *header = new Kit::View(QRectF(0, 0, W, 80));
    header->setBackgroundColor(Qt::white);
    header->setBorderWidth(1);
    header->setBorderColor(QColor(230, 230, 230));
    messagelab = new Kit::Label(QRectF(20, 0, W / 2 + 20, 80), header);
    messagelab->setFont(Kit::systemFont(16));
    messagelab->setTextAlignment(Qt::AlignCenter);
    messagelab->setNumberOfLines(0);
    messagelab->setBackgroundColor(Qt::transparent);
    messageBtn = new Kit::Button(QRectF(W - 100, 20, 80, 40), header);
    messageBtn->setTitleColor(Qt::white);
    messageBtn->titleLabel()->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 16));
    messageBtn->setBackgroundColor(listRed);
    messageBtn->setCornerRadius(5);
    messageBtn->addTarget(this, [this] { BigPassSet(); });

    ListTableView = new Kit::TableView(QRectF(0, topImageView->frame().bottom(), W, H - 65));
    addSubview(ListTableView);
    ListTableView->registerClass<BIgPassListCell>(bigPassCellId);
    ListTableView->setRowHeight(BIgPassListCell::rowHeight);
    ListTableView->setTableHeaderView(header);
    ListTableView->setDataSource(this);
    ListTableView->setDelegate(this);
    // Pulling the table down runs the same fetch as the constructor and the notification.
    // showSummary and the reply handlers end the pull.
    ListTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { GetDataFromNet(); }));
}

void BigPassList::GetDataFromNet()
{
    // Every fetch takes the next number, and a reply counts only while its number is the latest.
    // If fetch 1 is answered after fetch 2 has started, it finds 1 against 2 and is dropped, so an
    // old summary can't replace a newer one.
    const int generation = ++m_generation;
    auto *net = new X_Net(this);
    net->completion = [this, generation](const QVariant &data, bool, bool) {
        if (generation != m_generation)
            return;
        // value gives a null pointer when the reply holds another type, so a refusal in a
        // different shape is caught by the test below.
        const auto summary = data.value<std::shared_ptr<BigPassModel>>();
        // A reply without a readable summary (a refusal, a broken exchange) leaves the page as it was.
        if (!summary || !BigPassListRules::wholeNumber(summary->isStart)) {
            if (auto *pull = ListTableView->refreshHeader())
                pull->endRefreshing();
            return;
        }
        showSummary(*summary);
    };
    // A reply that brings no summary (an empty one) still ends the pull.
    connect(net, &QObject::destroyed, this, [this] {
        if (auto *pull = ListTableView->refreshHeader())
            pull->endRefreshing();
    });
    net->RequestData(128, { { QStringLiteral("ActivityAction"), QStringLiteral("seller_get_largeentries") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Applies a summary in three steps: header, stored task fields, rows. The first two happen even
// when the rows are not reloaded.
void BigPassList::showSummary(const BigPassModel &summary)
{
    const BigPassListRules::Header header = BigPassListRules::header(summary);
    // With neither a level name nor an amount there is nothing to highlight, and the message goes
    // in as it is.
    if (header.levelName.isEmpty() && header.amountText.isEmpty()) {
        messagelab->setAttributedText(Kit::AttributedText(header.message));
    } else {
        const QFont amountFont = header.running ? Kit::boldSystemFont(20) : Kit::systemFont(20);
        // The level name is listed before the amount because bigPassColoured looks for its keys in
        // the order of the text.
        messagelab->setAttributedText(bigPassColoured(header.message, Kit::systemFont(16), Qt::black,
                                               { { header.levelName, Kit::boldSystemFont(16), listRed },
                                                 { header.amountText, amountFont, listRed } }));
    }
    messageBtn->setTitle(header.button);
    messageBtn->setEnabled(header.enabled);
    messageBtn->setBackgroundColor(header.enabled ? listRed : QColor(204, 204, 204));

    const auto &task = summary.mastTask;
    // Without a current task the three texts are emptied, so that a stage opened later is not
    // given the values of an earlier task.
    TimeStr = task ? task->endtime : QString();
    amount = task ? task->amount.toString() : QString();
    GiveUpAmount = task ? task->giveup_amount.toString() : QString();
    Is_canTake = summary.Is_canTake;
    willGet_Amount = summary.willGet_Amount.toString();

    const BigPassListRules::Rows rows = BigPassListRules::rows(summary);
    // The pull ends before the early return below, or its indicator would keep running when the
    // rows stay as they are.
    if (auto *pull = ListTableView->refreshHeader())
        pull->endRefreshing();
    // Above eleven stages the table keeps what it shows.
    if (!rows.reload)
        return;
    // The rows are replaced before reloadData because the table then asks this object for their
    // number and contents.
    DataSource = rows.rows;
    ListTableView->reloadData();
}

// Starts a challenge for the seller. Code "0000" leads to a fresh summary; for any other reply,
// one without a code included, the server's message is shown if there is one.
void BigPassList::BigPassSet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariantMap reply = data.toMap();
        if (reply.value(QStringLiteral("Code")).toString() == u"0000") {
            GetDataFromNet();
            return;
        }
        const QString message = reply.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
    };
    net->RequestData(127, { { QStringLiteral("ActivityAction"), QStringLiteral("seller_launch_largeentries") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Fetches the rules and shows them in a dialog, with the disclaimer in red where it occurs in the
// text. Nothing opens until a usable text has arrived.
void BigPassList::RuleShow()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariant rules = data.toMap().value(QStringLiteral("Data"));
        // Only a text is a rules text; null, an object or nothing at all shows nothing.
        if (rules.typeId() != QMetaType::QString || rules.toString().trimmed().isEmpty())
            return;
        const Kit::Bundle::Edition edition = Kit::Bundle::edition();
        const QString text = BigPassListRules::rulesText(edition, rules.toString());
        const QString notice = BigPassListRules::disclaimer(edition);
        const QFont font = Kit::systemFont(12);
        // The height of 10 is provisional: the label has to hold its text and font before it can
        // be measured, and both frames are set again below.
        auto *container = new Kit::View(QRectF(0, 0, 260, 10));
        container->setBackgroundColor(Qt::transparent);
        auto *label = new Kit::Label(QRectF(10, 0, 240, 10), container);
        label->setNumberOfLines(0);
        label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setBackgroundColor(Qt::transparent);
        label->setFont(font);
        label->setAttributedText(bigPassColoured(text, font, Qt::black, { { notice, font, Qt::red } }));
        // As high as the text needs within 240 by 400 points, and 10 more.
        const double height = qMin(400.0, label->sizeThatFits(QSizeF(240, 400)).height()) + 10;
        // A text that needs 120 points gives a height of 130, and one that needs 500 is held at
        // 400 and gives 410. Label and container get the same height, with 10 points free on
        // either side of the label.
        label->setFrame(QRectF(10, 0, 240, height));
        container->setFrame(QRectF(0, 0, 260, height));
        auto *dialog = new Kit::CustomAlertView;
        dialog->setContainerView(container);
        dialog->setButtonTitles({ QStringLiteral("确定") });
        dialog->setUseMotionEffects(true);
        dialog->setDelegate(this);
        dialog->show();
    };
    net->RequestData(132, { { QStringLiteral("ActivityAction"), QStringLiteral("seller_getrule_largeentries") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("type_id"), 0 } });
}

// The rules dialog has a single button, so the index needs no look.
void BigPassList::dialogButtonTouchUpInside(Kit::CustomAlertView *alertView, int)
{
    alertView->close();
}

// Asks the server to move on from the cleared stage. The reply itself is not read: the summary is
// fetched again whatever it says, so the list shows the state the server holds.
void BigPassList::goOn()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &, bool, bool) { GetDataFromNet(); };
    net->RequestData(130, { { QStringLiteral("ActivityAction"), QStringLiteral("seller_dostate_largeentries") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("state"), 2 } });
}

int BigPassList::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *BigPassList::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    // The cast relies on BIgPassListCell being the class registered under this id.
    auto *cell = static_cast<BIgPassListCell *>(table->dequeueReusableCellWithIdentifier(bigPassCellId, indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    // QList::value returns a null pointer for a row outside the list, which fillCellwithModel
    // accepts.
    cell->fillCellwithModel(DataSource.value(indexPath.row));
    QPointer<BigPassList> self(this);
    // The callback is set anew on each use of a cell. It holds the page weakly, so a tap after the
    // page is gone does nothing, and it ignores the stage id because goOn sends just the seller's.
    cell->CallBack = [self](qint64) {
        if (self)
            self->goOn();
    };
    return cell;
}

double BigPassList::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return BIgPassListCell::rowHeight;
}

void BigPassList::didSelectRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    const auto stage = DataSource.value(indexPath.row);
    // A row also takes touches when nothing but its status button is active, so being selected
    // does not prove that the stage may open. The rule is therefore asked again here.
    if (!stage || !BigPassListRules::rowOpens(*stage))
        return;
    // The new page gets the tapped stage together with the task fields that the last showSummary
    // stored.
    auto *page = new BigPassView(Kit::Screen::bounds(), stage, TimeStr, amount, GiveUpAmount, Is_canTake, willGet_Amount);
    page->present();
}
