/*
 * Checks that the keychain answers from memory, writes changes to its store later and goes on in
 * memory when the store fails. SlowStore plays the secret service: it answers after 30 ms through
 * a nested event loop and records its loads, saves and calling threads, so tests can tell when and
 * where it was used. The keychain is static state shared by the tests, so init gives each one
 * fresh stores before it may install its own with useStore. Writes happen behind the caller, so
 * waitForWrites has to come before a look at what the store holds.
 */
#include "Kit/Device.h"
#include "TestMain.h"
#include "Kit/Keychain.h"
#include "Kit/KeychainStore.h"
#include "Kit/Paths.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using Kit::Keychain;
using Kit::KeychainStore;
using Items = QHash<QString, QString>;

namespace {

// A store that answers as the secret service does: a while later, through an event loop of
// the thread it is called on.
class SlowStore : public KeychainStore
{
public:
    // The outcomes are fixed for the life of the store: a test picks a failing load or a failing
    // save here, and by default both succeed.
    explicit SlowStore(Items items, Outcome loadOutcome = Outcome::Done,
                       Outcome saveOutcome = Outcome::Done)
        : m_held(std::move(items))
        , m_loadOutcome(loadOutcome)
        , m_saveOutcome(saveOutcome)
    {
    }
    bool keepsAcrossRuns() const override { return true; }
    Outcome load(Items &items) override
    {
        // The wait comes before the lock. Held during the nested loop, the mutex would block the
        // test's thread in held() or loads() for the whole 30 ms.
        answerLater();
        QMutexLocker locker(&m_mutex);
        ++m_loads;
        m_threads.insert(QThread::currentThread());
        // On a failing outcome the caller's items are left as they were, though the attempt is
        // still counted.
        if (m_loadOutcome == Outcome::Done)
            items = m_held;
        return m_loadOutcome;
    }
    Outcome save(const Items &items) override
    {
        answerLater();
        QMutexLocker locker(&m_mutex);
        ++m_saves;
        m_threads.insert(QThread::currentThread());
        // A save replaces the whole set, so an account missing from items is gone from the store.
        // A failed save leaves the old set in place but counts as an attempt.
        if (m_saveOutcome == Outcome::Done)
            m_held = items;
        return m_saveOutcome;
    }
    Items held() const
    {
        QMutexLocker locker(&m_mutex);
        return m_held;
    }
    int loads() const
    {
        QMutexLocker locker(&m_mutex);
        return m_loads;
    }
    int saves() const
    {
        QMutexLocker locker(&m_mutex);
        return m_saves;
    }
    QSet<QThread *> threads() const
    {
        QMutexLocker locker(&m_mutex);
        return m_threads;
    }

private:
    static void answerLater()
    {
        // The loop runs any event pending on the calling thread. Were the store called on the
        // test's own thread, queued work would run here, inside the keychain call, which is what
        // callsNeverRunTheCallersEvents detects.
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The keychain calls the store on another thread while the test reads the counters, so every
    // access to the changing members takes this lock. It is mutable because the getters are const.
    mutable QMutex m_mutex;
    Items m_held;
    Outcome m_loadOutcome;
    Outcome m_saveOutcome;
    int m_loads = 0;
    int m_saves = 0;
    // The pointers are only compared, never followed, so it does not matter whether a thread has
    // ended since.
    QSet<QThread *> m_threads;
};

} // namespace

class tst_Keychain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and data row; the folder it returns is the one anyFileContains
    // searches.
    void init() { m_folder = TestSupport::freshStores(); }
    void itemsByAccount();
    void secretsAreNeverWrittenInTheClear();
    void backendFromSetting_data();
    void backendFromSetting();
    void deviceUUIDIsMadeOnceAndKept();
    void deviceUUIDSurvivesRestartWithoutSecretService();
    void callsNeverRunTheCallersEvents();
    void changesAreWrittenBehind();
    void unreadableStoreIsNeverWrittenOver_data();
    void unreadableStoreIsNeverWrittenOver();
    void storeFailingOnWriteLeavesItemsInMemory();

private:
    bool anyFileContains(const QByteArray &needle) const;
    QString m_folder;
};

// Looks for the text as UTF-8 and as UTF-16 in either byte order in every file of the test.
bool tst_Keychain::anyFileContains(const QByteArray &needle) const
{
    // Each byte of the needle becomes one UTF-16 unit: "1" (0x31) gives 00 31 in big-endian and 31
    // 00 in little-endian order. This holds for ASCII and Latin-1 needles only, not for multi-byte
    // UTF-8.
    QByteArray bigEndian, littleEndian;
    for (const char c : needle) {
        bigEndian += '\0';
        bigEndian += c;
        littleEndian += c;
        littleEndian += '\0';
    }
    // Hidden files are included, since a store may keep its data in one.
    QDirIterator it(m_folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(needle) || bytes.contains(bigEndian) || bytes.contains(littleEndian))
            return true;
    }
    return false;
}

void tst_Keychain::itemsByAccount()
{
    QCOMPARE(Keychain::backend(), Keychain::Backend::Memory);
    // An account that was never stored reads as an empty string, not as an error.
    QVERIFY(Keychain::password(QStringLiteral("mall_password")).isEmpty());
    QVERIFY(Keychain::setPassword(QStringLiteral("mall_password"), QStringLiteral("first")));
    QVERIFY(Keychain::setPassword(QStringLiteral("WXAccess_token"), QStringLiteral("token")));
    // A second set on the same account replaces the first value; the text beyond Latin-1 has to
    // come back unchanged.
    QVERIFY(Keychain::setPassword(QStringLiteral("mall_password"), QStringLiteral("秘密 second")));
    QCOMPARE(Keychain::password(QStringLiteral("mall_password")), QStringLiteral("秘密 second"));
    QCOMPARE(Keychain::password(QStringLiteral("WXAccess_token")), QStringLiteral("token"));
    QVERIFY(Keychain::deletePassword(QStringLiteral("mall_password")));
    QVERIFY(Keychain::password(QStringLiteral("mall_password")).isEmpty());
    // Deleting an account that does not exist counts as success, so callers need not ask first.
    QVERIFY(Keychain::deletePassword(QStringLiteral("never stored")));
    // An empty account name is refused.
    QVERIFY(!Keychain::setPassword(QString(), QStringLiteral("x")));
    // A fresh test starts with nothing.
    TestSupport::freshStores();
    QVERIFY(Keychain::password(QStringLiteral("WXAccess_token")).isEmpty());
}

void tst_Keychain::secretsAreNeverWrittenInTheClear()
{
    const QString secret = QStringLiteral("B4A63915AD4DCEDF6978D959D0331743");
    Keychain::setPassword(QStringLiteral("mall_md5_password"), secret);
    Kit::UserDefaults::standardUserDefaults().setObject(QStringLiteral("10000000010"),
                                                        QStringLiteral("mall_phone"));
    Kit::Device::deviceUUID(); // the one item that may be kept in the user defaults
    QVERIFY(Kit::UserDefaults::standardUserDefaults().synchronize());
    QVERIFY(anyFileContains("10000000010")); // the store was written and is searchable
    QVERIFY(!anyFileContains(secret.toLatin1()));
}

void tst_Keychain::backendFromSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("memory");
    QTest::newRow("memory") << "memory" << true;
    // The automatic choice is checked only where the bus address is unset or empty; with a session
    // bus the result could differ from machine to machine.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QTest::newRow("auto without a session bus") << "auto" << true;
}

void tst_Keychain::backendFromSetting()
{
    QFETCH(QString, setting);
    QFETCH(bool, memory);
    // The setting has to be in place before chooseBackend is called, as the choice is expected to
    // follow it.
    Kit::Settings::instance().setValue(QStringLiteral("keychainBackend"), setting);
    Keychain::chooseBackend();
    QCOMPARE(Keychain::backend() == Keychain::Backend::Memory, memory);
    Keychain::useMemoryBackend();
}

void tst_Keychain::deviceUUIDIsMadeOnceAndKept()
{
    const QString first = Kit::Device::deviceUUID();
    static const QRegularExpression shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QVERIFY2(shape.match(first).hasMatch(), qPrintable(first));
    QCOMPARE(Kit::Device::deviceUUID(), first);
    // The identity is an ordinary keychain item under the account "uuid", which is why deleting
    // that item below resets it.
    QCOMPARE(Keychain::password(QStringLiteral("uuid")), first);
    // After the item is deleted, a new identity.
    QVERIFY(Keychain::deletePassword(QStringLiteral("uuid")));
    // The identity may also be kept in the user defaults, so the deletion must not let the old
    // value come back from there.
    const QString second = Kit::Device::deviceUUID();
    QVERIFY(second != first);
    QVERIFY(shape.match(second).hasMatch());
}

void tst_Keychain::deviceUUIDSurvivesRestartWithoutSecretService()
{
    const QString id = Kit::Device::deviceUUID();
    // The defaults have to reach the file before their instance is dropped below, or the new one
    // would have nothing to read.
    QVERIFY(Kit::UserDefaults::standardUserDefaults().synchronize());
    // A new run: the keychain's memory is empty, the user defaults are read from the file.
    Keychain::useMemoryBackend();
    const QString file = Kit::UserDefaults::standardUserDefaults().filePath();
    Kit::UserDefaults::resetStandardUserDefaults();
    // Makes sure the new instance reads the same file; otherwise the comparison of the identities
    // would prove nothing about a restart.
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().filePath(), file);
    QCOMPARE(Kit::Device::deviceUUID(), id);
}

// Work queued before a keychain call (a zero timer, a queued call, a reply) runs after it, never
// inside it, however slowly the store answers.
void tst_Keychain::callsNeverRunTheCallersEvents()
{
    auto store = std::make_shared<SlowStore>(
            Items { { QStringLiteral("mall_password"), QStringLiteral("kept") },
                    { QStringLiteral("WXAccess_token"), QStringLiteral("token") } });
    Keychain::useStore(store);
    QCOMPARE(Keychain::backend(), Keychain::Backend::System);
    QStringList ran;
    // Two pieces of work wait on this thread. Any event loop run here during a keychain call would
    // let them add to ran.
    QTimer::singleShot(0, this, [&] { ran << QStringLiteral("timer"); });
    QMetaObject::invokeMethod(
            this, [&] { ran << QStringLiteral("queued"); }, Qt::QueuedConnection);

    // The first read needs the store's items, so it has to wait for the slow load and still must
    // not run events.
    QCOMPARE(Keychain::password(QStringLiteral("mall_password")), QStringLiteral("kept"));
    QVERIFY2(ran.isEmpty(), qPrintable(ran.join(u',')));
    QVERIFY(Keychain::setPassword(QStringLiteral("mall_password"), QStringLiteral("new")));
    QVERIFY(Keychain::deletePassword(QStringLiteral("WXAccess_token")));
    QCOMPARE(Keychain::password(QStringLiteral("mall_password")), QStringLiteral("new"));
    QVERIFY(Keychain::password(QStringLiteral("WXAccess_token")).isEmpty());
    // Waiting for the writes is held to the same rule as the calls.
    QVERIFY(Keychain::waitForWrites());
    QVERIFY2(ran.isEmpty(), qPrintable(ran.join(u',')));

    QVERIFY(TestSupport::waitFor([&] { return ran.size() == 2; }));
    // Once the test itself runs events, both pieces come in the order they were queued.
    QCOMPARE(ran, (QStringList { QStringLiteral("timer"), QStringLiteral("queued") }));
    // One read for the whole run, on the keychain's own thread.
    QCOMPARE(store->loads(), 1);
    QVERIFY(!store->threads().contains(QThread::currentThread()));
    QCOMPARE(store->held(), (Items { { QStringLiteral("mall_password"), QStringLiteral("new") } }));
}

void tst_Keychain::changesAreWrittenBehind()
{
    auto store = std::make_shared<SlowStore>(Items {});
    Keychain::useStore(store);
    Items expected;
    // Twenty changes go over seven accounts, and i = 4, 9, 14 and 19 delete item4, item2, item0
    // and item5. The deletion at 4 finds nothing stored, while item4 and item2 are set again
    // later. What remains is item1 to item4 with values 15 to 18, and item6 with value 13.
    for (int i = 0; i < 20; ++i) {
        const QString account = QStringLiteral("item%1").arg(i % 7);
        if (i % 5 == 4) {
            Keychain::deletePassword(account);
            expected.remove(account);
        } else {
            Keychain::setPassword(account, QStringLiteral("value %1").arg(i));
            expected.insert(account, QStringLiteral("value %1").arg(i));
        }
    }
    QVERIFY(Keychain::waitForWrites());
    QCOMPARE(store->held(), expected);
    // The number of saves is left open, since several changes may go out in one write; only the
    // final set has to match.
    QVERIFY(store->saves() >= 1);
    // A new run reads what was written.
    Keychain::useStore(store);
    QCOMPARE(Keychain::password(QStringLiteral("item3")), expected.value(QStringLiteral("item3")));
    // One load for each useStore call: the second run must not reuse the memory of the first.
    QCOMPARE(store->loads(), 2);
}

void tst_Keychain::unreadableStoreIsNeverWrittenOver_data()
{
    QTest::addColumn<int>("outcome");
    QTest::newRow("read failed") << int(KeychainStore::Outcome::Failed);
    QTest::newRow("service gone") << int(KeychainStore::Outcome::Unusable);
}

// A store whose items could not be read keeps them: this run goes on in memory.
void tst_Keychain::unreadableStoreIsNeverWrittenOver()
{
    QFETCH(int, outcome);
    const Items stored { { QStringLiteral("uuid"), QStringLiteral("OLD-ID") },
                         { QStringLiteral("mall_md5_password"), QStringLiteral("digest") } };
    auto store = std::make_shared<SlowStore>(stored, KeychainStore::Outcome(outcome));
    Keychain::useStore(store);
    // The store does hold this item, but a failed load makes it read as absent. This read also
    // comes before the backend check, so that the load has been tried by then.
    QVERIFY(Keychain::password(QStringLiteral("mall_md5_password")).isEmpty());
    QCOMPARE(Keychain::backend(), Keychain::Backend::Memory);
    const QString secret = QStringLiteral("B4A63915AD4DCEDF6978D959D0331743");
    QVERIFY(Keychain::setPassword(QStringLiteral("mall_md5_password"), secret));
    QCOMPARE(Keychain::password(QStringLiteral("mall_md5_password")), secret);
    // Making an identity is one more change that must not reach the store, where it would replace
    // OLD-ID.
    Kit::Device::deviceUUID();
    QVERIFY(Keychain::waitForWrites());
    QCOMPARE(store->saves(), 0);
    QCOMPARE(store->held(), stored);
    QVERIFY(Kit::UserDefaults::standardUserDefaults().synchronize());
    QVERIFY(!anyFileContains(secret.toLatin1()));
}

// The service going away on a write: items stay in memory, the device UUID (no secret) falls
// back to the user defaults, secrets do not.
void tst_Keychain::storeFailingOnWriteLeavesItemsInMemory()
{
    // Loading works and saving does not, so the keychain starts on the store and learns of the
    // failure only at its first write.
    auto store = std::make_shared<SlowStore>(Items {}, KeychainStore::Outcome::Done,
                                             KeychainStore::Outcome::Unusable);
    Keychain::useStore(store);
    const QString secret = QStringLiteral("B4A63915AD4DCEDF6978D959D0331743");
    const QString id = Kit::Device::deviceUUID();
    QVERIFY(Keychain::setPassword(QStringLiteral("mall_md5_password"), secret));
    QVERIFY(Keychain::waitForWrites());
    // The failure is known only after the write was tried, so this check has to follow
    // waitForWrites.
    QCOMPARE(Keychain::backend(), Keychain::Backend::Memory);
    QCOMPARE(Keychain::password(QStringLiteral("mall_md5_password")), secret);
    QCOMPARE(Kit::Device::deviceUUID(), id);
    // The count is remembered instead of fixed, because the identity and the password may have
    // gone out in one attempt or in more.
    const int saves = store->saves();
    Keychain::setPassword(QStringLiteral("mall_password"), QStringLiteral("typed"));
    QVERIFY(Keychain::waitForWrites());
    QCOMPARE(store->saves(), saves); // no more attempts this run
    bool marker = false;
    // Posted events are delivered in order, so once the marker has run, whatever was queued to
    // this thread before it is done too. Only then are the user defaults written and the files
    // searched.
    QMetaObject::invokeMethod(this, [&] { marker = true; }, Qt::QueuedConnection);
    QVERIFY(TestSupport::waitFor([&] { return marker; }));
    QVERIFY(Kit::UserDefaults::standardUserDefaults().synchronize());
    QVERIFY(!anyFileContains(secret.toLatin1()));
    QVERIFY(!anyFileContains("typed"));
    // A new run without a secret service keeps the same identity.
    Keychain::useMemoryBackend();
    // The keychain's memory is empty again, so the same identity can come only from the user
    // defaults.
    QCOMPARE(Kit::Device::deviceUUID(), id);
}

MALL_TEST_GUILESS_MAIN(tst_Keychain)
#include "tst_Keychain.moc"
