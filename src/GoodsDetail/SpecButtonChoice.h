#pragma once

#include "GoodsDetail/Models/ProductorPropertyShow.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class ShareButton;
class QWidget;

// The value buttons of a buy panel's spec rows read as the buyer's choice: the selection key
// (the chosen value's position per row), the chosen titles by spec id (to match a product), the
// chosen names in row order, and the first row still without a choice. Both buy panels read
// their buttons this way; each says itself which button is selected.
class SpecButtonChoice
{
public:
    // The buttons of each row under its spec id as text.
    using Buttons = QHash<QString, QList<QPointer<ShareButton>>>;
    using Selected = std::function<bool(ShareButton *)>;

    SpecButtonChoice(const ProductorPropertyShowList &groups, const Buttons &buttons, Selected selected);

    // The positions (m_tag) of the chosen values in row order, -1 for a row without a choice.
    QString selectionKey() const;
    QHash<int, QString> chosenTitles() const;
    QString chosenNames() const;
    // The name of the first row without a chosen value; none when every row has one.
    std::optional<QString> firstUnchosen() const;
    // False, after "请先选择<row>" on the panel for two seconds, when a row has no choice.
    bool ensureAllChosen(QWidget *panel) const;

private:
    ShareButton *chosenIn(const QString &specId) const;

    const ProductorPropertyShowList &m_groups;
    const Buttons &m_buttons;
    Selected m_selected;
};
