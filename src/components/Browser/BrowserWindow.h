#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class MultiDPIHGroup;
class QLabel;
#include "platform/WebView.h"

// A pop-up over the whole screen that shows one web address below a header, following
// every resize of the window it covers; a tap anywhere on the header closes it for good.
// `browserwindow` of App holds it while it is open. The first address must be http or
// https; the page then navigates freely, but the web view never opens local files.
class BrowserWindow : public QWidget {
    Q_OBJECT
public:
    explicit BrowserWindow(QWidget* parent = nullptr);
    ~BrowserWindow() override;

    // The web view's place in device pixels, for a screen of W × H layout units, the
    // content area Mw × Mh and a header h high, at the density class.
    static QRect viewport(int densityClass, double W, double H, double Mw, double Mh, double h);

    // Opens the pop-up over the active view; without an address, the placeholder page.
    void show(const QString& title = QString(), const QString& message = QString(),
        const QString& url = QString());
    // Closes it as a tap on the header does.
    void _back();
    void _refresh();

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString url() const { return m_url; }
    WebView* webView() const { return m_webView; }
    QWidget* activeView() const { return m_activeView; }
    QWidget* header() const;
    QLabel* votetitle() const { return m_votetitle; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutComponent();
    // Covers the parent (or the screen) again, the page's place with it.
    void fitToParent();
    void showweb();
    void placeWebView();
    void close();
    void setTitle(const QString& title);

    QString m_title;
    QString m_message;
    QString m_url;
    QPointer<WebView> m_webView;
    QPointer<QWidget> m_activeView;
    double m_width = 1;
    double m_height = 1;
    bool m_laidOut = false;
    QWidget* m_main;
    MultiDPIHGroup* m_header;
    QWidget* m_content;
    QLabel* m_votetitle;
};
