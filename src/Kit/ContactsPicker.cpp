/*
 * Reads vCard bytes into contacts and lets the user pick one phone number from them in a dialog.
 * Parsing is a pipeline: normalisedBytes() settles the encoding, logicalLines() joins continued
 * lines, parseLine() splits each one, and parseVCard() decodes the wanted values and gathers them
 * per card. pickPhoneNumber() opens a PickerDialog, fills it from the test card, the last file or
 * a newly chosen one, and reports the outcome when the dialog finishes. The test settings, the
 * last path and the open dialog are globals, so a later call sees what an earlier one left.
 */
#include "Kit/ContactsPicker.h"

#include "Kit/View.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>

namespace Kit {

namespace {

std::optional<ContactsPicker::AuthorizationStatus> g_testStatus;
std::optional<QByteArray> g_testVCard;
QPointer<QDialog> g_dialog;
QString g_lastFile; // the file chosen last in this run, offered first next time

// ---- vCard reading ---------------------------------------------------------------------------

struct Property
{
    QByteArray name; // upper case, without group
    QList<QPair<QByteArray, QByteArray>> params; // upper-case names; bare 2.1 params have an empty name
    QByteArray value;

    QByteArray param(const QByteArray &key) const
    {
        for (const auto &p : params) {
            if (p.first == key)
                return p.second;
        }
        return {};
    }
    bool isQuotedPrintable() const
    {
        for (const auto &p : params) {
            if ((p.first == "ENCODING" || p.first.isEmpty())
                && p.second.toUpper() == "QUOTED-PRINTABLE")
                return true;
        }
        return false;
    }
};

// Splits at the separator outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray &text, char separator)
{
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The last part is added even when empty, so the result has at least one element and
    // head.first() in parseLine() is valid.
    parts.append(current);
    return parts;
}

// Splits one logical line into name, parameters and a still encoded value. For example
// item1.TEL;TYPE=cell:123 gives the name TEL, the parameter pair TYPE and cell, and the value 123.
std::optional<Property> parseLine(const QByteArray &line)
{
    bool quoted = false;
    int colon = -1;
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon <= 0)
        return std::nullopt;
    Property p;
    const QList<QByteArray> head = splitOutsideQuotes(line.left(colon), ';');
    QByteArray name = head.first().trimmed();
    const int dot = name.lastIndexOf('.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    if (name.isEmpty())
        return std::nullopt;
    p.name = name.toUpper();
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray param = head.at(i).trimmed();
        if (param.isEmpty())
            continue;
        const int eq = param.indexOf('=');
        if (eq < 0) {
            p.params.append({ QByteArray(), param });
        } else {
            QByteArray value = param.mid(eq + 1);
            value.replace('"', QByteArray());
            p.params.append({ param.left(eq).trimmed().toUpper(), value });
        }
    }
    p.value = line.mid(colon + 1);
    return p;
}

// Turns each =XX into one byte: A=3DB becomes A=B. The result is still raw bytes for decodeText(),
// because one character may be spread over several escapes. An equals sign whose next two bytes do
// not parse as hexadecimal is kept, unless it is the last byte.
QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(byte));
                i += 2;
                continue;
            }
        }
        if (c == '=' && i == in.size() - 1)
            break; // a soft break left at the end
        out.append(c);
    }
    return out;
}

// Tries the declared charset, then UTF-8, then GB18030 and last Latin-1, which has a character for
// each byte value and so cannot fail. UTF-8 comes before GB18030 because it is stricter: GB18030
// bytes seldom pass as valid UTF-8, while much UTF-8 text would pass as GB18030 and come out
// wrong.
QString decodeText(const QByteArray &bytes, const QByteArray &charset)
{
    if (!charset.isEmpty() && charset.toUpper() != "UTF-8") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            // Storing the result in a QString runs the conversion; hasError() tells something only
            // after that.
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Older phones wrote Chinese names in GB18030 without saying so.
    QStringDecoder gb("GB18030");
    if (gb.isValid()) {
        const QString fallback = gb.decode(bytes);
        if (!gb.hasError())
            return fallback;
    }
    return QString::fromLatin1(bytes);
}

// Splits a structured value at unescaped semicolons and undoes the escapes of each part.
QStringList components(const QString &value)
{
    QStringList parts;
    QString current;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // The escaped character is consumed here, so an escaped semicolon never reaches the split
        // below: Doe;A\;B gives Doe and A;B. A backslash at the very end has nothing to escape and
        // is kept.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                current += QLatin1Char('\n');
            else
                current += next;
        } else if (c == QLatin1Char(';')) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}

bool hasHan(const QString &text)
{
    for (QChar c : text) {
        if (c.script() == QChar::Script_Han)
            return true;
    }
    return false;
}

// Takes the parts of N as family, given, additional, prefix and suffix; value() gives an empty
// string for absent ones. Names with a Han character are joined family first without a space, so
// 张;三 becomes 张三. Others are put in spoken order without the blank parts: Doe;Ann;;Dr. becomes Dr.
// Ann Doe.
QString nameFromN(const QStringList &n)
{
    const QString family = n.value(0).trimmed();
    const QString given = n.value(1).trimmed();
    if (hasHan(family) || hasHan(given))
        return family + given;
    return QStringList { n.value(3).trimmed(), given, n.value(2).trimmed(), family, n.value(4).trimmed() }
        .filter(QRegularExpression(QStringLiteral("\\S")))
        .join(QLatin1Char(' '));
}

// Strips a tel: prefix and, only then, the parameters behind it: tel:+86-10;ext=2 becomes +86-10.
// A number without the prefix keeps its semicolons.
QString cleanNumber(QString number)
{
    number = number.trimmed();
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) {
        number = number.mid(4);
        const int semicolon = number.indexOf(QLatin1Char(';'));
        if (semicolon >= 0)
            number.truncate(semicolon);
    }
    number.remove(QLatin1Char('\n'));
    return number.trimmed();
}

// The later steps look for single bytes such as a line feed or a colon, so UTF-16 input has to
// become UTF-8 first. It is recognised only by its byte order mark. A UTF-8 mark is cut off, as it
// would otherwise become part of the first property name.
QByteArray normalisedBytes(const QByteArray &data)
{
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                        : QStringDecoder::Utf16BE);
        return QString(utf16.decode(data.mid(2))).toUtf8();
    }
    if (data.startsWith("\xEF\xBB\xBF"))
        return data.mid(3);
    return data;
}

// Physical lines joined into logical ones: folded lines (leading blank) and the soft line
// breaks of quoted-printable values.
QList<QByteArray> logicalLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype size = data.size();
    auto isQuotedPrintableLine = [](const QByteArray &line) {
        const int colon = line.indexOf(':');
        return colon > 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
    };
    bool continueSoftBreak = false;
    while (start <= size) {
        qsizetype end = start;
        while (end < size && data.at(end) != '\n' && data.at(end) != '\r')
            ++end;
        const QByteArray line = data.mid(start, end - start);
        if (end < size && data.at(end) == '\r' && end + 1 < size && data.at(end + 1) == '\n')
            ++end;
        start = end + 1;
        // Tested before folding, because a blank that starts such a line belongs to the value and
        // must stay, while a folded line loses its first blank.
        if (continueSoftBreak && !lines.isEmpty()) {
            lines.last().append(line);
        } else if ((line.startsWith(' ') || line.startsWith('\t')) && !lines.isEmpty()) {
            lines.last().append(line.mid(1));
        } else if (line.isEmpty()) {
            continueSoftBreak = false;
            continue;
        } else {
            lines.append(line);
        }
        QByteArray &last = lines.last();
        // Tested on the joined line, since the head that names the encoding is only in its first
        // piece; a value can thus run over many lines. The equals sign is removed so that the next
        // piece follows directly.
        continueSoftBreak = isQuotedPrintableLine(last) && last.endsWith('=');
        if (continueSoftBreak)
            last.chop(1);
        if (end >= size)
            break;
    }
    return lines;
}

} // namespace

// Keeps a nesting depth that BEGIN raises and END lowers. Only properties at depth 1 are read, so
// an embedded card adds nothing to the outer one. A repeated FN, N or ORG replaces the earlier
// value, while each usable TEL adds a phone.
QList<ContactsPicker::Contact> ContactsPicker::parseVCard(const QByteArray &raw)
{
    QList<Contact> contacts;
    const QList<QByteArray> lines = logicalLines(normalisedBytes(raw));
    int depth = 0;
    Contact current;
    QString formatted, structured, organisation;
    // Closes the current card. The name comes from FN, else N, else ORG, else the first number,
    // whatever order the lines had, which is why the three are kept apart until here. A card with
    // neither name nor phone is dropped. The reset keeps values from leaking into the next card.
    auto finish = [&] {
        QString name = formatted.trimmed();
        if (name.isEmpty())
            name = structured.trimmed();
        if (name.isEmpty())
            name = organisation.trimmed();
        if (name.isEmpty() && !current.phones.isEmpty())
            name = current.phones.first().number;
        current.name = name;
        if (!current.name.isEmpty() || !current.phones.isEmpty())
            contacts.append(current);
        current = Contact();
        formatted.clear();
        structured.clear();
        organisation.clear();
    };
    for (const QByteArray &line : lines) {
        // The limit is reached only right after an END has closed a card, so depth is 0 here and
        // the finish() behind the loop does not add one more.
        if (contacts.size() >= maxContacts)
            break;
        const std::optional<Property> p = parseLine(line);
        if (!p)
            continue; // a damaged line, or the data lines of a 2.1 picture
        if (p->name == "BEGIN" && p->value.trimmed().toUpper() == "VCARD") {
            if (depth == 0)
                current = Contact();
            ++depth;
            continue;
        }
        if (p->name == "END" && p->value.trimmed().toUpper() == "VCARD") {
            if (depth > 0 && --depth == 0)
                finish();
            continue;
        }
        if (depth != 1)
            continue; // outside a card, or inside an embedded one
        const QByteArray bytes = p->isQuotedPrintable() ? decodeQuotedPrintable(p->value) : p->value;
        if (p->name != "FN" && p->name != "N" && p->name != "ORG" && p->name != "TEL")
            continue;
        const QString value = decodeText(bytes, p->param("CHARSET"));
        if (p->name == "FN") {
            formatted = components(value).join(QLatin1Char(';'));
        } else if (p->name == "N") {
            structured = nameFromN(components(value));
        } else if (p->name == "ORG") {
            organisation = components(value).value(0);
        } else if (p->name == "TEL") {
            const QString number = cleanNumber(components(value).join(QLatin1Char(';')));
            if (number.isEmpty() || number.size() > 64)
                continue;
            QStringList types;
            // Collects the type words of both styles: TYPE=cell,voice and the bare CELL;VOICE each
            // give CELL,VOICE. The bare QUOTED-PRINTABLE is an encoding and is left out.
            for (const auto &param : p->params) {
                if (param.first == "TYPE" || (param.first.isEmpty() && param.second.toUpper() != "QUOTED-PRINTABLE"))
                    types += QString::fromLatin1(param.second).toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
            }
            current.phones.append({ types.join(QLatin1Char(',')), number });
        }
    }
    if (depth > 0)
        finish(); // a file cut short still yields its last card
    return contacts;
}

std::optional<QList<ContactsPicker::Contact>> ContactsPicker::readVCardFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("无法打开文件");
        return std::nullopt;
    }
    if (file.size() > maxFileBytes) {
        if (error)
            *error = QStringLiteral("文件太大");
        return std::nullopt;
    }
    // The cap is repeated in the read, so a file that grows after the size check still yields no
    // more than maxFileBytes.
    return parseVCard(file.read(maxFileBytes));
}

ContactsPicker::AuthorizationStatus ContactsPicker::authorizationStatus()
{
    return g_testStatus.value_or(AuthorizationStatus::Authorized);
}

void ContactsPicker::requestAccess(QObject *context, std::function<void(bool)> completion)
{
    const bool granted = authorizationStatus() == AuthorizationStatus::Authorized
        || authorizationStatus() == AuthorizationStatus::NotDetermined;
    // Comparing an unset optional with a value is false, so without a test status nothing is
    // written.
    if (g_testStatus == AuthorizationStatus::NotDetermined)
        g_testStatus = AuthorizationStatus::Authorized;
    QTimer::singleShot(0, context, [completion, granted] {
        if (completion)
            completion(granted);
    });
}

namespace {

// Lists one row for each phone number, not for each contact. m_contacts holds the full set, and
// fill() rebuilds the rows from it whenever the set or the search text changes; chosen() reads the
// answer back from the current row.
class PickerDialog : public QDialog
{
public:
    PickerDialog(QWidget *parent)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("ContactsPickerDialog"));
        setWindowTitle(QStringLiteral("选择联系人"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        resize(320, 440);
        auto *layout = new QVBoxLayout(this);
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("search"));
        m_search->setPlaceholderText(QStringLiteral("搜索姓名或号码"));
        m_search->setClearButtonEnabled(true);
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("status"));
        m_status->setWordWrap(true);
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("contacts"));
        auto *buttons = new QDialogButtonBox(this);
        m_open = buttons->addButton(QStringLiteral("打开通讯录文件…"), QDialogButtonBox::ActionRole);
        m_open->setObjectName(QStringLiteral("open"));
        auto *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
        m_choose = buttons->addButton(QStringLiteral("选择"), QDialogButtonBox::AcceptRole);
        m_choose->setObjectName(QStringLiteral("choose"));
        m_choose->setEnabled(false);
        layout->addWidget(m_search);
        layout->addWidget(m_status);
        layout->addWidget(m_list, 1);
        layout->addWidget(buttons);

        connect(m_search, &QLineEdit::textChanged, this, [this] { fill(); });
        connect(m_list, &QListWidget::currentRowChanged, this,
                [this](int row) { m_choose->setEnabled(row >= 0); });
        connect(m_list, &QListWidget::itemActivated, this, [this] { accept(); });
        connect(m_open, &QPushButton::clicked, this, [this] { chooseFile(); });
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    void setContacts(const QList<ContactsPicker::Contact> &contacts)
    {
        m_contacts = contacts;
        fill();
    }

    // Asks for a vCard file; false when the user chose none.
    bool chooseFile()
    {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("选择通讯录文件"),
            g_lastFile.isEmpty() ? QDir::homePath() : QFileInfo(g_lastFile).absolutePath(),
            QStringLiteral("vCard (*.vcf *.vcard);;所有文件 (*)"));
        if (path.isEmpty())
            return false;
        g_lastFile = path;
        QString error;
        const auto contacts = ContactsPicker::readVCardFile(path, &error);
        if (!contacts) {
            m_contacts.clear();
            fill();
            // Set after fill(), which puts its own text into the label; with no contacts fill()
            // has also made the label visible.
            m_status->setText(error);
            // True although reading failed, because a file was chosen: the dialog stays open with
            // the error and the user can try another.
            return true;
        }
        setContacts(*contacts);
        return true;
    }

    std::optional<QPair<QString, QString>> chosen() const
    {
        const QListWidgetItem *item = m_list->currentItem();
        if (!item)
            return std::nullopt;
        return qMakePair(item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toString());
    }

    void hideOpenButton() { m_open->setVisible(false); }

private:
    void fill()
    {
        m_list->clear();
        const QString filter = m_search->text().trimmed();
        int total = 0;
        for (const auto &contact : std::as_const(m_contacts)) {
            for (const auto &phone : contact.phones) {
                // Counted before the filter, so the status below reports a set without numbers and
                // not a search without matches.
                ++total;
                if (!filter.isEmpty() && !contact.name.contains(filter, Qt::CaseInsensitive)
                    && !phone.number.contains(filter))
                    continue;
                // Passing m_list adds the row and gives the list its ownership. The visible text
                // joins name and number, so both are also stored by role for chosen(): the number
                // under UserRole, the name under the next one.
                auto *item = new QListWidgetItem(contact.name + QStringLiteral("  ") + phone.number, m_list);
                item->setData(Qt::UserRole, phone.number);
                item->setData(Qt::UserRole + 1, contact.name);
            }
        }
        m_status->setText(total == 0 ? QStringLiteral("没有带电话号码的联系人") : QString());
        m_status->setVisible(total == 0);
        m_choose->setEnabled(m_list->currentRow() >= 0);
    }

    QList<ContactsPicker::Contact> m_contacts;
    QLineEdit *m_search;
    QLabel *m_status;
    QListWidget *m_list;
    QPushButton *m_open;
    QPushButton *m_choose;
};

} // namespace

void ContactsPicker::pickPhoneNumber(QObject *context,
                                     std::function<void(const QString &, const QString &)> picked,
                                     std::function<void()> cancelled)
{
    if (g_dialog)
        g_dialog->close(); // one picker at a time; the earlier one counts as cancelled
    QWidget *parent = View::rootView() ? View::rootView()->window() : nullptr;
    auto *dialog = new PickerDialog(parent);
    g_dialog = dialog;
    // The guard turns null when the context dies, and done, shared by the copies of the lambda,
    // keeps a second finished signal from calling back again.
    QPointer<QObject> guard(context);
    auto done = std::make_shared<bool>(false);
    // The choice is read while the dialog still exists, since its deletion on close is deferred.
    // Accepting with no current row counts as cancelled.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, guard, picked, cancelled, done](int result) {
        if (*done || !guard)
            return;
        *done = true;
        const auto choice = dialog->chosen();
        if (result == QDialog::Accepted && choice) {
            if (picked)
                picked(choice->first, choice->second);
        } else if (cancelled) {
            cancelled();
        }
    });
    // Qt clears QPointers before it emits destroyed, so guard is already null when this close ends
    // the dialog and neither callback runs.
    if (context)
        QObject::connect(context, &QObject::destroyed, dialog, [dialog] { dialog->close(); });
    if (g_testVCard) {
        dialog->hideOpenButton();
        dialog->setContacts(parseVCard(*g_testVCard));
        dialog->show();
        return;
    }
    dialog->show();
    if (!g_lastFile.isEmpty()) {
        if (const auto contacts = readVCardFile(g_lastFile)) {
            dialog->setContacts(*contacts);
            return;
        }
    }
    // Giving up the file choice ends the picker too; reject() emits finished, which calls
    // cancelled.
    if (!dialog->chooseFile())
        dialog->reject();
}

void ContactsPicker::setTestAuthorizationStatus(std::optional<AuthorizationStatus> status)
{
    g_testStatus = status;
}

void ContactsPicker::setTestVCard(std::optional<QByteArray> vcard)
{
    g_testVCard = std::move(vcard);
}

QWidget *ContactsPicker::visibleDialog()
{
    return g_dialog;
}

} // namespace Kit
