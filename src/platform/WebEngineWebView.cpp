#include "platform/WebEngineWebView.h"

#include <QWebEngineView>

#include <unistd.h>

namespace {
// Chromium's sandbox refuses to run as root; it is switched off only then.
void allowRunningAsRoot()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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

void WebEngineWebView::loadAddress(const QString& address)
{
    if (m_view)
        m_view->load(QUrl(address));
}
