// The one rule for every address from outside that a web view loads or a page makes a share
// link or a page template of: http or https with a host, nothing else.
#include "Kit/WebAddress.h"
#include "TestMain.h"

#include <QtTest>

using Kit::WebAddress;

class tst_WebAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void parsedAddresses_data();
    void parsedAddresses();
};

void tst_WebAddress::texts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("web");
    QTest::newRow("http") << "http://127.0.0.1:8080/topic.html?gid=1&type=3" << true;
    QTest::newRow("https") << "https://m.mall.example/b_baby/index.html#/pay?payId=12" << true;
    // Schemes are compared without regard to case, here for one that is allowed and below for one
    // that is not.
    QTest::newRow("scheme in capitals") << "HTTPS://mall.example/goods?pid={pid}" << true;
    // Placeholders that are still unfilled must not disqualify an address.
    QTest::newRow("a template's braces") << "http://127.0.0.1:8080/goods.html?pid={pid}#from=app" << true;
    // Blanks and line ends around the text are tolerated, as an address may arrive with them.
    QTest::newRow("spaces around") << "  http://mall.example/a.html\n" << true;
    QTest::newRow("a user before the host") << "http://guest@mall.example/a.html" << true;
    QTest::newRow("local file") << "file:///etc/hostname" << false;
    // A host alone does not help; the scheme has to be http or https as well.
    QTest::newRow("local file with a host") << "file://localhost/etc/hostname" << false;
    QTest::newRow("script") << "javascript:alert(document.cookie)" << false;
    QTest::newRow("script in capitals") << "JavaScript:alert(1)" << false;
    // Only the address's own scheme counts. An http address further inside changes nothing, and
    // the same holds for the blob row below.
    QTest::newRow("script naming http") << "javascript:location='http://mall.example/'" << false;
    QTest::newRow("data") << "data:text/html,<p>x</p>" << false;
    QTest::newRow("data in base64") << "data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==" << false;
    QTest::newRow("blob of a web page") << "blob:http://mall.example/0b7c" << false;
    QTest::newRow("about") << "about:blank" << false;
    QTest::newRow("the app's own scheme") << "MallApp://pay?result=1" << false;
    QTest::newRow("phone number") << "tel:4008008888" << false;
    // The third slash already begins the path, so the host is empty although the scheme fits.
    QTest::newRow("http without a host") << "http:///etc/hostname" << false;
    // Without the two slashes "topic.html" is a path and not a host.
    QTest::newRow("http, no slashes") << "http:topic.html" << false;
    // No base address is applied: a relative text is refused, not completed.
    QTest::newRow("relative path") << "topic.html?gid=1" << false;
    QTest::newRow("absolute path") << "/etc/hostname" << false;
    // The reverse of the rows without a host: here the host is present and the scheme is missing.
    QTest::newRow("no scheme") << "//mall.example/topic.html" << false;
    QTest::newRow("another scheme") << "ftp://mall.example/a" << false;
    QTest::newRow("a broken reply's text") << "{\"Code\":\"9999\"" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_WebAddress::texts()
{
    QFETCH(QString, address);
    QFETCH(bool, web);
    // The text form of the rule; parsedAddresses() asks the overload that takes a QUrl.
    QCOMPARE(WebAddress::isWebAddress(address), web);
}

// Pages that must open nothing for an address of an unreadable form parse it strictly
// themselves and ask the rule of what they parsed.
void tst_WebAddress::parsedAddresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("web");
    // The control for the two strict rows below: strict parsing leaves a well-formed address
    // usable.
    QTest::newRow("http, strict") << QUrl(QStringLiteral("http://mall.example/a.html"), QUrl::StrictMode) << true;
    QTest::newRow("spaces in the host, strict")
        << QUrl(QStringLiteral("http://帮助 页面/rules.html"), QUrl::StrictMode) << false;
    // Tolerant parsing would encode the space as %20 and give a valid address. Strict parsing
    // yields an invalid, empty QUrl, and the rule must say no to that.
    QTest::newRow("a space in the path, strict")
        << QUrl(QStringLiteral("http://mall.example/a b.html"), QUrl::StrictMode) << false;
    // A valid QUrl is not enough either, as this one has the scheme file.
    QTest::newRow("a file of the machine") << QUrl::fromLocalFile(QStringLiteral("/etc/hostname")) << false;
    QTest::newRow("none") << QUrl() << false;
}

void tst_WebAddress::parsedAddresses()
{
    QFETCH(QUrl, url);
    QFETCH(bool, web);
    QCOMPARE(WebAddress::isWebAddress(url), web);
}

MALL_TEST_MAIN(tst_WebAddress)
#include "tst_WebAddress.moc"
