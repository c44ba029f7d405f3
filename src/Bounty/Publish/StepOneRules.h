#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class MoneyRewardAddModel;

// The task form's rules: what each field takes, the checks of "下一步", the picture note and
// the layout of the picture area. Lengths are UTF-16 units, as the fields count them.
namespace StepOneRules {

constexpr int titleMax = 20;
constexpr int titleMin = 4;
constexpr int descriptionMax = 500;
constexpr int phoneMax = 11;
constexpr int maxPictures = 6;

// The answer to a change the user makes: take it as it is, or refuse it and (when set) put
// this text in the field instead.
struct Edit
{
    bool accept = true;
    std::optional<QString> replaceWith;
};

// Title: a change past 20 is refused and the field keeps the first 20 of the changed text
// (never half of a character that takes two units).
Edit titleChange(const QString &text, int location, int length, const QString &replacement);
// Fewest and most proof pictures: one digit below 7, or a deletion.
Edit countChange(const QString &text, int location, int length, const QString &replacement);
// Phone: digits or a deletion; a text of 12 or more is cut to its first 11 and the change refused.
Edit phoneChange(const QString &text, int location, int length, const QString &replacement);
// Description: a line break is always taken; past 500 only what still fits goes in.
Edit descriptionChange(const QString &text, int location, int length, const QString &replacement);
// The description after a change: cut to 500.
QString cutDescription(const QString &text);
// "%ld/%d": the description's length and 500.
QString counterText(const QString &text);
// The first `units` UTF-16 units of a text, one less when that would split a surrogate pair.
QString leftWhole(const QString &text, int units);

// The counts as "下一步" stores them: empty ones become "0"; otherwise fewest above most swaps.
void normaliseCounts(QString &least, QString &most);

// What "下一步" found, in the order it checks.
enum class Failure { None, TitleEmpty, TitleLength, NoIcon, DescriptionEmpty, PhoneEmpty };
struct Form
{
    QString title;
    QString description;
    QString least;
    QString most;
    QString phone;
};
// Runs the checks in order and writes into the draft what passed before the first failure
// (the counts are normalised in the form first). The phone is asked only of a task that was
// not rejected.
Failure goOn(Form &form, MoneyRewardAddModel &draft);
QString failureMessage(Failure failure);

// Whether the draft is a rejected task being edited again (state 3, a number or its text).
bool isRejected(const MoneyRewardAddModel &draft);

// The picture note of an edition's bundle identifier with its service phone; empty for an
// identifier no edition has.
QString pictureNote(const QString &bundleIdentifier, const QString &servicePhone);

// The picture area for n pictures at screen width W.
struct Tile
{
    QRectF frame;
    QRectF badge; // empty for the add tile
    bool isAdd = false;
    int tag = 0; // 1000 + i for a picture
    int badgeTag = 0; // 2000 + i
};
QList<Tile> tiles(int pictures, double screenWidth);
double tileSide(double screenWidth);
double areaHeight(int tileCount, double screenWidth);
// How many new pictures the picker may still give with `kept` old ones (never below 0).
int pickerLimit(int kept);

// Which list a deleted picture at index i leaves: the old ones, or the new assets.
struct DeleteTarget
{
    bool old = false;
    int index = 0;
};
DeleteTarget deleteTarget(int index, int kept);

} // namespace StepOneRules
