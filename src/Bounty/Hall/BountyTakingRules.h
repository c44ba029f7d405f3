#pragma once

#include "Account/TextLimit.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// The rules of taking part in a bounty task, free of widgets: the proof text and its request,
// the review history's placement, the task records' rows and countdowns.
namespace BountyTakingRules {

// ---- The proof ------------------------------------------------------------------------------

constexpr int proofTextLimit = 500;

// A typed or pasted edit of the proof text: an edit that would pass the limit puts in the
// leading part of the new text that fits (nothing when the field is full).
TextLimit::Edit proofEdit(const QString &text, int location, int length, const QString &replacement);
// The text after a change made outside the hook (composed input): cut to the limit.
QString proofLimited(const QString &text);
// "%ld/%d": the length and the limit.
QString proofCounter(const QString &text);

// The chosen photos and the picker's handles of them, index for index.
struct ProofImages
{
    QList<QImage> images;
    QStringList handles;

    // The picker's result replaces both lists; at most `limit` are kept.
    void replace(const QList<QImage> &picked, const QStringList &pickedHandles, int limit);
    // Removes the image and its handle at `position` (nothing out of range).
    void removeAt(int position);
    int count() const { return int(images.size()); }
};

// "imglist": the indented JSON text of the images in order, each {"imgstr": Base64 JPEG at the
// lowest quality, "imgname": "<position>.png"}; "[]" for none. Pictures that cannot be encoded
// are left out.
QString imageListText(const QList<QImage> &images);
// "detail_id": "" for a new participation (type 0), the decimal participation id for type 1.
QString detailIdText(int type, const QVariant &number);
// The parameters of "submit_task" (without "seller_id", which the page adds).
QVariantMap submitParams(const QVariant &taskId, int type, const QVariant &number,
                         const QList<QImage> &images, const QString &text);

// The grid of the proof page: the frame of cell `position` under `top` (four a row).
QRectF proofCell(int position, double top, double screenWidth);

// ---- The review history ---------------------------------------------------------------------

// Where the blocks of one history entry lie in the scroll area.
struct HistoryBlock
{
    bool reviewShown = false;
    double reviewTop = 0;   // the review block (when shown)
    double reviewHeight = 0;
    double submitTop = 0;   // the submission block
    double submitHeight = 0;
    int images = 0;
    double bottom() const { return submitTop + submitHeight; }
};

// Measures a text's height at a width in font 15 (the page passes its own; tests a stand-in).
using Measure = std::function<double(const QString &text, double width)>;

// The review_list entries as objects; anything that is not a list gives none, non-objects are
// left out.
QVariantList historyEntries(const QVariant &reviewList);
// The blocks of every entry, top to bottom from `top` (the header strip's bottom).
QList<HistoryBlock> historyLayout(const QVariantList &entries, double top, double screenWidth,
                                  const Measure &measure);
// The images of one entry's "img_str" (a list of objects; anything else gives none).
QVariantList entryImages(const QVariantMap &entry);
// An image's tag and its way back to entry and position.
int imageTag(int entry, int position);
int tagEntry(int tag);
int tagPosition(int tag);

// The reason pop-up's box height: half the screen, or more when the reason ends lower.
double reasonBoxHeight(double screenHeight, double reasonBottom);
// Where the box stands: x 50, W − 100 wide, from a quarter down; a box that would pass the
// screen's foot moves up, and one taller than the screen less 40 is held at that height (its
// reason cut), so that "我知道了" always stays on screen.
QRectF reasonBoxFrame(double screenWidth, double screenHeight, double reasonBottom);

// ---- The task records -----------------------------------------------------------------------

// The tabs' titles and the "state" each sends.
QStringList recordTabTitles();
int recordTabState(int tab);
// The badge and the progress strip of a record state ("" for none).
QString recordBadge(int state);
QString recordStrip(int state);
// Which countdown a row shows: the review time for state 2, the submission time for 0, 4 and 6.
enum class Countdown { None, Review, Submit };
Countdown recordCountdown(int state);
// A time left as "H:MM:SS"; "" at 0.
QString countdownText(qint64 seconds);
// "奖励红包%.2f元" of an exact amount.
QString rewardText(const QVariant &amount);

// ---- Loading a participation ---------------------------------------------------------------

// What a failed load of a participation shows: a refusal's "Data" as text when it holds one, else
// what the verdict says (the "Message", "网络异常" or nothing).
std::optional<QString> loadFailureNotice(const QVariant &reply, const std::optional<QString> &verdictNotice);

// ---- The finished page ----------------------------------------------------------------------

// The browser's first page for a tapped thumbnail: the tapped position, or the last loaded image
// when fewer loaded; nothing when none loaded.
std::optional<int> browserStart(int tapped, int loaded);

} // namespace BountyTakingRules
