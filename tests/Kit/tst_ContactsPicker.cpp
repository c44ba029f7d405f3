/*
 * Tests reading contacts from vCard data and letting the user choose a phone number from them. The
 * parser is fed byte arrays directly, while the dialog takes its contacts from a test card set
 * beforehand and is then operated through child widgets found by object name. The choice or a
 * cancellation comes back through the two callbacks given to pickPhoneNumber, as long as the
 * context object lives. The test card and the test authorisation status are static overrides, so
 * cleanup removes both after each test.
 */
#include "Kit/ContactsPicker.h"
#include "TestMain.h"

#include "TestSupport.h"

#include "Kit/View.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Kit::ContactsPicker;

Q_DECLARE_METATYPE(QList<ContactsPicker::Contact>)

namespace {

// Flattens the parsed contacts into one line so that a data row can state its whole expectation as
// a string. Each card becomes name[label=number|number], with the label left out when it is empty,
// and cards are separated by a space.
QString describe(const QList<ContactsPicker::Contact> &contacts)
{
    QStringList out;
    for (const auto &c : contacts) {
        QStringList phones;
        for (const auto &p : c.phones)
            phones += p.label.isEmpty() ? p.number : p.label + QLatin1Char('=') + p.number;
        out += c.name + QLatin1Char('[') + phones.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    return out.join(QLatin1Char(' '));
}

// Three cards with one, two and no numbers. The dialog lists numbers, not cards, so its rows are 0
// for 张三, 1 for the HOME number of 李四 and 2 for the CELL number.
const QByteArray kBook = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nTEL;TYPE=CELL:+86 138-0013-8000\r\nEND:VCARD\r\n"
                         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:李四\r\nTEL;TYPE=HOME:010-12345678\r\n"
                         "TEL;TYPE=CELL:13912345678\r\nEND:VCARD\r\n"
                         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:No Phone\r\nEND:VCARD\r\n";

} // namespace

class tst_ContactsPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ContactsPicker::setTestVCard(std::nullopt);
        ContactsPicker::setTestAuthorizationStatus(std::nullopt);
    }

    void parsesCards_data();
    void parsesCards();
    void readsFilesWithinLimits();
    void authorisation();

    void pickerHandsBackTheChosenNumber();
    void searchNarrowsTheList();
    void closingThePickerCancels();
    void pickerOfAGoneContextCallsNothing();
};

void tst_ContactsPicker::parsesCards_data()
{
    QTest::addColumn<QByteArray>("vcard");
    QTest::addColumn<QString>("expected");

    QTest::newRow("3.0 with types") << kBook
                                    << QStringLiteral("张三[CELL=+86 138-0013-8000] 李四[HOME=010-12345678|CELL=13912345678] No Phone[]");
    QTest::newRow("bare LF and lower case")
        << QByteArray("begin:vcard\nversion:3.0\nfn:Ann\ntel:555 1234\nend:vcard\n")
        << QStringLiteral("Ann[555 1234]");
    // A line that starts with a space or tab continues the one before, and only that first
    // character is dropped. Of the two spaces before Name one therefore stays, while 139 and 1234
    // join without a gap.
    QTest::newRow("folded lines")
        << QByteArray("BEGIN:VCARD\r\nFN:Very Long\r\n  Name\r\nTEL;TYPE=CELL:139\r\n\t1234 5678\r\nEND:VCARD\r\n")
        << QStringLiteral("Very Long Name[CELL=1391234 5678]");
    // The equals sign at the line end is a soft break, so the given name goes on in the next line
    // and must be joined before decoding. The family name comes first in N, and a Chinese name is
    // put together without a space. The bare parameters CELL and PREF count as types.
    QTest::newRow("2.1 quoted-printable with soft break")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E7=8E=8B;=E5=B0=8F=\r\n=E6=98=8E;;;\r\n"
                      "TEL;CELL;PREF:13800001111\r\nEND:VCARD\r\n")
        << QStringLiteral("王小明[CELL,PREF=13800001111]");
    // The fields of N are family, given, middle, prefix and suffix, but the name reads prefix,
    // given, middle, family, suffix.
    QTest::newRow("structured western name")
        << QByteArray("BEGIN:VCARD\r\nN:Doe;John;Q;Dr.;Jr.\r\nTEL:1\r\nEND:VCARD\r\n")
        << QStringLiteral("Dr. John Q Doe Jr.[1]");
    // Backslashes protect the comma and semicolon, the group prefix item1 is dropped before the
    // property is recognised, and types come out in upper case.
    QTest::newRow("escapes and group prefix")
        << QByteArray("BEGIN:VCARD\r\nFN:Smith\\, Jane\\; CEO\r\nitem1.TEL;type=WORK;type=pref:+1-555-0100\r\nitem1.X-ABLabel:work\r\nEND:VCARD\r\n")
        << QStringLiteral("Smith, Jane; CEO[WORK,PREF=+1-555-0100]");
    // The comma inside the quotes separates two types. The tel: scheme and the ext parameter are
    // not part of the number, and VALUE=uri does not show up in the label.
    QTest::newRow("4.0 tel uri and quoted params")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Uri Person\r\nTEL;VALUE=uri;TYPE=\"voice,cell\":tel:+86-137-0000-0000;ext=12\r\nEND:VCARD\r\n")
        << QStringLiteral("Uri Person[VOICE,CELL=+86-137-0000-0000]");
    // Without FN or N the first part of ORG serves as the name, and without that the phone number
    // itself.
    QTest::newRow("organisation then number as name")
        << QByteArray("BEGIN:VCARD\r\nORG:Mall Inc.;Sales\r\nTEL:400-000\r\nEND:VCARD\r\nBEGIN:VCARD\r\nTEL:12345\r\nEND:VCARD\r\n")
        << QStringLiteral("Mall Inc.[400-000] 12345[12345]");
    // The inner END must not close the outer card: TEL 111 comes after it and still belongs to
    // Outer.
    QTest::newRow("embedded card ignored")
        << QByteArray("BEGIN:VCARD\r\nFN:Outer\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Inner\r\nTEL:999\r\nEND:VCARD\r\nTEL:111\r\nEND:VCARD\r\n")
        << QStringLiteral("Outer[111]");
    // Only what stands between BEGIN and END counts, so the number 0000 is ignored. Inside the
    // card, a line without a colon, a line without a property name and an empty TEL are skipped
    // without losing the rest.
    QTest::newRow("damaged lines and text outside cards")
        << QByteArray("garbage before\r\nTEL:0000\r\nBEGIN:VCARD\r\nthis line has no colon\r\n:no name\r\nFN:Kept\r\nTEL:\r\nTEL:222\r\nEND:VCARD\r\ntrailing")
        << QStringLiteral("Kept[222]");
    // A card that never reaches its END line is still returned with what was read so far.
    QTest::newRow("cut short") << QByteArray("BEGIN:VCARD\r\nFN:Last\r\nTEL:333") << QStringLiteral("Last[333]");
    // The picture data runs over several lines up to an empty one; reading must pick up again at
    // the TEL after it.
    QTest::newRow("2.1 photo data skipped")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Pic\r\nPHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQ\r\n"
                      "  AAAQABAAD/2wBDAAgGBgcGBQgH\r\n\r\nTEL:444\r\nEND:VCARD\r\n")
        << QStringLiteral("Pic[444]");
    // The literal is split after the mark because the B and E of BEGIN are hex digits and would be
    // taken into the last escape.
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF" "BEGIN:VCARD\r\nFN:Bom\r\nTEL:5\r\nEND:VCARD\r\n")
                               << QStringLiteral("Bom[5]");
    QByteArray utf16("\xFF\xFE");
    const QString text = QStringLiteral("BEGIN:VCARD\r\nFN:赵六\r\nTEL:6\r\nEND:VCARD\r\n");
    // QString holds two bytes for each of these characters, so the byte count is twice its size.
    // The units are copied in the machine's own order, which agrees with the little-endian mark
    // above on a little-endian machine.
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTest::newRow("utf-16 with bom") << utf16 << QStringLiteral("赵六[6]");
    // The name bytes are not valid UTF-8 and no charset is given, so the text has to be read as
    // GB18030.
    QTest::newRow("gb18030 without charset")
        << QByteArray("BEGIN:VCARD\r\nFN:\xD5\xC5\xC8\xFD\r\nTEL:7\r\nEND:VCARD\r\n") << QStringLiteral("张三[7]");
    QTest::newRow("empty") << QByteArray() << QString();
    // The length is passed because the literal contains zero bytes, the first of them at its very
    // start.
    QTest::newRow("binary junk") << QByteArray("\x00\x01\x02:\xff\xfe\r\n\x00", 9) << QString();
}

void tst_ContactsPicker::parsesCards()
{
    QFETCH(QByteArray, vcard);
    QFETCH(QString, expected);
    QCOMPARE(describe(ContactsPicker::parseVCard(vcard)), expected);
}

void tst_ContactsPicker::readsFilesWithinLimits()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.vcf"));
    {
        // The inner block closes the file, which writes the buffered bytes out before they are
        // read back.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kBook);
    }
    const auto contacts = ContactsPicker::readVCardFile(path);
    QVERIFY(contacts);
    QCOMPARE(contacts->size(), 3);

    QString error;
    QVERIFY(!ContactsPicker::readVCardFile(dir.filePath(QStringLiteral("missing.vcf")), &error));
    QVERIFY(!error.isEmpty());

    const QString big = dir.filePath(QStringLiteral("big.vcf"));
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Resizing gives the file its length without writing any cards, one byte over the limit.
        QVERIFY(f.resize(ContactsPicker::maxFileBytes + 1));
    }
    // The missing file left a message here, which would otherwise stand in for the one about size.
    error.clear();
    QVERIFY(!ContactsPicker::readVCardFile(big, &error));
    QCOMPARE(error, QStringLiteral("文件太大"));

    // The number of cards read is bounded.
    QByteArray many;
    for (int i = 0; i < ContactsPicker::maxContacts + 50; ++i)
        many += "BEGIN:VCARD\nFN:x\nTEL:1\nEND:VCARD\n";
    QCOMPARE(ContactsPicker::parseVCard(many).size(), ContactsPicker::maxContacts);
}

void tst_ContactsPicker::authorisation()
{
    QCOMPARE(ContactsPicker::authorizationStatus(), ContactsPicker::AuthorizationStatus::Authorized);
    ContactsPicker::setTestAuthorizationStatus(ContactsPicker::AuthorizationStatus::Denied);
    QObject context;
    // Empty until the callback runs, so that no answer yet can be told from a refusal.
    std::optional<bool> answer;
    ContactsPicker::requestAccess(&context, [&](bool granted) { answer = granted; });
    QVERIFY(!answer); // never from inside the call
    QVERIFY(TestSupport::waitFor([&] { return answer.has_value(); }));
    QCOMPARE(*answer, false);

    ContactsPicker::setTestAuthorizationStatus(ContactsPicker::AuthorizationStatus::NotDetermined);
    answer.reset();
    ContactsPicker::requestAccess(&context, [&](bool granted) { answer = granted; });
    // With no decision made yet, asking grants access and the status moves on to Authorized.
    QVERIFY(TestSupport::waitFor([&] { return answer.has_value(); }));
    QCOMPARE(*answer, true);
    QCOMPARE(ContactsPicker::authorizationStatus(), ContactsPicker::AuthorizationStatus::Authorized);
}

void tst_ContactsPicker::pickerHandsBackTheChosenNumber()
{
    TestSupport::RootWindow window;
    ContactsPicker::setTestVCard(kBook);
    QString number, name;
    int cancels = 0;
    ContactsPicker::pickPhoneNumber(window.root(), [&](const QString &n, const QString &who) {
        number = n;
        name = who;
    }, [&] { ++cancels; });
    QWidget *dialog = ContactsPicker::visibleDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog, TestSupport::waitLimitMs));
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("contacts"));
    auto *choose = dialog->findChild<QPushButton *>(QStringLiteral("choose"));
    QCOMPARE(list->count(), 3); // one row per number; the card without one is not offered
    QVERIFY(!choose->isEnabled());
    TestSupport::screenshot(dialog, QStringLiteral("ContactsPicker"));
    // Row 2 is the second number of 李四, which shows that a row maps to its own number and not to
    // the first one of the card.
    list->setCurrentRow(2);
    TestSupport::click(choose);
    QVERIFY(TestSupport::waitFor([&] { return !number.isEmpty(); }));
    QCOMPARE(number, QStringLiteral("13912345678"));
    QCOMPARE(name, QStringLiteral("李四"));
    QCOMPARE(cancels, 0);
    QVERIFY(TestSupport::waitFor([] { return ContactsPicker::visibleDialog() == nullptr; }));
}

void tst_ContactsPicker::searchNarrowsTheList()
{
    TestSupport::RootWindow window;
    ContactsPicker::setTestVCard(kBook);
    QString number;
    ContactsPicker::pickPhoneNumber(window.root(), [&](const QString &n, const QString &) { number = n; });
    QWidget *dialog = ContactsPicker::visibleDialog();
    QVERIFY(dialog);
    auto *search = dialog->findChild<QLineEdit *>(QStringLiteral("search"));
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("contacts"));
    search->setFocus();
    // Just the number of 张三 contains 0013, so the other two rows must go.
    QTest::keyClicks(search, QStringLiteral("0013"));
    QCOMPARE(list->count(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    // A double click (activation) picks at once.
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(TestSupport::waitFor([&] { return !number.isEmpty(); }));
    QCOMPARE(number, QStringLiteral("+86 138-0013-8000"));
}

void tst_ContactsPicker::closingThePickerCancels()
{
    TestSupport::RootWindow window;
    // Data without any card is no reason to refuse: the dialog still opens and says that there is
    // nothing to choose.
    ContactsPicker::setTestVCard(QByteArray("not a vcard"));
    int picks = 0, cancels = 0;
    ContactsPicker::pickPhoneNumber(window.root(), [&](const QString &, const QString &) { ++picks; },
                                    [&] { ++cancels; });
    QWidget *dialog = ContactsPicker::visibleDialog();
    QVERIFY(dialog);
    auto *status = dialog->findChild<QLabel *>(QStringLiteral("status"));
    QCOMPARE(status->text(), QStringLiteral("没有带电话号码的联系人"));
    TestSupport::click(dialog->findChild<QPushButton *>(QStringLiteral("cancel")));
    QVERIFY(TestSupport::waitFor([&] { return cancels == 1; }));
    QCOMPARE(picks, 0);

    // A second picker replaces an open one, which counts as cancelled.
    ContactsPicker::setTestVCard(kBook);
    ContactsPicker::pickPhoneNumber(window.root(), [&](const QString &, const QString &) { ++picks; },
                                    [&] { ++cancels; });
    ContactsPicker::pickPhoneNumber(window.root(), [&](const QString &, const QString &) { ++picks; },
                                    [&] { ++cancels; });
    // The first of the two pickers was cancelled while the second opened, with no turn of the
    // event loop in between, which raises the count from 1 to 2.
    QCOMPARE(cancels, 2);
    ContactsPicker::visibleDialog()->close();
    QCOMPARE(cancels, 3);
    QCOMPARE(picks, 0);
}

void tst_ContactsPicker::pickerOfAGoneContextCallsNothing()
{
    TestSupport::RootWindow window;
    ContactsPicker::setTestVCard(kBook);
    auto *page = new QObject;
    int calls = 0;
    ContactsPicker::pickPhoneNumber(page, [&](const QString &, const QString &) { ++calls; }, [&] { ++calls; });
    QPointer<QWidget> dialog = ContactsPicker::visibleDialog();
    QVERIFY(dialog);
    delete page;
    QVERIFY(TestSupport::waitFor([&] { return dialog.isNull(); }));
    // Both callbacks share this counter: a deleted context gets neither a pick nor a cancellation,
    // though the dialog itself closes.
    QCOMPARE(calls, 0);
}

MALL_TEST_MAIN(tst_ContactsPicker)
#include "tst_ContactsPicker.moc"
