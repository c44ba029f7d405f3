#pragma once

#include "Kit/CollectionView.h"
#include "Kit/CollectionViewCell.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "Kit/View.h"
#include "Search/Models/MultilevelModels.h"

#include <functional>
#include <optional>

namespace Kit {
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// A left row of the menu: the title and the marker line of the selected row.
class MultilevelTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit MultilevelTableViewCell(const QString &reuseIdentifier);

    Kit::Label *titile = nullptr;
    Kit::View *LineView = nullptr;
    Kit::View *rightLine = nullptr; // tag 100, the right edge
};

// A child category of the grid: its logo over its name.
class MultilevelCollectionViewCell : public Kit::CollectionViewCell
{
    Q_OBJECT

public:
    MultilevelCollectionViewCell();
    void FillCellWithModel(const std::shared_ptr<GoodsRightModel> &model);

    Kit::ImageView *imageView = nullptr;
    Kit::Label *titleLabel = nullptr;
};

// The grid's header; the menu lays the ad strip into it.
class CollectionHeader : public Kit::CollectionReusableView
{
    Q_OBJECT
};

// The two-level category menu: top-level entries on the left, the children and ads of the
// selected one on the right, loaded anew on each selection; the right side's offset is
// remembered per entry.
class MultilevelMenu : public Kit::View,
                       public Kit::TableViewDataSource,
                       public Kit::TableViewDelegate,
                       public Kit::CollectionViewDataSource,
                       public Kit::CollectionViewDelegate
{
    Q_OBJECT

public:
    using ChildBlock = std::function<void(int leftIndex, int itemIndex, int one,
                                          const std::shared_ptr<GoodsRightModel> &child)>;

    // No menu (null) for an empty list.
    static MultilevelMenu *create(const QRectF &frame, const rightMeunList &data, ChildBlock block,
                                  QWidget *parent = nullptr);

    void setNeedToScorllerIndex(int index);
    void setIMGBlock(std::function<void(const std::shared_ptr<FLIMGModel> &)> block);
    void setIsRecordLastScroll(bool on) { isRecordLastScroll = on; }
    void setIsRecordLastScrollAnimated(bool on) { isRecordLastScrollAnimated = on; }
    void setLeftBgColor(const QColor &color);
    void setLeftSelectBgColor(const QColor &color);
    void setLeftSeparatorColor(const QColor &color);
    void setLeftSelectColor(const QColor &color) { leftSelectColor = color; }
    void setLeftUnSelectColor(const QColor &color) { leftUnSelectColor = color; }
    void setLeftUnSelectBgColor(const QColor &color) { leftUnSelectBgColor = color; }
    void reloadData();
    void GetDataFromNet();
    void selectIMG(int tag);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    int numberOfItemsInSection(Kit::CollectionView *collectionView, int section) override;
    Kit::CollectionViewCell *cellForItemAtIndexPath(Kit::CollectionView *collectionView,
                                                    const Kit::IndexPath &indexPath) override;
    Kit::CollectionReusableView *viewForSupplementaryElementOfKind(Kit::CollectionView *collectionView,
                                                                   const QString &kind,
                                                                   const Kit::IndexPath &indexPath) override;
    QSizeF referenceSizeForHeaderInSection(Kit::CollectionView *collectionView, int section) override;
    void didSelectItemAtIndexPath(Kit::CollectionView *collectionView, const Kit::IndexPath &indexPath) override;
    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;
    void scrollViewWillBeginDragging(Kit::ScrollView *scrollView) override;
    void scrollViewDidEndDragging(Kit::ScrollView *scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(Kit::ScrollView *scrollView) override;

    rightMeunList allData;
    int selectIndex = 0;
    GoodsRightModelList CollectData;
    FLIMGModelList AdsData;
    ChildBlock block;
    std::function<void(const std::shared_ptr<FLIMGModel> &)> IMGBlock;
    Kit::TableView *leftTablew = nullptr;
    Kit::CollectionView *rightCollection = nullptr;
    Kit::ScrollView *AdsScroll = nullptr;
    bool isRecordLastScroll = false;
    bool isRecordLastScrollAnimated = false;
    bool isReturnLastOffset = true;
    int needToScorllerIndex = 0;
    QColor leftSelectColor { 255, 61, 0 };
    QColor leftSelectBgColor { Qt::white };
    QColor leftBgColor { 240, 240, 240 };
    QColor leftUnSelectColor { Qt::black };
    QColor leftUnSelectBgColor { 240, 240, 240 };
    QColor leftSeparatorColor { 247, 247, 247 };

private:
    MultilevelMenu(const QRectF &frame, const rightMeunList &data, ChildBlock block, QWidget *parent);
    void applyLook(MultilevelTableViewCell *cell, bool selected);
    void buildStrip(Kit::CollectionReusableView *header);
    // After a reply: back to the entry's remembered offset, as far as the content reaches.
    void returnToRememberedOffset();
    void storeOffset();

    quint64 m_selection = 0; // which selection the replies in flight belong to
    std::optional<double> m_pendingOffset;
};
