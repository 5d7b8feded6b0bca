#pragma once

#include "platform/DensityClass.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class ViewNavigator;
class View;

// The application: a window around the view stack whose first view is the landing web
// view. It runs the start-up steps and takes the participant into a room when it is
// invoked with a link.
class Vantorix : public QWidget {
    Q_OBJECT
public:
    explicit Vantorix(QWidget* parent = nullptr);
    ~Vantorix() override;

    // The start-up steps: keep-awake, the back key, the model, permissions, audio
    // routing and the update check. Runs once, after the window exists.
    void start();

    // Handles one invocation: the link is the first argument up to its first comma.
    void doInvokeEvent(const QStringList& arguments);

    void checkPermissionMic();
    void checkPermissionCamera();

    // Opens a new device test, kept in `testequipment` of App; one opened before stays.
    void opentestequipment();
    // Closes the device test opened last, when it is open.
    void closetestequipment();

    // Reads the installation's Config.xml: a non-empty `ip` element sets the server.
    static void readConfig(const QString& path = QStringLiteral("Config.xml"));

    // The density, in dpi, that every size of the skins is given at; fixed for the
    // application's life.
    int applicationDPI() const { return m_applicationDPI; }

    ViewNavigator& navigator() const { return *m_navigator; }
    // The update screen waits here while a classroom is open.
    bool isUpdatePending() const { return m_updatePending; }

private:
    // Gives the window a native window drawn in raster once no web view needs more.
    void renewSurface();
    void checkUpdate();
    void showUpdate();
    void enterRoomNow();
    void checkUserCount(const QString& room, const QString& maxnum);

    const int m_applicationDPI = DensityClass::applicationDPI;
    ViewNavigator* m_navigator;
    // The link entry's delay, so the landing view settles before the classroom covers it.
    QTimer m_entryDelay;
    bool m_updatePending = false;
};
