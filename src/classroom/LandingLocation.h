#pragma once

#include "classroom/RoomVisit.h"

#include <QString>

// What the landing view does with a new location of its web page. The tests run in a
// fixed order and the first that matches decides; every other location is left to the
// web view.
class LandingLocation {
public:
    enum class Kind {
        // Left to the web view (also a room link whose name or title is not valid
        // percent-encoding: the page stays and nothing is stored).
        None,
        // `visit` holds the values; the room settings are asked for `visit.room`.
        EnterRoom,
        // A payment app's address: handed to the device while the web view goes home.
        OpenAppAndGoHome,
        // The payment page: `address` (with "&from=ios") to the browser, the web view back.
        OpenBrowserAndGoBack,
        // WeChat Pay's return: `address` loaded 3000 ms later.
        LoadLater,
        // `address` to the device's browser.
        OpenBrowser,
    };

    static LandingLocation route(const QString& location);

    Kind kind = Kind::None;
    QString address;
    RoomVisit visit;
};
