/*
 * Turns each level operation into a separate run of an external volume program, with coded
 * arguments on Windows XP and named switches elsewhere. run() starts a ProgramRun that is deleted
 * once it ends or fails to start. The level reads parse its output into App, while the setters and
 * getGainLevel() pass the run to keep(), which records it for process() and args().
 */
#include "Volume.h"

#include "model/App.h"
#include "platform/JEventDelegate.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {
const QString devType = QStringLiteral("-devType");
const QString speaker = QStringLiteral("speaker");
const QString mic = QStringLiteral("mic");
const QString setVol = QStringLiteral("-setVol");
const QString getVol = QStringLiteral("-getVol");
const QString unmute = QStringLiteral("-unmute");

// The program's output as one number, or none when it is not one (or is too large to be
// a level at all).
std::optional<double> level(const QString& output)
{
    bool ok = false;
    const double value = output.trimmed().toDouble(&ok);
    // Converting a double outside the range of int is undefined, so such values are refused before
    // the callers convert. "42\n" gives 42; empty output gives none.
    if (!ok || !std::isfinite(value) || std::abs(value) > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

// The speaker's level counts when the value is above 0 (0.5 stores 0).
void storeSoundVolume(const QString& output, bool)
{
    // Output is sent again as it grows: "7" followed by "75" stores 7, then 75.
    if (const auto value = level(output); value && *value > 0)
        App::soundvolume = int(*value);
}

// The microphone's level counts when its whole part is above 0 (0.5 stores nothing).
void storeMicVolume(const QString& output, bool)
{
    if (const auto value = level(output); value && int(*value) > 0)
        App::micvolume = int(*value);
}
} // namespace

Volume::Volume(const DesktopHost& host, QObject* parent)
    : QObject(parent)
    , m_xp(host.systemText.contains(QLatin1String("Windows XP")))
{
    // Otherwise the path stays empty, which run() tests before it starts anything.
    if (host.childProcesses)
        m_program = host.installFolder + QStringLiteral("/plugins/Volume/")
            + (m_xp ? QStringLiteral("VolumeXP.exe") : QStringLiteral("Volume.exe"));
}

QStringList Volume::arguments(const char* xpCode, std::initializer_list<QString> switches) const
{
    // getSoundVolume() gets {"1"} on XP and {"-devType", "speaker", "-getVol"} elsewhere.
    if (m_xp)
        return { QLatin1String(xpCode) };
    return QStringList(switches);
}

ProgramRun* Volume::run(const QStringList& arguments, bool readOutput)
{
    if (m_program.isEmpty())
        return nullptr;
    auto* process = new ProgramRun({ m_program, arguments }, timeLimitMs, this);
    connect(process, &ProgramRun::ended, process, &QObject::deleteLater);
    // If the start fails within start(), deleteLater still leaves the returned pointer valid until
    // control is back in the event loop.
    connect(process, &ProgramRun::failedToStart, process, &QObject::deleteLater);
    process->start(readOutput);
    return process;
}

void Volume::keep(ProgramRun* process)
{
    if (!process)
        return;
    // The pointer becomes null when the run is deleted; the start-up info is a copy and outlives
    // it.
    m_process = process;
    m_startupInfo = process->startupInfo();
}

void Volume::getSoundVolume(bool flag)
{
    if (ProgramRun* process = run(arguments("1", { devType, speaker, getVol }), true))
        connect(
            process, &ProgramRun::output, this, JEventDelegate::create(&storeSoundVolume, flag));
}

void Volume::setSoundVolume(int volume)
{
    const QString v = QString::number(volume);
    // Volume 30 gives "2,30" on XP; elsewhere -unmute follows the value, even when that is 0.
    keep(run(m_xp ? QStringList { QStringLiteral("2,") + v }
                  : QStringList { devType, speaker, setVol, v, unmute },
        false));
}

void Volume::getMicVolume(bool flag)
{
    if (ProgramRun* process = run(arguments("3", { devType, mic, getVol }), true))
        connect(process, &ProgramRun::output, this, JEventDelegate::create(&storeMicVolume, flag));
}

void Volume::setMicVolume(int volume)
{
    const QString v = QString::number(volume);
    keep(run(m_xp ? QStringList { QStringLiteral("4,") + v }
                  : QStringList { devType, mic, setVol, v, unmute },
        false));
}

void Volume::getGainLevel()
{
    keep(run(arguments("5",
                 { devType, mic, QStringLiteral("-devName"), QStringLiteral("麦克风"),
                     QStringLiteral("-getGainLevel") }),
        false));
}

void Volume::setGainLevel(int level)
{
    const QString v = QString::number(level);
    // Level 2 gives "8,2" on XP. Unlike the volume setters, this passes no -unmute.
    keep(run(m_xp ? QStringList { QStringLiteral("8,") + v }
                  : QStringList { devType, mic, QStringLiteral("-setGainLevel"), v },
        false));
}
