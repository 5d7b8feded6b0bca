#pragma once

#include "model/ICommunication.h"
#include "platform/View.h"
#include "platform/WebView.h"

#include <QPointer>

class BitrateEvent;

// The landing view: the operator's web site over the whole view. It watches every new
// location of the page: room links enter the room, payment pages go to the device.
class BrowserView : public View, public ICommunication {
    Q_OBJECT
public:
    explicit BrowserView(QWidget* parent = nullptr);
    ~BrowserView() override;

    void setMessage(const QJsonObject&) override { }

    void onLocationChanging(const QString& location);
    static void getroominfo(const QString& room);

    // The web view while the view has one (from its first showing until removal).
    WebView* webView() const { return m_web; }

protected:
    void activated() override;
    void removed() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showweb();
    void onBus(const BitrateEvent& event);
    void enterRoom(const struct RoomVisit& visit);

    QPointer<WebView> m_web;
    bool m_shown = false;
};
