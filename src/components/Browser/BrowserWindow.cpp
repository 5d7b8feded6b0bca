#include "components/Browser/BrowserWindow.h"

#include "components/Spacer/MultiDPIHGroup.h"
#include "model/App.h"
#include "platform/DensityClass.h"
#include "platform/View.h"
#include "platform/ViewNavigator.h"
#include "platform/WebView.h"
#include "skins/File/SharedMediaSkin.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QString errorPrefix = QStringLiteral("错误信息：");
// At this density one layout unit is one device pixel; the scale elsewhere is the density divided
// by it.
constexpr double layoutDensity = 160;
} // namespace

BrowserWindow::BrowserWindow(QWidget* parent)
    : QWidget(parent)
    , m_main(new QWidget(this))
    , m_header(new MultiDPIHGroup(m_main))
    , m_content(new QWidget(m_main))
    , m_votetitle(new QLabel(m_header))
{
    setObjectName(QStringLiteral("BrowserWindow"));
    const SharedMediaSkin& skin = SharedMediaSkin::standard();
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, skin.popupBackground);
    setPalette(page);
    m_main->setObjectName(QStringLiteral("main"));
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setFixedHeight(skin.headerHeight);
    m_header->setAutoFillBackground(true);
    QPalette bar = m_header->palette();
    bar.setColor(QPalette::Window, skin.headerBackground);
    bar.setColor(QPalette::WindowText, skin.headerText);
    m_header->setPalette(bar);
    m_header->setCursor(Qt::PointingHandCursor);
    m_content->setObjectName(QStringLiteral("content"));
    m_votetitle->setObjectName(QStringLiteral("votetitle"));
    m_votetitle->setTextFormat(Qt::PlainText);
    // Mouse events pass through both labels to the header, the one widget the event filter
    // watches.
    m_votetitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* close = new QLabel(QStringLiteral("✕"), m_header);
    close->setObjectName(QStringLiteral("close"));
    close->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_header->row()->addWidget(m_votetitle, 1);
    m_header->row()->addWidget(close);
    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_content, 1);
    // Every tap on the header closes the pop-up, whichever of its parts it lands on.
    m_header->installEventFilter(this);
    // An explicitly hidden child stays hidden when its parent is shown, so the pop-up waits for
    // its own show().
    QWidget::hide();
}

BrowserWindow::~BrowserWindow()
{
    // Still set only when the pop-up is destroyed without close(), for instance along with its
    // parent.
    if (m_webView) {
        m_webView->disconnect(this);
        m_webView->dispose();
        delete m_webView.data();
    }
}

QWidget* BrowserWindow::header() const
{
    return m_header;
}

QRect BrowserWindow::viewport(int densityClass, double W, double H, double Mw, double Mh, double h)
{
    // Centres the area on the screen and takes the header off its top. With density 320 the scale
    // is 2, so a 640 × 360 area on a screen of that size with a header of 40 gives x 0, y 80,
    // width 1280, height 640.
    const double s = densityClass / layoutDensity;
    return QRect(int(std::lround((W * s - Mw * s) / 2)),
        int(std::lround((H * s - Mh * s) / 2 + h * s)), int(std::lround(Mw * s)),
        int(std::lround(Mh * s - h * s)));
}

void BrowserWindow::setTitle(const QString& title)
{
    m_title = title;
    m_votetitle->setText(title);
}

void BrowserWindow::show(const QString& title, const QString& message, const QString& url)
{
    setTitle(title);
    m_message = message;
    m_url = url.isEmpty() ? QString(App::browserpage) : url;
    ViewNavigator* stack = ViewNavigator::instance();
    m_activeView = stack ? stack->activeView() : nullptr;
    QWidget* over = m_activeView ? m_activeView->window() : parentWidget();
    if (over && parentWidget() != over)
        setParent(over);
    // The part of the window left uncovered would stay tappable beside the page.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    QWidget::show();
    raise();
}

void BrowserWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come again after a hide; without the flag each would create another web
    // view.
    if (!m_laidOut) {
        m_laidOut = true;
        layoutComponent();
    }
}

void BrowserWindow::layoutComponent()
{
    fitToParent();
    showweb();
}

void BrowserWindow::fitToParent()
{
    // The pop-up covers the screen it is on: its parent's area, or the screen itself.
    const QSize screen = parentWidget()
        ? parentWidget()->size()
        : (QApplication::primaryScreen() ? QApplication::primaryScreen()->size() : QSize(640, 360));
    setGeometry(QRect(QPoint(0, 0), screen));
    m_main->setGeometry(0, 0, int(width() * m_width), int(height() * m_height));
    if (m_webView)
        placeWebView();
}

void BrowserWindow::showweb()
{
    m_webView = WebView::create(this);
    if (!m_webView) {
        setTitle(errorPrefix + QStringLiteral("无法创建网页视图"));
        return;
    }
    m_webView->setMediaAutoplay(true);
    placeWebView();
    if (!m_webView->load(m_url))
        setTitle(errorPrefix + QStringLiteral("只能打开 http 或 https 地址：") + m_url);
}

void BrowserWindow::placeWebView()
{
    const int density = DensityClass::current();
    const QRect pixels = viewport(
        density, width(), height(), m_main->width(), m_main->height(), m_header->height());
    // Widgets are placed in layout units, the viewport is in device pixels.
    const double s = density / layoutDensity;
    m_webView->setGeometry(QRect(int(std::lround(pixels.x() / s)), int(std::lround(pixels.y() / s)),
        int(std::lround(pixels.width() / s)), int(std::lround(pixels.height() / s))));
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_laidOut)
        fitToParent();
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BrowserWindow::_back()
{
    close();
}

void BrowserWindow::_refresh()
{
    // Reloads the page the user has navigated to, or the first address while the view has no
    // location yet.
    if (m_webView)
        m_webView->load(m_webView->location().isEmpty() ? m_url : m_webView->location());
}

void BrowserWindow::close()
{
    if (m_webView) {
        // Disconnected first, so no signal raised during disposal reaches this object.
        m_webView->disconnect(this);
        m_webView->dispose();
        m_webView->deleteLater();
        m_webView = nullptr;
    }
    // Another pop-up may hold this place by now, and its reference must stay.
    if (App::browserwindow.get() == this)
        App::browserwindow = nullptr;
    QWidget::hide();
    // Deferred because close() can run inside the event filter, while the header, a child of this
    // widget, is still having its event delivered.
    deleteLater();
}
