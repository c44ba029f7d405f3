#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Kit {

// The address book's people picker. The machine has no address book, so the picker lists the
// contacts of a vCard file that the user chooses (exported from a phone or a mail program) and
// hands back the phone number the user picks.
class ContactsPicker
{
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

    struct Phone
    {
        QString label; // the vCard's type words ("CELL", "HOME,VOICE"), may be empty
        QString number; // as written in the card (spaces, "+86", "-" kept)
    };
    struct Contact
    {
        QString name;
        QList<Phone> phones;
    };

    // Access to the address book; the user grants it by choosing a file, so it is granted.
    static AuthorizationStatus authorizationStatus();
    // Answers on a later turn of the event loop; nothing when the context is gone.
    static void requestAccess(QObject *context, std::function<void(bool granted)> completion);

    // Shows the picker over the window. When the user picks a number, `picked` receives it
    // and the contact's name; closing the picker calls `cancelled`. Exactly one of the two
    // runs, unless the context object is destroyed first.
    static void pickPhoneNumber(QObject *context,
                                std::function<void(const QString &number, const QString &name)> picked,
                                std::function<void()> cancelled = {});

    // vCard 2.1, 3.0 and 4.0 text: folded lines, groups, quoted-printable and charsets,
    // escapes, "tel:" addresses. Cards without a name take the organisation or the number;
    // damaged lines are skipped; at most maxContacts cards are read.
    static QList<Contact> parseVCard(const QByteArray &data);
    // Reads a vCard file of at most maxFileBytes; none (with a reason) when it cannot be read.
    static std::optional<QList<Contact>> readVCardFile(const QString &path, QString *error = nullptr);
    static constexpr qint64 maxFileBytes = 16 * 1024 * 1024;
    static constexpr int maxContacts = 20000;

    // Test backends: a fixed authorisation status, and a vCard text that the picker lists
    // instead of asking for a file (std::nullopt returns to the machine's behaviour).
    static void setTestAuthorizationStatus(std::optional<AuthorizationStatus> status);
    static void setTestVCard(std::optional<QByteArray> vcard);
    // The picker's dialog while it is shown, else null.
    static QWidget *visibleDialog();
};

} // namespace Kit
