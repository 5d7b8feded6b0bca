#include "SnapShot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

SnapShot::SnapShot(const DesktopHost& host, QObject* parent)
    : QObject(parent)
{
    if (!host.childProcesses)
        return;
    m_process = std::make_unique<ProgramRun>(
        ProgramRun::StartupInfo {
            host.installFolder + QStringLiteral("/plugins/SnapShot/SnapShot.exe"),
            { QStringLiteral("action"), QStringLiteral("snapshot") } },
        timeLimitMs);
    connect(m_process.get(), &ProgramRun::ended, this, &SnapShot::takeClipboard);
}

SnapShot::~SnapShot() = default;

void SnapShot::start()
{
    // The picture comes by the clipboard, so standard output is not read.
    if (m_process)
        m_process->start(false);
}

// A program that crashed or ran out of time took no snapshot, whatever an earlier one
// left on the clipboard.
void SnapShot::takeClipboard(bool exited)
{
    if (!exited)
        return;
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    if (!content || !content->hasImage())
        return;
    const QImage picture = qvariant_cast<QImage>(content->imageData());
    if (picture.isNull())
        return;
    m_bitmapData = picture;
    emit snapshotComplete(SNAPSHOT_COMPLETE);
}
