/*
 * Keeps the phone numbers used for login as a list in the user defaults. load() and save() are the
 * only functions here that touch the store; appended() and filtered() work on the list they are
 * given and return a new one, so a caller has to save the result itself.
 */
#include "Account/PhoneHistory.h"

#include "Kit/UserDefaults.h"

namespace {

const QString historyKey = QStringLiteral("PhoneHistory");

// Letters without their accents, for comparisons that ignore case and diacritics.
QString folded(const QString &text)
{
    // Decomposing splits an accented letter in two, so that "é" becomes "e" plus a combining
    // accent, and the loop can drop the accent by its category.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return plain.toCaseFolded();
}

} // namespace

QStringList PhoneHistory::load()
{
    QStringList history;
    for (const QVariant &entry : Kit::UserDefaults::standardUserDefaults().arrayForKey(historyKey)) {
        // Only texts: a foreign value in the store must not turn into a row.
        if (entry.typeId() == QMetaType::QString)
            history.append(entry.toString());
    }
    return history;
}

void PhoneHistory::save(const QStringList &history)
{
    QVariantList list;
    for (const QString &entry : history)
        list.append(entry);
    Kit::UserDefaults::standardUserDefaults().setObject(list, historyKey);
}

bool PhoneHistory::containsInsensitive(const QString &entry, const QString &part)
{
    return folded(entry).contains(folded(part));
}

QStringList PhoneHistory::appended(const QStringList &history, const QString &phone)
{
    if (history.isEmpty())
        return QStringList{phone};
    // The test runs one way only: a stored "13800001111" keeps "1380" out, but a stored "1380"
    // does not keep "13800001111" out.
    for (const QString &entry : history) {
        if (containsInsensitive(entry, phone))
            return history;
    }
    QStringList longer = history;
    longer.append(phone);
    return longer;
}

QStringList PhoneHistory::filtered(const QStringList &history, const QString &textBefore, int location)
{
    QStringList rows;
    if (location == 0 || textBefore.isEmpty())
        return rows;
    // Typing "8" after "13" reports position 2 and the text "13", so the rows are those containing
    // "13", anywhere in the number.
    for (const QString &entry : history) {
        if (entry.contains(textBefore) && !rows.contains(entry))
            rows.append(entry);
    }
    return rows;
}
