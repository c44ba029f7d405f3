#include "Kit/MainWindow.h"

#include "Kit/FontSetup.h"
#include "Kit/Screen.h"
#include "Kit/View.h"
#include "Launch/LaunchPicture.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace Kit {

MainWindow::MainWindow(QWidget *parent, MenuTiming menu)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Mall"));
    m_screen = new QWidget(this);
    m_screen->setAutoFillBackground(true);
    QPalette pal = m_screen->palette();
    pal.setColor(QPalette::Window, Qt::black);
    m_screen->setPalette(pal);
    setCentralWidget(m_screen);
    m_root = new View(Screen::bounds(), m_screen);
    m_root->setBackgroundColor(Qt::white);
    View::setRootView(m_root);
    if (menu == MenuTiming::AtOnce)
        buildMenu();
    fitToScreen();
}

MainWindow::~MainWindow()
{
    if (View::rootView() == m_root)
        View::setRootView(nullptr);
}

void MainWindow::showFirstFrame(QWidget *launchWindow)
{
    if (launchWindow) {
        // The launcher's window holds the launch picture on screen meanwhile: this window shows
        // on the next turn of the event loop, after the caller's start-up work, with that work's
        // own frame, and takes the launch window's place once the frame is drawn.
        m_launchWindow = launchWindow;
        move(launchWindow->pos());
        m_root->installEventFilter(this);
        m_showPending = true;
        QTimer::singleShot(0, this, [this] {
            m_showPending = false;
            show();
            buildMenuAfterFirstFrame();
        });
        return;
    }
    // The launch picture covers the root view for the first frame only: it goes with the next
    // turn of the event loop, after the start-up work, whose own frame follows.
    auto *launch = new LaunchPicture(m_root);
    launch->setGeometry(m_root->rect());
    launch->show();
    show();
    // The platform answers the showing with an expose event, and the frame is drawn as it is
    // handled: handled now, before the caller's work instead of after it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    launch->deleteLater();
    buildMenuAfterFirstFrame();
}

void MainWindow::buildMenuAfterFirstFrame()
{
    if (!m_menuBuilt)
        QTimer::singleShot(0, this, [this] { buildMenuWhenDue(); });
}

void MainWindow::holdMenu()
{
    if (m_menuBuilt || m_menuHeld)
        return;
    m_menuHeld = true;
    QTimer::singleShot(1000, this, [this] { releaseMenu(); });
}

void MainWindow::releaseMenu()
{
    m_menuHeld = false;
    buildMenuWhenDue();
}

void MainWindow::buildMenuWhenDue()
{
    if (m_menuBuilt || m_menuHeld)
        return;
    buildMenu();
    fitToScreen();
}

void MainWindow::afterNextFrame(QObject *context, std::function<void()> work)
{
    if (!isVisible() && !m_showPending) {
        QTimer::singleShot(0, context, std::move(work));
        return;
    }
    m_afterFrame.append({ QPointer<QObject>(context), std::move(work) });
}

bool MainWindow::event(QEvent *event)
{
    // The window's frame is drawn (and flushed) while it handles its update request.
    const bool frame = event->type() == QEvent::UpdateRequest;
    const bool handled = QMainWindow::event(event);
    if (frame && !m_afterFrame.isEmpty()) {
        const auto due = std::exchange(m_afterFrame, {});
        for (const auto &[context, work] : due)
            if (context)
                work();
    }
    return handled;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The root view paints in this window's first frame; the launcher's window goes once that
    // frame is flushed.
    if (watched == m_root && event->type() == QEvent::Paint) {
        m_root->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (m_launchWindow)
                m_launchWindow->close();
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fitToScreen()
{
    const QSize size = Screen::bounds().size().toSize();
    m_screen->setFixedSize(size);
    m_root->setFrame(Screen::bounds());
    if (m_homeCover)
        m_homeCover->setGeometry(QRect(QPoint(0, 0), size));
    adjustSize();
    setFixedSize(sizeHint());
}

void MainWindow::buildMenu()
{
    // The menu bar is the window's first text: it needs the font configuration.
    FontSetup::waitForEarlyStart();
    m_menuBuilt = true;
    QMenu *device = menuBar()->addMenu(QStringLiteral("&Device"));
    QAction *shakeAction = device->addAction(QStringLiteral("Shake"), this, &MainWindow::triggerShake);
    shakeAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QAction *homeAction = device->addAction(QStringLiteral("Home"), this, &MainWindow::pressHome);
    homeAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+H")));
    QAction *memory = device->addAction(QStringLiteral("Memory Warning"), this,
                                        &MainWindow::simulateMemoryWarning);
    memory->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    device->addSeparator();
    QAction *push = device->addAction(QStringLiteral("Push Notification..."), this,
                                      &MainWindow::askForPushPayload);
    push->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QAction *url = device->addAction(QStringLiteral("Open URL..."), this, &MainWindow::askForUrl);
    url->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+U")));
    QAction *photo = device->addAction(QStringLiteral("Pick Photo from File..."), this,
                                       &MainWindow::askForPhoto);
    photo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    device->addSeparator();
    QMenu *sizes = device->addMenu(QStringLiteral("Screen Size"));
    auto *group = new QActionGroup(this);
    int n = 0;
    for (const QSizeF &s : Screen::supportedSizes()) {
        QAction *a = sizes->addAction(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()));
        a->setCheckable(true);
        a->setChecked(s == Screen::bounds().size());
        a->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(++n)));
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, s] { simulateScreenSize(s); });
    }
}

void MainWindow::triggerShake() { Q_EMIT shake(); }

void MainWindow::pressHome()
{
    if (!m_background) {
        Q_EMIT home();
        m_background = true;
        Q_EMIT willResignActive();
        // The phone's home screen: the application is out of sight until it is opened again.
        m_homeCover = new QWidget(m_screen);
        m_homeCover->setGeometry(m_screen->rect());
        m_homeCover->setAutoFillBackground(true);
        QPalette pal = m_homeCover->palette();
        pal.setColor(QPalette::Window, QColor(40, 44, 52));
        m_homeCover->setPalette(pal);
        auto *layout = new QVBoxLayout(m_homeCover);
        auto *open = new QPushButton(QStringLiteral("Open Mall"), m_homeCover);
        connect(open, &QPushButton::clicked, this, &MainWindow::pressHome);
        m_homeNotifications = new QVBoxLayout;
        layout->addLayout(m_homeNotifications);
        layout->addStretch();
        layout->addWidget(open, 0, Qt::AlignHCenter);
        layout->addStretch();
        m_homeCover->show();
        m_homeCover->raise();
        Q_EMIT didEnterBackground();
    } else {
        leaveHomeScreen();
        Q_EMIT didBecomeActive();
    }
}

void MainWindow::leaveHomeScreen()
{
    m_background = false;
    Q_EMIT willEnterForeground();
    // The cover may be left by a click on one of its own buttons: it goes once that click is over.
    m_homeCover->hide();
    m_homeCover->deleteLater();
    m_homeCover = nullptr;
    m_homeNotifications = nullptr;
}

QString MainWindow::notificationText(const QByteArray &json)
{
    const QJsonObject payload = QJsonDocument::fromJson(json).object();
    const QJsonValue alert = payload.value(QStringLiteral("aps")).toObject().value(QStringLiteral("alert"));
    QString text = alert.isObject() ? alert.toObject().value(QStringLiteral("body")).toString() : alert.toString();
    if (text.isEmpty())
        text = payload.value(QStringLiteral("title")).toString();
    return text.isEmpty() ? QStringLiteral("新消息") : text;
}

void MainWindow::openFromNotification(const QByteArray &json)
{
    if (!m_background)
        return;
    leaveHomeScreen();
    // As on the phone: the application opened by a notification receives it on its way to the
    // foreground, before it becomes active.
    Q_EMIT pushPayload(json);
    Q_EMIT didBecomeActive();
}

bool MainWindow::showOnHomeScreen(const QString &text, QObject *context, std::function<void()> open)
{
    if (!m_background || !m_homeNotifications)
        return false;
    auto *note = new QPushButton(text, m_homeCover);
    note->setObjectName(QStringLiteral("homeScreenNotification"));
    QPointer<QObject> guard(context);
    connect(note, &QPushButton::clicked, this, [this, guard, open = std::move(open)] {
        if (!m_background || !guard)
            return;
        leaveHomeScreen();
        open();
        Q_EMIT didBecomeActive();
    });
    m_homeNotifications->addWidget(note);
    note->show();
    return true;
}

void MainWindow::simulateMemoryWarning() { Q_EMIT didReceiveMemoryWarning(); }

void MainWindow::deliverPushPayload(const QByteArray &json)
{
    if (!m_background || !m_homeNotifications) {
        const bool behind = isBehind();
        Q_EMIT pushPayload(json);
        // Another program has the user (the terminal that sent it, or a dialog): as the phone's
        // user opens the application from its notification, it comes to the front on it.
        if (behind)
            comeToFront();
        return;
    }
    // On the home screen the system shows the notification; the application gets it when the
    // user opens it from there.
    showOnHomeScreen(notificationText(json), this, [this, json] { Q_EMIT pushPayload(json); });
}

bool MainWindow::isBehind() const
{
    return isVisible() && !isActiveWindow();
}

void MainWindow::comeToFront()
{
    raise();
    activateWindow();
    Q_EMIT didBecomeActive();
}

void MainWindow::openUrlInApplication(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // As on the phone, an address opened in the application brings it to the front: from the
    // home screen through the foreground, and over the program that has the user.
    const bool fromHome = m_background && m_homeCover;
    const bool behind = fromHome || isBehind();
    if (fromHome)
        leaveHomeScreen();
    Q_EMIT openUrlText(trimmed);
    const QUrl url(trimmed);
    if (url.isValid())
        Q_EMIT openUrl(url);
    if (behind)
        comeToFront();
}

void MainWindow::pickPhotoFromFile(const QString &path)
{
    if (!path.isEmpty())
        Q_EMIT pickPhoto(path);
}

bool MainWindow::simulateScreenSize(const QSizeF &size)
{
    if (!Screen::setSize(size))
        return false;
    fitToScreen();
    Q_EMIT screenSizeChanged(size);
    return true;
}

void MainWindow::askForPushPayload()
{
    bool ok = false;
    // A message notice as the mall sends it: the message's id in "extras", its type as Typeid.
    const QString sample = QStringLiteral(
            "{\"aps\": {\"alert\": \"您有新的消息\", \"badge\": 1, \"sound\": \"default\"},"
            " \"Typeid\": \"4\", \"extras\": {\"Msg_id\": \"5002\"}}");
    const QString text = QInputDialog::getMultiLineText(
            this, QStringLiteral("Push Notification"),
            QStringLiteral("Payload as JSON:"), sample, &ok);
    if (!ok)
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        QMessageBox::warning(this, QStringLiteral("Push Notification"),
                             QStringLiteral("The payload is not a JSON object: %1")
                                     .arg(error.errorString()));
        return;
    }
    deliverPushPayload(doc.toJson(QJsonDocument::Compact));
}

void MainWindow::askForUrl()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Open URL"),
                                               QStringLiteral("URL to open in the application:"),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok || text.trimmed().isEmpty())
        return;
    if (!text.contains(QLatin1Char(':'))) {
        QMessageBox::warning(this, QStringLiteral("Open URL"),
                             QStringLiteral("That is not a URL with a scheme."));
        return;
    }
    openUrlInApplication(text);
}

void MainWindow::askForPhoto()
{
    const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Pick Photo"), QString(),
            QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    if (path.isEmpty())
        return;
    if (QImageReader(path).canRead()) {
        pickPhotoFromFile(path);
    } else {
        QMessageBox::warning(this, QStringLiteral("Pick Photo"),
                             QStringLiteral("That file is not an image."));
    }
}

} // namespace Kit
