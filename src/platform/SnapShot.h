#pragma once

#include "platform/DesktopHost.h"
#include "platform/ProgramRun.h"

#include <QImage>
#include <QObject>

#include <memory>

// Takes a screen snapshot through the snapshot program in the install folder
// ("plugins/SnapShot/SnapShot.exe action snapshot"), which leaves its picture on the
// system clipboard. Each time the program ends with a picture on the clipboard, that
// picture becomes bitmapData and "snapshot_complete" is sent; without one nothing is
// sent, whatever the program's exit code. A run that crashed or was killed at its time
// limit is a failure: nothing is sent. Where the platform cannot start programs,
// start() does nothing.
class SnapShot : public QObject {
    Q_OBJECT
public:
    static inline const QString SNAPSHOT_COMPLETE = QStringLiteral("snapshot_complete");
    // Long enough for a user who picks the area to capture.
    static constexpr int timeLimitMs = 120000;

    explicit SnapShot(const DesktopHost& host = DesktopHost::machine(), QObject* parent = nullptr);
    ~SnapShot() override;

    void start();
    // The picture of the last snapshot, null before the first.
    const QImage& bitmapData() const { return m_bitmapData; }
    // Null where programs cannot be started.
    const ProgramRun* process() const { return m_process.get(); }

signals:
    // The event's type: SNAPSHOT_COMPLETE.
    void snapshotComplete(const QString& type);

private:
    void takeClipboard(bool exited);

    std::unique_ptr<ProgramRun> m_process;
    QImage m_bitmapData;
};
