#include "platform/WebEngineWebView.h"

#include "platform/WebEngineLogging.h"

#include <QChildEvent>
#include <QNativeGestureEvent>
#include <QTimer>
#include <QWebEngineNavigationRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

#include <unistd.h>

namespace {

// Set before the engine starts, which is when the first page is made.
void prepareEngine()
{
    // Chromium's sandbox refuses to run as root; it is switched off only then.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The landing page is not zoomed, by a pinch on a touch screen either.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-pinch"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-pinch").trimmed());
}

// Schemes the web engine loads itself; every other one belongs to another app.
bool isForAnotherApp(const QUrl& url)
{
    static const QStringList ownSchemes { "http", "https", "about", "data", "blob" };
    return !ownSchemes.contains(url.scheme().toLower());
}

// Zooming is off: Ctrl with the wheel and a touchpad's pinch reach no page.
class NoZoom : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // The page's own widget comes and goes with the page.
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
            break;
        case QEvent::Wheel:
            return static_cast<QWheelEvent*>(event)->modifiers().testFlag(Qt::ControlModifier);
        case QEvent::NativeGesture:
            return static_cast<QNativeGestureEvent*>(event)->gestureType() == Qt::ZoomNativeGesture;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

WebEngineWebView::WebEngineWebView(QWidget* parent)
    : WebView(parent)
{
    prepareEngine();
    WebEngineLogging::keepQuiet();
    m_view = new QWebEngineView(parent);
    m_view->setAttribute(Qt::WA_DeleteOnClose, false);
    // The landing page's settings: media start without a gesture, the page's
    // background shows through in the client's grey, and the page is never zoomed.
    m_view->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    m_view->page()->setBackgroundColor(QColor(0xCED2D0));
    auto* noZoom = new NoZoom(m_view);
    m_view->installEventFilter(noZoom);
    for (QWidget* child : m_view->findChildren<QWidget*>())
        child->installEventFilter(noZoom);
    connect(m_view, &QWebEngineView::urlChanged, this,
        [this](const QUrl& url) { emit locationChanged(url.toString()); });
    // The engine hands no address to the desktop's handler for its scheme: an address
    // for another app (a payment app, say) is refused in every frame, and one the page
    // itself goes to is reported, so that the owner decides what opens it. The engine
    // asks the page about such an address, with its frame, only when its policy lets
    // unknown schemes through; a refusing policy would hide the page's own requests.
    // Pages come from outside: none of them reads local files.
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_view->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    connect(m_view->page(), &QWebEnginePage::navigationRequested, this,
        [this](QWebEngineNavigationRequest& request) {
            if (!isForAnotherApp(request.url()))
                return;
            request.reject();
            if (!request.isMainFrame())
                return;
            // After the engine has finished with the request the owner may load another page.
            QTimer::singleShot(0, this,
                [this, location = request.url().toString()] { emit locationChanged(location); });
        });
    m_view->show();
}

WebEngineWebView::~WebEngineWebView()
{
    dispose();
}

QString WebEngineWebView::location() const
{
    return m_view ? m_view->url().toString() : QString();
}

void WebEngineWebView::goBack()
{
    if (m_view)
        m_view->back();
}

void WebEngineWebView::setGeometry(const QRect& rect)
{
    if (m_view)
        m_view->setGeometry(rect);
}

void WebEngineWebView::hide()
{
    if (m_view)
        m_view->hide();
}

void WebEngineWebView::dispose()
{
    delete m_view.data();
}

void WebEngineWebView::setMediaAutoplay(bool on)
{
    if (m_view)
        m_view->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !on);
}

void WebEngineWebView::loadAddress(const QString& address)
{
    if (m_view)
        m_view->load(QUrl(address));
}
