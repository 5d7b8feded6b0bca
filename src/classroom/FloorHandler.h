#pragma once

#include "model/Record.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class ClassroomShell;

// Floor, hand and publisher: who is on the played list `uservideos`, when the local
// participant's publisher starts, changes devices and stops, the raised hands, and the
// shell's floor icons.
class FloorHandler {
public:
    explicit FloorHandler(ClassroomShell& shell)
        : m_shell(shell)
    {
    }

    // "hand": the sender's broadcast joins `handlist` once.
    void raiseHand(const QJsonObject& message);
    // The consequences of one "changeuserfields" for the entry of `id` (already
    // changed) whose `video` and `mic` were named with these values (none: not named).
    void changeFloor(const RecordPtr& entry, const QString& id, std::optional<QStringView> video,
        std::optional<QStringView> mic);

    void addVideo(const RecordPtr& record);
    void removeVideo(const QString& id);
    void removePublisherIfAny();

    // The settings records a new publisher gets.
    static QJsonObject videoSettings(bool publish);
    static QJsonObject audioSettings(bool publish);

private:
    void grantDevices(bool camera, bool microphone);

    ClassroomShell& m_shell;
};
