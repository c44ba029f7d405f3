/*
 * Lets the seller choose a price strategy from a short table and sends the choice. Taps only move
 * m_checked and redraw the table; nothing leaves the page until BtnSave. The page then closes
 * without waiting, so the request carries its own copies of the choice and the callback, and the
 * opener hears of the choice only if the reply says it was saved.
 */
#include "Shop/Setup/PriceStrategySetting.h"

#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Shop/Setup/ShopSetupRules.h"

PriceStrategySetting::PriceStrategySetting(const QRectF &frame, int strategy)
    : ShareView(frame, qint64(1))
    , strategyType(strategy)
    , m_checked(ShopSetupRules::isStrategy(strategy) ? strategy : -1)
{
    const double W = frame.width();
    setIsBackBtn(true);
    setTitleName(QStringLiteral("调价价格策略"));
    for (const QString &text : ShopSetupRules::strategyTexts())
        dataArray.append(text);

    saveButton = new Kit::Button(QRectF(W - 60, 5, 50, 30));
    saveButton->setTitle(QStringLiteral("保存"));
    saveButton->setTitleColor(Qt::black);
    saveButton->titleLabel()->setFont(Kit::systemFont(16));
    saveButton->addTarget(this, [this] { BtnSave(); });
    topImageView->addSubview(saveButton);

    const double top = topImageView->frame().bottom();
    // 150 is three rows of 50, the height given by heightForRowAtIndexPath. With scrolling off, a
    // fourth strategy would be cut off unless this height and the note below it at top + 160
    // change too.
    tableviewStrategy = new Kit::TableView(QRectF(0, top, W, 150));
    tableviewStrategy->setScrollEnabled(false);
    tableviewStrategy->setDataSource(this);
    tableviewStrategy->setDelegate(this);
    addSubview(tableviewStrategy);

    noteLabel = new Kit::Label(QRectF(10, top + 160, W - 20, 60));
    noteLabel->setText(QStringLiteral("*商城调价后，会根据您选择的价格策略自动更新售价，如果您设置的售价不在建议售价的范围，则取最近值*"));
    noteLabel->setNumberOfLines(0);
    noteLabel->setFont(Kit::systemFont(12));
    noteLabel->setTextColor(Qt::gray);
    addSubview(noteLabel);
    tableviewStrategy->reloadData();
}

int PriceStrategySetting::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataArray.size());
}

double PriceStrategySetting::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 50;
}

Kit::TableViewCell *PriceStrategySetting::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                const Kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("StrategyCell");
    // A reused cell already has its label and check mark, so they are created only for a new one.
    // Their content is set further down for both cases, found by tag.
    auto *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
        auto *title = new Kit::Label(QRectF(15, 0, tableView->frame().width() - 70, 50));
        title->setFont(Kit::systemFont(15));
        title->setTag(titleTag);
        cell->contentView()->addSubview(title);
        auto *check = new Kit::ImageView(QRectF(tableView->frame().width() - 40, 15, 20, 20));
        check->setImageNamed(QStringLiteral("choice_click_check"));
        check->setTag(checkTag);
        cell->contentView()->addSubview(check);
    }
    if (auto *title = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(titleTag)))
        title->setText(dataArray.value(indexPath.row).toString());
    // The mark is set on every pass, shown or hidden, because a reused cell may still carry the
    // state of another row. With m_checked at -1 it is hidden in all rows.
    if (auto *check = cell->contentView()->viewWithTag(checkTag))
        check->setHidden(indexPath.row != m_checked);
    return cell;
}

void PriceStrategySetting::didSelectRowAtIndexPath(Kit::TableView *tableView,
                                                   const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    m_checked = indexPath.row;
    // A full reload redraws the row that was checked before as well, so its mark disappears. With
    // row 0 checked, a tap on row 2 hides the first mark and shows the third.
    tableView->reloadData();
}

void PriceStrategySetting::BtnSave()
{
    // Without a valid choice the page stays open and no request is made.
    if (!ShopSetupRules::isStrategy(m_checked)) {
        Kit::Toast::show(QStringLiteral("请选择价格策略"));
        return;
    }
    const int chosen = m_checked;
    // The request outlives the page, which goes at once; the opener hears of a stored choice.
    auto *net = new X_Net();
    // The handler captures copies and not the page, which may be gone when the reply comes. The
    // toast and the report are decided separately: a reply can show a text without counting as
    // saved, and then the opener is not called.
    net->completion = [chosen, report = callback](const QVariant &data, bool, bool networkError) {
        if (const auto text = ShopSetupRules::saveReplyText(data, networkError))
            Kit::Toast::show(*text);
        if (ShopSetupRules::isSavedReply(data) && report)
            report(chosen);
    };
    net->RequestData(29, ShopSetupRules::strategyParams(chosen, Singleton::shareInstance()->sellerId()));
    // Comes last, once the choice has been copied and the request started, since the page is not
    // used after it.
    removeFromSuperview();
}
