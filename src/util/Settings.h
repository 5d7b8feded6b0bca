#pragma once

#include "util/BoundedField.h"
#include "util/ChoiceField.h"
#include "util/Field.h"

// Configuration texts that belong to no field of App: the join record's fixed values,
// the stream profiles' hosts and keys and the payment services' host names. Each is a
// setting of the settings file under the name given here; the values below are the
// built-in defaults.
class Settings {
public:
    Settings() = delete;

    static FieldRegistry& registry();

    static inline Field<QString> token { registry(), "token", QStringLiteral("vtx") };
    static inline Field<QString> joinip { registry(), "joinip", QStringLiteral("127.0.0.1") };

    static inline Field<QString> cloudPushHost { registry(), "cloud.pushhost",
        QStringLiteral("push.vantorix.example") };
    static inline Field<QString> cloudPullHost { registry(), "cloud.pullhost",
        QStringLiteral("play.vantorix.example") };
    static inline Field<QString> cloudPushKey { registry(), "cloud.pushkey",
        QStringLiteral("5f2b8c1e9d3a4b7c6e0f1a2b3c4d5e6f") };

    static inline Field<QString> aliyunPushHost { registry(), "aliyun.pushhost",
        QStringLiteral("push.vantorix.example") };
    static inline Field<QString> aliyunPullHost { registry(), "aliyun.pullhost",
        QStringLiteral("play.vantorix.example") };
    static inline Field<QString> aliyunPushKey { registry(), "aliyun.pushkey",
        QStringLiteral("Vx7Push3Ky") };
    static inline Field<QString> aliyunPullKey { registry(), "aliyun.pullkey",
        QStringLiteral("Vx7Pull9Ky") };

    static inline Field<QString> baiduPushHost { registry(), "baidu.pushhost",
        QStringLiteral("push.vantorix.example") };
    static inline Field<QString> baiduPullHost { registry(), "baidu.pullhost",
        QStringLiteral("play.vantorix.example") };

    // Bounds on what peers and servers can make the client hold: the largest
    // signalling message and HTTP answer in bytes, the longest chat body in characters
    // (as it travels, URI-encoded: reading one at the bound takes a few milliseconds),
    // and the most participants a room holds (and so the most raised hands). A class's
    // chat history of 100,000 typical records is about 40 MB, and comes as one message.
    static inline BoundedField signallingMessageLimit { registry(), "limit.signallingmessage",
        64 * 1024 * 1024, 1024, 1024 * 1024 * 1024 };
    static inline BoundedField httpAnswerLimit { registry(), "limit.httpanswer", 16 * 1024 * 1024,
        1024, 1024 * 1024 * 1024 };
    static inline BoundedField chatBodyLimit { registry(), "limit.chatbody", 128 * 1024, 1,
        64 * 1024 * 1024 };
    static inline BoundedField roomCapacity { registry(), "limit.roomcapacity", 10000, 1, 1000000 };
    // The most bubbles the chat panel keeps; the oldest leave first.
    static inline BoundedField chatBubbleLimit { registry(), "limit.chatbubbles", 10000, 1,
        1000000 };
    // What the decoded pictures of one whiteboard canvas may take together, in bytes.
    static inline BoundedField whiteboardPictureLimit { registry(), "limit.whiteboardpictures",
        64 * 1024 * 1024, 1024 * 1024, 1024 * 1024 * 1024 };

    // "synthetic": the test pattern and tone stand in for the camera and microphone even
    // where the machine has devices (demos, and two participants on one machine).
    static inline ChoiceField capture { registry(), "capture",
        { QStringLiteral("devices"), QStringLiteral("synthetic") } };

    // Where the main window opens: "system", or the left or right half of the screen.
    static inline ChoiceField window { registry(), "window",
        { QStringLiteral("system"), QStringLiteral("left"), QStringLiteral("right") } };

    static inline Field<QString> wechatPayHost { registry(), "payment.wechat",
        QStringLiteral("wx.tenpay.com") };
    static inline Field<QString> alipayHost { registry(), "payment.alipay",
        QStringLiteral("mclient.alipay.com") };
};
