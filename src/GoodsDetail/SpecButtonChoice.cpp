/*
 * Reads a panel's value buttons afresh on each call and stores no choice of its own. The queries
 * go through chosenIn, which asks the caller's predicate about the buttons of one row. Row order
 * comes from the groups, since the button map is unordered. Both are held by reference and must
 * outlive this object.
 */
#include "GoodsDetail/SpecButtonChoice.h"

#include "Common/ShareButton.h"
#include "GoodsDetail/BuyViewRules.h"
#include "Kit/ProgressHUD.h"
#include "Kit/Timer.h"

SpecButtonChoice::SpecButtonChoice(const ProductorPropertyShowList &groups, const Buttons &buttons, Selected selected)
    : m_groups(groups)
    , m_buttons(buttons)
    , m_selected(std::move(selected))
{
}

// The first selected button wins, and an unknown id gives null. A button that is gone reaches the
// predicate as null, so the predicate must accept null.
ShareButton *SpecButtonChoice::chosenIn(const QString &specId) const
{
    for (const auto &button : m_buttons.value(specId)) {
        if (m_selected(button))
            return button;
    }
    return nullptr;
}

QString SpecButtonChoice::selectionKey() const
{
    QList<int> positions;
    for (const auto &group : m_groups) {
        const ShareButton *chosen = chosenIn(QString::number(group->speInfoId));
        positions.append(chosen ? chosen->m_tag : -1);
    }
    return BuyViewRules::selectionKey(positions);
}

// Rows without a choice leave no entry. The map's order does not matter, as the result is keyed by
// id.
QHash<int, QString> SpecButtonChoice::chosenTitles() const
{
    QHash<int, QString> chosen;
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
        if (const ShareButton *button = chosenIn(it.key()))
            chosen.insert(it.key().toInt(), button->title());
    }
    return chosen;
}

QString SpecButtonChoice::chosenNames() const
{
    QString names;
    for (const auto &group : m_groups) {
        if (const ShareButton *button = chosenIn(QString::number(group->speInfoId)))
            names += button->title();
    }
    return names;
}

std::optional<QString> SpecButtonChoice::firstUnchosen() const
{
    for (const auto &group : m_groups) {
        if (!chosenIn(QString::number(group->speInfoId)))
            return group->name;
    }
    return std::nullopt;
}

bool SpecButtonChoice::ensureAllChosen(QWidget *panel) const
{
    const std::optional<QString> missing = firstUnchosen();
    if (!missing)
        return true;
    auto *hud = Kit::ProgressHUD::showHUDAddedTo(panel, QStringLiteral("请先选择%1").arg(*missing));
    // The HUD may be gone before the two seconds pass.
    QPointer<Kit::ProgressHUD> weak(hud);
    Kit::Timer::singleShot(2000, hud, [weak] {
        if (weak)
            weak->hide();
    });
    return false;
}
