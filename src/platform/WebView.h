#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// A native web view: loads an address, reports every change of its location, goes back
// in its history, can be hidden and is disposed of when its owner is done with it.
// Only http and https addresses are loaded; others are refused.
class WebView : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<WebView*(QWidget* parent)>;

    using QObject::QObject;

    // Makes a web view inside the parent widget: the Qt WebEngine one unless a test has
    // put another factory in place.
    static WebView* create(QWidget* parent);
    static Factory& factory();

    // False (and nothing loads) when the address is not http or https.
    bool load(const QString& address);
    virtual QString location() const = 0;
    virtual void goBack() = 0;
    virtual void setGeometry(const QRect& rect) = 0;
    virtual void hide() = 0;
    // Lets go of the page and its widget; the object itself stays until its owner
    // deletes it, and does nothing more.
    virtual void dispose() = 0;
    // Lets media in pages start without a tap of the user.
    virtual void setMediaAutoplay(bool on) = 0;

signals:
    void locationChanged(const QString& location);

protected:
    virtual void loadAddress(const QString& address) = 0;
};
