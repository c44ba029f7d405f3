#pragma once

#include "Kit/TableViewCell.h"

#include <memory>

class ShareTaskModel;
namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// One share task of the list (80 high): icon, title, reward text with its highlighted figure,
// end time and the remaining count.
class ShareTaskCellTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit ShareTaskCellTableViewCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                                        const QString &reuseIdentifier = QStringLiteral("cell"));

    // Draws the task; every part is set, so a reused cell keeps nothing of its last task.
    void FillCellWithMode(const std::shared_ptr<ShareTaskModel> &model);
    // The server's date text as the shown end time.
    static QString GetHBUseDate(const QString &text);

    Kit::ImageView *IconIMG = nullptr;
    Kit::Label *TitleLab = nullptr;
    Kit::Label *DesLab = nullptr;
    Kit::ImageView *StatsIMG = nullptr;
    Kit::ImageView *NoticeIMG = nullptr;
    Kit::Label *TimeLab = nullptr;
    Kit::ImageView *ConutIMG = nullptr;
    Kit::Label *CountLab = nullptr;
};
