/*
 * Holds the local participant's state for the whole process, so the message builders read the
 * current values whenever they write a message. Every field hands the one registry its name and
 * its starting text.
 */
#pragma once

#include "util/Field.h"

// The local participant. Never instantiated; every field is a text that announces its
// changes on `registry().notifier()`.
class User {
public:
    User() = delete;

    static FieldRegistry& registry();
    static QString defaultId();
    static QString defaultUserId();

    // Calling registry() creates the registry before the first field needs it, in whatever order
    // static objects are initialised, and so it is also destroyed after the fields.
    static inline Field<QString> avatar { registry(), "avatar", QString() };
    static inline Field<QString> sex { registry(), "sex", QString() };
    static inline Field<QString> id { registry(), "id", defaultId() };
    static inline Field<QString> userid { registry(), "userid", defaultUserId() };
    static inline Field<QString> username { registry(), "username", QStringLiteral("游客手机端") };
    // A role number as text: Role::row turns "4" into the fourth row of its table.
    static inline Field<QString> role { registry(), "role", QStringLiteral("4") };
    static inline Field<QString> ip { registry(), "ip", QStringLiteral("127.0.0.1") };
    static inline Field<QString> video { registry(), "video", QStringLiteral("off") };
    static inline Field<QString> mic { registry(), "mic", QStringLiteral("off") };
    static inline Field<QString> whiteboard { registry(), "whiteboard", QStringLiteral("off") };
    static inline Field<QString> sharescreen { registry(), "sharescreen", QStringLiteral("off") };
    static inline Field<QString> gaopaiyi { registry(), "gaopaiyi", QStringLiteral("off") };
    static inline Field<QString> room { registry(), "room", QStringLiteral("5") };
    static inline Field<QString> device { registry(), "device", QStringLiteral("mobile") };
    static inline Field<QString> gag { registry(), "gag", QStringLiteral("off") };
};
