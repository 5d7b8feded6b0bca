/*
 * Notes the requests made to a web view and holds a location in place of a page. Install swaps the
 * view factory and puts the earlier one back, so nested installs must end in reverse order.
 */
#include "support/RecordingWebView.h"

RecordingWebView::RecordingWebView(QWidget* parent)
    : WebView(parent)
{
}

RecordingWebView::Install::Install()
    : m_previous(factory())
{
    factory() = [this](QWidget* parent) -> WebView* {
        auto* view = new RecordingWebView(parent);
        m_last = view;
        return view;
    };
}

RecordingWebView::Install::~Install()
{
    factory() = m_previous;
}

void RecordingWebView::visit(const QString& location)
{
    m_location = location;
    emit locationChanged(location);
}

void RecordingWebView::goBack()
{
    m_calls << QStringLiteral("back");
}

void RecordingWebView::hide()
{
    m_calls << QStringLiteral("hide");
}

void RecordingWebView::dispose()
{
    m_calls << QStringLiteral("dispose");
}

void RecordingWebView::loadAddress(const QString& address)
{
    m_calls << QStringLiteral("load ") + address;
    // The location changes without a locationChanged signal; only visit() emits that here.
    m_location = address;
}

void RecordingWebView::setMediaAutoplay(bool on)
{
    m_calls << (on ? QStringLiteral("autoplay on") : QStringLiteral("autoplay off"));
}
