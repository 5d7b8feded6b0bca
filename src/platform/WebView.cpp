/*
 * Makes web views through a replaceable factory and passes only web addresses on to loadAddress().
 */
#include "platform/WebView.h"

#include "platform/WebEngineWebView.h"
#include "util/OutsideAddress.h"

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

bool WebView::load(const QString& address)
{
    if (!OutsideAddress::isWebAddress(address))
        return false;
    loadAddress(address);
    // Means that loading was requested, not that the page arrived.
    return true;
}
