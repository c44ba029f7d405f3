/*
 * Turns an amount into a list of installment plans and tells the embedding page which one is
 * chosen. A load keeps the amount and a load number, and the reply replaces the rows, chooses the
 * wanted stage number and reports the height needed. Loads and taps both end in chooseRow, which
 * tests the row against the kept amount before it moves the mark and passes the plan on. Results
 * leave only through StageBlock and WidthBack, so both must be set before the first load.
 */
#include "GoodsDetail/GoodsDetailStagesView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsStageRules.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

namespace {
const QColor kStagesBand(240, 240, 240);
const QColor kStagesMessageBand(247, 247, 247);
const QColor kStagesGrey(153, 153, 153);
} // namespace

GoodsDetailStagesView::GoodsDetailStagesView(bool isCanScroll, bool needMessage)
    : CanScroll(isCanScroll)
    , NeedMessage(needMessage)
{
    setBackgroundColor(kStagesBand);
    MainTableView = new Kit::TableView(bounds());
    MainTableView->setRowHeight(kRowHeight);
    MainTableView->setBounces(false);
    MainTableView->setScrollEnabled(CanScroll);
    MainTableView->setBackgroundColor(kStagesBand);
    MainTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    MainTableView->registerClass<GoodsDetailStageCell>(QStringLiteral("Cell"));
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    addSubview(MainTableView);

    const double W = Kit::Screen::width();
    // The footer starts with no height, so nothing shows under the rows until a reply brings a
    // text and NeedMessage is set.
    auto *footer = new Kit::View(QRectF(0, 0, W, 0));
    footer->setBackgroundColor(kStagesMessageBand);
    MessageLab = new Kit::Label(QRectF(10, 10, W - 20, 0));
    MessageLab->setFont(Kit::systemFont(12));
    MessageLab->setTextColor(kStagesGrey);
    MessageLab->setNumberOfLines(0);
    MessageLab->setBackgroundColor(Qt::transparent);
    footer->addSubview(MessageLab);
    MessageView = footer;
    MainTableView->setTableFooterView(footer);
}

void GoodsDetailStagesView::layoutSubviews()
{
    if (MainTableView)
        MainTableView->setFrame(bounds());
}

double GoodsDetailStagesView::neededHeight(int rows, bool needMessage, double textHeight)
{
    // Room is kept for one row more than the list has. With 4 rows and a text 30 high that is 58 *
    // 5 + 30 + 20 = 340, the 20 being the label's margins of 10 above and below.
    return kRowHeight * (rows + 1) + (needMessage ? textHeight + 20 : 0);
}

GoodsStageModelList GoodsDetailStagesView::rowsFromData(const QVariantMap &data)
{
    const GoodsStageModelList plans = GoodsStageModel::plansFromReply(data.value(QStringLiteral("fsmst")));
    if (plans.isEmpty())
        return { GoodsStageModel::noInstallment(true) };
    // Unmarked here, because takeReply calls SelectStage next and that sets the mark.
    GoodsStageModelList rows { GoodsStageModel::noInstallment(false) };
    rows.append(plans);
    return rows;
}

void GoodsDetailStagesView::GetDataWithMoney(const QVariant &amount, const QVariant &stageNum)
{
    m_amount = Money::fromVariant(amount);
    AllMoney = m_amount ? m_amount->toDouble() : 0;
    // Each load takes the next number and its closure keeps it. If load 1 answers after load 2 has
    // started, 1 no longer equals m_load and the reply is dropped.
    const quint64 load = ++m_load;
    bool ok = false;
    // Read as a double first, so that a text such as "6.0" still gives 6; toInt would refuse it. A
    // value that is no number leaves ok false, and stage number 0 is chosen instead.
    const int wanted = int(stageNum.toDouble(&ok));
    auto *net = new X_Net(this);
    QPointer<GoodsDetailStagesView> self(this);
    net->completion = [self, load, wanted, ok](const QVariant &reply, bool, bool) {
        // A reply to an earlier amount is no longer wanted.
        if (!self || load != self->m_load)
            return;
        self->takeReply(reply, ok ? wanted : 0);
    };
    net->RequestData(190, { { QStringLiteral("FundShareAction"), QStringLiteral("Get_FundShare_Info") },
                            { QStringLiteral("Amount"), amount },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void GoodsDetailStagesView::takeReply(const QVariant &reply, int stageNum)
{
    // A reply that is refused here or below leaves the rows, the mark and the reported height as
    // they were.
    if (reply.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(reply))
        return;
    const QVariantMap map = reply.toMap();
    if (map.value(QStringLiteral("Code")).toString() != u"0000") {
        Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
        return;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    if (data.typeId() != QMetaType::QVariantMap || ShareMethod::isEmpty(data))
        return;
    // The rows must be in place before SelectStage, which searches them. StageBlock therefore runs
    // before WidthBack.
    DataSource = rowsFromData(data.toMap());
    MainTableView->reloadData();
    SelectStage(stageNum);

    double h = 0;
    const QVariant txt = data.toMap().value(QStringLiteral("txt"));
    const QVariant textValue = txt.typeId() == QMetaType::QVariantMap
        ? txt.toMap().value(QStringLiteral("text_value"))
        : QVariant();
    // A missing or blank text leaves h at 0. The text is measured even when NeedMessage is off,
    // but neededHeight then ignores it.
    if (textValue.typeId() == QMetaType::QString && !textValue.toString().trimmed().isEmpty()) {
        const double W = Kit::Screen::width();
        const QString text = textValue.toString();
        MessageLab->setText(text);
        h = ShareMethod::sizeWithString(text, Kit::systemFont(12), W - 20, 10000).height();
        if (NeedMessage) {
            MessageView->setFrame(QRectF(0, 0, W, h + 20));
            MessageLab->setFrame(QRectF(10, 10, W - 20, h));
            MainTableView->setTableFooterView(MessageView);
        }
    }
    // Despite its name the callback carries a height: 4 rows without the text give 58 * 5 = 290.
    if (WidthBack)
        WidthBack(neededHeight(int(DataSource.size()), NeedMessage, h));
}

void GoodsDetailStagesView::SelectStage(int stageNum)
{
    // The loop does not stop at the first match. If two rows share the number, StageBlock is
    // called for each that may be chosen and the last of them stays marked. A number that no row
    // has changes nothing.
    for (int row = 0; row < DataSource.size(); ++row) {
        if (DataSource.at(row)->stageNumber() == stageNum)
            chooseRow(row);
    }
}

void GoodsDetailStagesView::chooseRow(int row)
{
    // A refused row is passed over silently: the old mark stays and StageBlock is not called.
    if (row < 0 || row >= DataSource.size() || !GoodsStageRules::canChooseRow(row, m_amount))
        return;
    // Every mark is rewritten, so exactly one row is marked before the page hears of the choice.
    for (int i = 0; i < DataSource.size(); ++i)
        DataSource.at(i)->isSelected = i == row ? 1 : 0;
    // This copy keeps the plan alive even if the callback replaces DataSource.
    const auto plan = DataSource.at(row);
    if (StageBlock)
        StageBlock(plan);
    if (MainTableView)
        MainTableView->reloadData();
}

int GoodsDetailStagesView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double GoodsDetailStagesView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return kRowHeight;
}

Kit::TableViewCell *GoodsDetailStagesView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                 const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<GoodsDetailStageCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    const auto plan = DataSource.value(indexPath.row);
    if (!plan)
        return cell;
    // Row 0 is the "不分期" entry that rowsFromData puts first, so its texts are fixed here and not
    // taken from the model.
    const bool first = indexPath.row == 0;
    cell->fill(first ? QStringLiteral("不分期") : plan->remark, first ? QStringLiteral("不分期") : plan->remark2,
               GoodsStageRules::rowPicture(plan->isSelected == 1, m_amount));
    return cell;
}

void GoodsDetailStagesView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    chooseRow(indexPath.row);
}
