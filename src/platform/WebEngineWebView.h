/*
 * Declares the web view that wraps a QWebEngineView and reports its address changes through
 * locationChanged().
 */
#pragma once

#include "platform/WebView.h"

#include <QPointer>

class QWebEngineView;

// The web view on Qt WebEngine.
class WebEngineWebView : public WebView {
    Q_OBJECT
public:
    explicit WebEngineWebView(QWidget* parent);
    ~WebEngineWebView() override;

    QString location() const override;
    void goBack() override;
    void setGeometry(const QRect& rect) override;
    void hide() override;
    void dispose() override;
    void setMediaAutoplay(bool on) override;

protected:
    void loadAddress(const QString& address) override;

private:
    // The parent widget may delete the view first; this pointer then becomes null.
    QPointer<QWebEngineView> m_view;
};
