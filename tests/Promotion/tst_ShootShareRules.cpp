// The image share panel's targets by installed clients and the action of each button tag.
#include "TestMain.h"

#include "Promotion/ShootShareRules.h"

#include <QTest>

using ShootShareRules::Action;
// Checks two functions that have to agree: one lists the panel's targets for the clients
// installed, the other turns a tapped button's tag into an action. The first test compares icons
// and captions in their order. The second treats tags from 6000 upward as positions in that same
// order, so a target added, dropped or moved in one function shows up against the other's table.
// This declaration lets the enum travel as a test data column and come back through QFETCH.
Q_DECLARE_METATYPE(ShootShareRules::Action)

class tst_ShootShareRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targetsByInstalledClients_data();
    void targetsByInstalledClients();
    void tagMeansTheButtonShown_data();
    void tagMeansTheButtonShown();
};

void tst_ShootShareRules::targetsByInstalledClients_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<bool>("qq");
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("both") << true << true
                          << QStringList{"xx_mine_py", "xx_mine_kj", "xx_mine_xl", "xx_mine_2w"}
                          << QStringList{"朋友圈", "QQ空间", "新浪微博", "保存图片"};
    QTest::newRow("QQ only") << false << true << QStringList{"xx_mine_kj", "xx_mine_xl", "xx_mine_2w"}
                             << QStringList{"QQ空间", "新浪微博", "保存图片"};
    QTest::newRow("WeChat only") << true << false
                                 << QStringList{"xx_mine_py", "xx_mine_xl", "xx_mine_2w"}
                                 << QStringList{"朋友圈", "新浪微博", "保存图片"};
    QTest::newRow("neither") << false << false << QStringList{"xx_mine_xl", "xx_mine_2w"}
                             << QStringList{"新浪微博", "保存图片"};
}

void tst_ShootShareRules::targetsByInstalledClients()
{
    QFETCH(bool, weChat);
    QFETCH(bool, qq);
    QFETCH(QStringList, icons);
    QFETCH(QStringList, captions);
    QStringList gotIcons, gotCaptions;
    // Icons and captions are gathered side by side and compared as whole lists, so a missing
    // target, an extra one or a swapped pair fails the row.
    for (const auto &target : ShootShareRules::targets(weChat, qq)) {
        gotIcons << target.icon;
        gotCaptions << target.caption;
    }
    QCOMPARE(gotIcons, icons);
    QCOMPARE(gotCaptions, captions);
}

void tst_ShootShareRules::tagMeansTheButtonShown_data()
{
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<bool>("qq");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<Action>("action");
    QTest::newRow("neither 6000 Weibo") << false << false << 6000 << true << Action::Sina;
    QTest::newRow("neither 6001 save") << false << false << 6001 << true << Action::SaveToAlbum;
    // With neither client there are two targets, so 6002 is position 2, past the end. The action
    // in this row is only a filler: it is read only when exists is true.
    QTest::newRow("neither 6002 none") << false << false << 6002 << false << Action::Sina;
    QTest::newRow("QQ 6000 Qzone") << false << true << 6000 << true << Action::QZone;
    QTest::newRow("QQ 6002 save") << false << true << 6002 << true << Action::SaveToAlbum;
    QTest::newRow("WeChat 6001 Weibo") << true << false << 6001 << true << Action::Sina;
    QTest::newRow("both 6000 Moments") << true << true << 6000 << true << Action::WeChatTimeline;
    // The same tag changes meaning with the clients: 6001 saves with neither, is Weibo with WeChat
    // alone and Qzone with both.
    QTest::newRow("both 6001 Qzone") << true << true << 6001 << true << Action::QZone;
    QTest::newRow("both 6003 save") << true << true << 6003 << true << Action::SaveToAlbum;
    QTest::newRow("below the first tag") << true << true << 5999 << false << Action::Sina;
}

void tst_ShootShareRules::tagMeansTheButtonShown()
{
    QFETCH(bool, weChat);
    QFETCH(bool, qq);
    QFETCH(int, tag);
    QFETCH(bool, exists);
    QFETCH(Action, action);
    const auto got = ShootShareRules::actionForTag(tag, weChat, qq);
    QCOMPARE(got.has_value(), exists);
    // An empty optional must not be dereferenced, so the action is compared only for tags that
    // have a button.
    if (exists)
        QCOMPARE(*got, action);
}

MALL_TEST_GUILESS_MAIN(tst_ShootShareRules)
#include "tst_ShootShareRules.moc"
