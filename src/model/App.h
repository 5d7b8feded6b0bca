#pragma once

#include "model/ObservableList.h"
#include "model/SignallingChannel.h"
#include "util/BoundedField.h"
#include "util/Field.h"

#include <QJsonValue>
#include <QPointer>
#include <QStringList>

#include <climits>

// The application-wide settings and run-time state. Never instantiated: every field
// exists once for the process and announces its changes on `registry().notifier()`.
// Endpoint defaults point at a meeting server on this machine; a settings file
// (ConfigFile) replaces any of them by name.
class App {
public:
    App() = delete;

    static FieldRegistry& registry();

    static inline BoundedField version { registry(), "version", 2, 0, INT_MAX };
    static inline Field<QJsonValue> roominfo { registry(), "roominfo", QJsonValue::Null };
    static inline Field<QPointer<QObject>> browserwindow { registry(), "browserwindow", nullptr };
    static inline Field<QPointer<QObject>> testequipment { registry(), "testequipment", nullptr };
    static inline Field<QPointer<QObject>> popupvideo { registry(), "popupvideo", nullptr };
    static inline Field<SignallingChannel*> im { registry(), "im", nullptr };
    static inline Field<QString> code { registry(), "code", QStringLiteral("h263") };
    static inline Field<QString> os { registry(), "os", QStringLiteral("mobile") };
    static inline BoundedField handtime { registry(), "handtime", 15, 1, 3600 };
    static inline BoundedField soundvolume { registry(), "soundvolume", 100, 0, 100 };
    static inline BoundedField micvolume { registry(), "micvolume", 100, 0, 100 };
    static inline BoundedField fps { registry(), "fps", 15, 1, 60 };
    static inline BoundedField keyFrameInterval { registry(), "keyFrameInterval", 25, 1, 600 };
    static inline BoundedField videoquality { registry(), "videoquality", 80, 0, 100 };
    static inline BoundedField encodeQuality { registry(), "encodeQuality", 6, 0, 10 };
    static ObservableList& userlist();
    static ObservableList& uservideos();
    static ObservableList& handlist();
    static ObservableList& messagelist();
    static inline Field<QString> cameraindex { registry(), "cameraindex", QStringLiteral("0") };
    static inline Field<QString> micindex { registry(), "micindex", QStringLiteral("0") };
    static inline Field<QString> speakindex { registry(), "speakindex", QStringLiteral("0") };
    static inline Field<QString> resolution { registry(), "resolution", QStringLiteral("640x480") };
    static inline Field<QString> ip { registry(), "ip", QStringLiteral("127.0.0.1") };
    static inline Field<QString> website { registry(), "website",
        QStringLiteral("https://www.vantorix.example/wap/?device=android") };
    static inline Field<QString> redirecturl { registry(), "redirecturl",
        QStringLiteral("https://www.vantorix.example/wap/?device=android") };
    static inline Field<QString> checkupdate { registry(), "checkupdate",
        QStringLiteral("https://www.vantorix.example/resignpath/config/checkupdate.txt") };
    static inline Field<QJsonValue> updatejson { registry(), "updatejson", QJsonValue::Null };
    static inline Field<QString> websiteapi { registry(), "websiteapi",
        QStringLiteral("https://www.vantorix.example") };
    static inline Field<QString> httpservice { registry(), "httpservice",
        QStringLiteral("http://127.0.0.1:8086/api/?") };
    static inline Field<QString> imurl { registry(), "imurl",
        QStringLiteral("ws://127.0.0.1:8086/websocket/?request=") };
    static inline Field<QString> documenturl { registry(), "documenturl",
        QStringLiteral("http://127.0.0.1:8086/api/?") };
    static inline BoundedField calltherolltime { registry(), "calltherolltime", 20, 0, 86400 };
    static inline Field<QString> whiteboard { registry(), "whiteboard",
        QStringLiteral("http://127.0.0.1:8086/api/?") };
    static inline Field<QString> flexpaper { registry(), "flexpaper",
        QStringLiteral("http://127.0.0.1:8086/api/?action=getflexpaper&room={room}") };
    static inline Field<QString> whiteboardimage { registry(), "whiteboardimage",
        QStringLiteral("http://127.0.0.1:5080/webservice2/uploadwidthheight") };
    static inline Field<QString> rtmp { registry(), "rtmp",
        QStringLiteral("rtmp://127.0.0.1:1935/live") };
    static inline Field<QString> rtmpserver { registry(), "rtmpserver", QStringLiteral("custom") };
    static inline Field<QString> getusernum { registry(), "getusernum",
        QStringLiteral("https://www.vantorix.example/api/?action=getusernum&room={room}") };
    // The page the web pop-up shows when it is given no address.
    static inline Field<QString> browserpage { registry(), "browserpage",
        QStringLiteral("https://www.vantorix.example/wap/blank.html") };
    static inline Field<QString> fileurl { registry(), "fileurl", QString("") };
    static inline Field<QString> forceexitmessage { registry(), "forceexitmessage",
        QStringLiteral("您被管理员请出了课堂") };
    static inline BoundedField forceexitsecond { registry(), "forceexitsecond", 3, 0, 3600 };

    // Resets the run-time state: the operating system's short name, the room's lists,
    // the camera and microphone choice and the capture size.
    // The camera choice falls back to the last of `cameras`, the device's list.
    static void init(const QStringList& cameras);
    // The local store "cookies": reading a missing key stores and returns the default.
    static QString getcookie(const QString& key, const QString& defaultValue = QString(""));
    static void setcookie(const QString& key, const QString& value = QString(""));
    static void setIp(const QString& address);
    // Push server, push stream name, pull server, pull stream name.
    static QStringList getstream(const QString& streamId);
    static int getVideoBandWidthByWidth(int width);

    // "and", "ios", "win", "lin", "mac": the first three letters of the system's name.
    static QString systemShortName();

    // Empties the local store; part of Model::resetForTests.
    static void clearStoreForTests();
};
