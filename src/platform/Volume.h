#pragma once

#include "platform/DesktopHost.h"
#include "platform/ProgramRun.h"

#include <QObject>
#include <QPointer>

// Reads and sets the speaker's and the microphone's levels through the volume program
// in the install folder ("plugins/Volume/Volume.exe", or "VolumeXP.exe" on Windows XP,
// where it takes one "code,value" argument instead of named switches). Each operation
// starts the program anew; the levels read are stored in `soundvolume` and `micvolume`
// of App. Where the platform cannot start programs, every operation does nothing.
class Volume : public QObject {
    Q_OBJECT
public:
    static constexpr int timeLimitMs = 10000;

    explicit Volume(const DesktopHost& host = DesktopHost::machine(), QObject* parent = nullptr);

    // The volume program, empty where programs cannot be started.
    const QString& program() const { return m_program; }

    // The flag reaches the output handler after the output and is not used.
    void getSoundVolume(bool flag = false);
    void setSoundVolume(int volume);
    void getMicVolume(bool flag = false);
    void setMicVolume(int volume);
    // Reads the gain and drops it.
    void getGainLevel();
    void setGainLevel(int level);

    // The last setting operation's or getGainLevel's program while it runs, else null.
    ProgramRun* process() const { return m_process; }
    const ProgramRun::StartupInfo& nativeProcessStartupInfo() const { return m_startupInfo; }
    const QStringList& args() const { return m_startupInfo.arguments; }

private:
    ProgramRun* run(const QStringList& arguments, bool readOutput);
    void keep(ProgramRun* process);
    QStringList arguments(const char* xpCode, std::initializer_list<QString> switches) const;

    QString m_program;
    bool m_xp = false;
    QPointer<ProgramRun> m_process;
    ProgramRun::StartupInfo m_startupInfo;
};
