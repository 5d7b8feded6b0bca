#include "platform/WebEngineWebView.h"

#include <QTimer>
#include <QWebEngineNavigationRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace {
// Chromium's sandbox refuses to run as root; it is switched off only then.
void allowRunningAsRoot()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Schemes the web engine does not load itself.
bool isForAnotherApp(const QUrl& url)
{
    static const QStringList ownSchemes { "http", "https", "about", "data", "blob" };
    return !ownSchemes.contains(url.scheme().toLower());
}

} // namespace

WebEngineWebView::WebEngineWebView(QWidget* parent)
    : WebView(parent)
{
    allowRunningAsRoot();
    m_view = new QWebEngineView(parent);
    m_view->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(m_view, &QWebEngineView::urlChanged, this,
        [this](const QUrl& url) { emit locationChanged(url.toString()); });
    // An address for another app (a payment app, say) never becomes the page's location,
    // so it is reported when the page asks for it; the owner decides what opens it, not
    // the desktop's handler for that scheme.
    // Pages come from outside: none of them reads local files.
    m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    m_view->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    connect(m_view->page(), &QWebEnginePage::navigationRequested, this,
        [this](QWebEngineNavigationRequest& request) {
            if (!request.isMainFrame() || !isForAnotherApp(request.url()))
                return;
            request.reject();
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
