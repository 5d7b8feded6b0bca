#pragma once

#include "platform/WebView.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// A web view without a browser: records what it is asked to do ("load ADDRESS", "back",
// "hide", "dispose", "autoplay on") and reports locations the test gives it. While it lives it is
// what WebView::create makes.
class RecordingWebView : public WebView {
    Q_OBJECT
public:
    explicit RecordingWebView(QWidget* parent = nullptr);

    // Makes every later WebView::create give a RecordingWebView, and records the last.
    class Install {
    public:
        Install();
        ~Install();
        RecordingWebView* last() const { return m_last; }

    private:
        Factory m_previous;
        QPointer<RecordingWebView> m_last;
    };

    const QStringList& calls() const { return m_calls; }
    // As if the page went to the location.
    void visit(const QString& location);

    QString location() const override { return m_location; }
    void goBack() override;
    void hide() override;
    void dispose() override;
    void setMediaAutoplay(bool on) override;
    void setGeometry(const QRect& rect) override { m_geometry = rect; }
    QRect geometry() const { return m_geometry; }

protected:
    void loadAddress(const QString& address) override;

private:
    QStringList m_calls;
    QString m_location;
    QRect m_geometry;
};
