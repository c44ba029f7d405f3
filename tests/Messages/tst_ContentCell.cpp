// The message card: its layout by what the message carries, its date, the content's height
// before and after the load, and HTML that may not run scripts or read local files.
#include "SandboxFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Messages/ContentCell.h"
#include "Messages/MessageContentView.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Title and time are the same for all cards, so the tests can expect one title and one date
// whatever the other three fields hold.
OrderMessageFromPush cardRecord(const QString &imgurl, const QString &content, const QString &action)
{
    OrderMessageFromPush r;
    r.title = QStringLiteral("标题");
    r.timestamp = QStringLiteral("2026-03-05 08:00:00");
    r.imgurl = imgurl;
    r.content = content;
    r.action = action;
    return r;
}

// Turns a frame into text so that a view that was not created, shown as none, fits the same data
// column as a position.
QString cardFrame(const Kit::View *view)
{
    if (!view)
        return QStringLiteral("none");
    const QRectF r = view->frame();
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The content's height once loaded.
double loadedHeight(const QString &html)
{
    // Without a picture or an action the height depends on the HTML alone. A load that does not
    // finish in time gives -1, which callers rule out by asking for more than 0.
    ContentCell card(cardRecord(QString(), html, QString()));
    if (!TestSupport::waitFor([&card] { return !card.lableContent->isLoading(); }))
        return -1;
    return card.getWebViewHeight();
}

} // namespace

class tst_ContentCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void layoutByWhatTheMessageCarries_data();
    void layoutByWhatTheMessageCarries();
    void contentIsOnePointUntilLoadedThenFitted();
    void scriptsDoNotRun();
    void localFilesAreNotRead();
    void notFoundInTheTable();

private:
    std::unique_ptr<TestSupport::RootWindow> m_window;
};

void tst_ContentCell::init()
{
    m_window = std::make_unique<TestSupport::RootWindow>();
    // The expected frames are worked out for this width, so it is set before a card is built.
    Kit::Screen::setSize(QSizeF(320, 568));
}

void tst_ContentCell::cleanup()
{
    // The screen size is global; it is put back so that it does not carry over.
    Kit::Screen::setSize(QSizeF(375, 667));
    m_window.reset();
}

void tst_ContentCell::layoutByWhatTheMessageCarries_data()
{
    QTest::addColumn<QString>("imgurl");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("actionLabel");
    QTest::addColumn<QString>("arrow");
    // W 320: the picture is 310 × 155; before its load the content is 1 high.
    QTest::newRow("neither") << QString() << QString() << QString() << "none" << "none" << "5,47,310,1" << "none" << "none";
    // The line ends at 48, where the label starts; the arrow sits 2 lower, at 50.
    QTest::newRow("action only") << QString() << QString() << "查看" << "none" << "none" << "5,47,310,1" << "5,48,100,20"
                                 << "305,50,10,10";
    QTest::newRow("picture") << "http://127.0.0.1:9/p.png" << QString() << QString() << "5,45,310,155" << "none"
                             << "5,202,310,1" << "none" << "none";
    // The content runs from 45 to 46, so the line is at 48, the label at 49 and the arrow at 51.
    QTest::newRow("content") << QString() << "<p>x</p>" << "去看看" << "none" << "5,45,310,1" << "5,48,310,1"
                             << "5,49,100,20" << "305,51,10,10";
    // The picture ends at 45 + 155 = 200, where the content starts. That ends at 201, and the line
    // follows at 203.
    QTest::newRow("picture and content") << "http://127.0.0.1:9/p.png" << "<p>x</p>" << QString() << "5,45,310,155"
                                         << "5,200,310,1" << "5,203,310,1" << "none" << "none";
}

void tst_ContentCell::layoutByWhatTheMessageCarries()
{
    QFETCH(QString, imgurl);
    QFETCH(QString, content);
    QFETCH(QString, action);
    QFETCH(QString, picture);
    QFETCH(QString, web);
    QFETCH(QString, line);
    QFETCH(QString, actionLabel);
    QFETCH(QString, arrow);
    // Nothing waits for a load here, so the frames are those from construction and do not depend
    // on the picture arriving.
    ContentCell card(cardRecord(imgurl, content, action));
    QCOMPARE(cardFrame(card.lableTitle), QStringLiteral("5,5,310,20"));
    QCOMPARE(card.lableTitle->text(), QStringLiteral("标题"));
    QCOMPARE(cardFrame(card.lableTime), QStringLiteral("5,25,310,20"));
    // The label keeps month and day without leading zeros and drops the year and the time.
    QCOMPARE(card.lableTime->text(), QStringLiteral("3月5日"));
    QCOMPARE(cardFrame(card.imageContent), picture);
    QCOMPARE(cardFrame(card.lableContent), web);
    QCOMPARE(cardFrame(card.line), line);
    QCOMPARE(cardFrame(card.lableAction), actionLabel);
    QCOMPARE(cardFrame(card.imageButton), arrow);
    if (card.lableAction)
        QCOMPARE(card.lableAction->text(), action);
    QCOMPARE(card.cornerRadius(), 10.0);
    // Without content there is no web view and the height is 0, not the 1 of a view still loading.
    QCOMPARE(card.getWebViewHeight(), content.isEmpty() ? 0.0 : 1.0);
}

void tst_ContentCell::contentIsOnePointUntilLoadedThenFitted()
{
    ContentCell card(cardRecord(QString(), QStringLiteral("<p>第一段</p><p>第二段</p><p>第三段</p>"), QStringLiteral("查看")));
    int fits = 0;
    // Set before any event runs, so the end of the load cannot pass unheard.
    card.WebViewHeightFit = [&fits] { ++fits; };
    QCOMPARE(card.getWebViewHeight(), 1.0);
    QVERIFY(TestSupport::waitFor([&card] { return !card.lableContent->isLoading(); }));
    QVERIFY(TestSupport::runQueued());
    // Checked after the queued work, so a second call for the same load would show.
    QCOMPARE(fits, 1);
    const double fitted = card.getWebViewHeight();
    // A lower bound and not an exact height, because the fonts decide how tall three paragraphs
    // are.
    QVERIFY(fitted > 40);
    // Everything below moved down with it.
    QCOMPARE(card.line->frame().y(), card.lableContent->frame().bottom() + 2);
    QCOMPARE(card.lableAction->frame().y(), card.line->frame().bottom());
    QCOMPARE(card.imageButton->frame().y(), card.line->frame().bottom() + 2);
    // More text is taller.
    QVERIFY(loadedHeight(QStringLiteral("<p>一</p>")) < fitted);
}

void tst_ContentCell::scriptsDoNotRun()
{
    ContentCell card(cardRecord(QString(),
                                QStringLiteral("<p>正文</p><script>document.body.innerHTML='被改了'</script>"
                                               "<a href=\"javascript:alert(1)\">链接</a>"),
                                QString()));
    QVERIFY(TestSupport::waitFor([&card] { return !card.lableContent->isLoading(); }));
    const QString shown = card.lableContent->plainText();
    QVERIFY(shown.contains(QStringLiteral("正文")));
    QVERIFY(!shown.contains(QStringLiteral("被改了")));
    // The script's source must not appear as text either.
    QVERIFY(!shown.contains(QStringLiteral("innerHTML")));
    // With interaction off, a tap cannot follow the javascript link.
    QVERIFY(!card.lableContent->isUserInteractionEnabled());
}

void tst_ContentCell::localFilesAreNotRead()
{
    // A tall picture: from the sandbox it makes the content tall, from a local file it may not.
    QTemporaryDir dir;
    QImage tall(40, 300, QImage::Format_RGB32);
    tall.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("tall.png"));
    // If the picture were not written, the low height below would prove nothing about local files.
    QVERIFY(tall.save(file));
    // Tries the path both as a file address and bare.
    const double local = loadedHeight(QStringLiteral("<p>a</p><img src=\"file://%1\"><img src=\"%1\">").arg(file));
    QVERIFY(local > 0);
    // A picture 300 high would push the content past this bound.
    QVERIFY2(local < 100, qPrintable(QString::number(local)));
    // A picture that cannot be fetched must still let the load end and leave the content short.
    const double broken = loadedHeight(QStringLiteral("<p>a</p><img src=\"http://127.0.0.1:9/none.png\">"));
    QVERIFY(broken > 0 && broken < 100);

    TestSupport::SandboxFixture sandbox;
    // The opposite case: a picture from the sandbox does add height, so the low results above are
    // not due to pictures being left out altogether.
    const double remote
        = loadedHeight(QStringLiteral("<p>a</p><img src=\"%1images/goods-100100.png\">").arg(sandbox.servicesUrl()));
    QVERIFY2(remote > local + 50, qPrintable(QStringLiteral("%1 vs %2").arg(remote).arg(local)));
}

void tst_ContentCell::notFoundInTheTable()
{
    Kit::TableView table(QRectF(0, 0, 320, 400));
    // The table holds no cards, so a row that is not there gives 0 and not an error; a null table
    // does the same.
    QCOMPARE(ContentCell::getWebViewHeight(&table, 3), 0.0);
    QCOMPARE(ContentCell::getWebViewHeight(nullptr, 0), 0.0);
}

MALL_TEST_MAIN(tst_ContentCell)
#include "tst_ContentCell.moc"
