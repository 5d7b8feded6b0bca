#include "platform/WebView.h"

#include "platform/WebEngineWebView.h"

#include <QUrl>

WebView::Factory& WebView::factory()
{
    static Factory make = [](QWidget* parent) -> WebView* { return new WebEngineWebView(parent); };
    return make;
}

WebView* WebView::create(QWidget* parent)
{
    return factory()(parent);
}

bool WebView::isWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool WebView::load(const QString& address)
{
    if (!isWebAddress(address))
        return false;
    loadAddress(address);
    return true;
}
