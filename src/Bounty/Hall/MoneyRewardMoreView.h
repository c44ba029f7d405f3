#pragma once

#include "Bounty/Hall/BountyTaskPage.h"
#include "Bounty/Hall/TaskDetailHeader.h"

#include <QImage>
#include <QList>

namespace Kit {
class ScrollView;
class View;
} // namespace Kit

// The detail page of a repeatable task: the header, the description text, the description
// images as a grid that opens the photo browser, and the state button. The page is built once
// the description images have been fetched in full (away from the main thread).
class MoneyRewardMoreView : public BountyTaskPage
{
    Q_OBJECT

public:
    MoneyRewardMoreView(const QRectF &frame, qint64 showType, const QString &taskId, const QString &detailId,
                        int joinType);

    // The Base64 text (no line breaks) of the image as JPEG at full quality; "" when it cannot be written.
    static QString ImageToNSdataStr(const QImage &image);
    // Opens the photo browser at a grid position, without delete.
    void imageViewTapAction(int position);
    // The browser's first page for a tapped grid position: its place among the images that loaded.
    int browserIndexFor(int position) const;

    QList<QImage> imgMutArray;
    Kit::ScrollView *mainScrollView = nullptr;
    TaskDetailHeader header;
    Kit::View *imageCard = nullptr;
    // Builds done (tests wait for them).
    int builds = 0;

protected:
    void createUI() override;

private:
    void createDetailView();
    void createSecondView(Kit::View *headerView);

    // Grid positions whose image loaded, in order (parallel to imgMutArray).
    QList<int> m_loadedPositions;
    quint64 m_fetchGeneration = 0;
};
