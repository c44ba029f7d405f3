/*
 * Makes menu entries and keeps their ticks. The lists hold shared pointers, so ticking through a
 * const list changes the entries the caller holds.
 */
#include "Search/Models/PullDownMenuModel.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(PullDownMenuModel)

std::shared_ptr<PullDownMenuModel> PullDownMenuModel::make(const QString &keyWord,
                                                           const QVariant &sort, bool selected)
{
    auto entry = std::make_shared<PullDownMenuModel>();
    entry->KeyWord = keyWord;
    entry->Sort = sort;
    entry->isSelected = selected;
    return entry;
}

std::shared_ptr<PullDownMenuModel> PullDownMenuModel::choose(const PullDownMenuModelList &entries,
                                                             int index)
{
    // An index out of range returns before the loop, so the earlier tick stays.
    if (index < 0 || index >= entries.size())
        return nullptr;
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->isSelected = i == index;
    return entries[index];
}

std::shared_ptr<PullDownMenuModel> PullDownMenuModel::reset(const PullDownMenuModelList &entries)
{
    for (const auto &entry : entries)
        entry->isSelected = false;
    // The first entry is returned but left unticked; a caller wanting it ticked uses `choose` with
    // 0.
    return entries.isEmpty() ? nullptr : entries.first();
}
