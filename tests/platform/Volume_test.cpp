#include "model/App.h"
#include "model/Model.h"
#include "platform/Volume.h"

#include "support/FakeProgram.h"
#include "support/Wait.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {
const QString program = QStringLiteral("plugins/Volume/Volume.exe");
const QString programXp = QStringLiteral("plugins/Volume/VolumeXP.exe");

class VolumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Model::resetForTests();
        fake.write(program);
        fake.write(programXp);
    }
    void TearDown() override { Model::resetForTests(); }

    DesktopHost host(const char* system) const { return { fake.installFolder(), system, true }; }
    // Every program the wrapper started has ended and been let go.
    static bool idle(const Volume& volume) { return volume.findChildren<ProgramRun*>().isEmpty(); }

    FakeProgram fake;
};
} // namespace

TEST_F(VolumeTest, ArgumentsUnderBothSystemTexts)
{
    // Each row holds one operation with its argument list under either system text, and whether
    // the wrapper's args() shows that list afterwards. On XP the command number and its value
    // travel as one argument, so setting 35 gives "2,35"; elsewhere they are separate options.
    const struct {
        const char* name;
        std::function<void(Volume&)> operation;
        QStringList xp;
        QStringList elsewhere;
        bool kept;
    } cases[] = {
        { "getSoundVolume", [](Volume& v) { v.getSoundVolume(); }, { "1" },
            { "-devType", "speaker", "-getVol" }, false },
        { "setSoundVolume", [](Volume& v) { v.setSoundVolume(35); }, { "2,35" },
            { "-devType", "speaker", "-setVol", "35", "-unmute" }, true },
        { "getMicVolume", [](Volume& v) { v.getMicVolume(true); }, { "3" },
            { "-devType", "mic", "-getVol" }, false },
        { "setMicVolume", [](Volume& v) { v.setMicVolume(50); }, { "4,50" },
            { "-devType", "mic", "-setVol", "50", "-unmute" }, true },
        { "getGainLevel", [](Volume& v) { v.getGainLevel(); }, { "5" },
            { "-devType", "mic", "-devName", "麦克风", "-getGainLevel" }, true },
        { "setGainLevel", [](Volume& v) { v.setGainLevel(7); }, { "8,7" },
            { "-devType", "mic", "-setGainLevel", "7" }, true },
    };
    for (const char* system : { "Windows XP Professional", "Debian GNU/Linux 12 (bookworm)" }) {
        const bool xp = QString(system).contains("Windows XP");
        const QString expectedProgram = xp ? programXp : program;
        Volume volume(host(system));
        EXPECT_EQ(volume.program(), fake.installFolder() + "/" + expectedProgram);
        // One wrapper serves the whole table, so args() can still hold an earlier row's list when
        // a row that keeps nothing is checked.
        for (const auto& c : cases) {
            fake.write(expectedProgram);
            c.operation(volume);
            ASSERT_TRUE(testsupport::waitUntil([&] { return idle(volume); })) << c.name;
            const QStringList expected = xp ? c.xp : c.elsewhere;
            EXPECT_EQ(fake.arguments(expectedProgram), expected) << c.name << " " << system;
            if (c.kept) {
                EXPECT_EQ(volume.args(), expected) << c.name;
                EXPECT_EQ(volume.nativeProcessStartupInfo().executable, volume.program());
            } else {
                EXPECT_NE(volume.args(), expected) << c.name << ": a reader keeps no process";
            }
        }
        if (xp) {
            EXPECT_FALSE(fake.hasRun(program)) << "only the XP program runs there";
        }
    }
}

// Output counts only if it is a number above zero that fits; otherwise the stored level stays as
// it was.
TEST_F(VolumeTest, LevelsReadFromTheOutput)
{
    const struct {
        const char* printed;
        int speaker; // soundvolume afterwards, from 100
        int microphone; // micvolume afterwards, from 100
    } cases[] = {
        { "printf 80", 80, 80 },
        { "printf '80\\n'", 80, 80 },
        { "printf 0", 100, 100 },
        { "true", 100, 100 },
        { "printf abc", 100, 100 },
        { "printf -- -5", 100, 100 },
        // The speaker's value is above 0 and its whole part is stored; the microphone's
        // whole part is not above 0.
        { "printf 0.5", 0, 100 },
        { "printf 1e40", 100, 100 },
        // One value written in two pieces is read whole.
        { "printf 8; sleep 0.3; printf 0", 80, 80 },
    };
    Volume volume(host("Debian GNU/Linux 12"));
    for (const auto& c : cases) {
        fake.write(program, c.printed);
        // Both levels start each row at 100, so a result of 100 means that nothing was stored.
        // That includes "printf 0" and the far too large 1e40.
        App::soundvolume = 100;
        App::micvolume = 100;
        volume.getSoundVolume();
        volume.getMicVolume();
        // Both readers run at the same time, and the wait covers the two of them.
        ASSERT_TRUE(testsupport::waitUntil([&] { return idle(volume); })) << c.printed;
        EXPECT_EQ(App::soundvolume.get(), c.speaker) << c.printed;
        EXPECT_EQ(App::micvolume.get(), c.microphone) << c.printed;
    }
}

TEST_F(VolumeTest, ProgramThatKeepsRunningStillGivesItsValue)
{
    fake.write(program, "echo $$ > \"$0.pid\"; printf 64; exec sleep 30");
    auto volume = std::make_unique<Volume>(host("Debian GNU/Linux 12"));
    volume->getSoundVolume();
    ASSERT_TRUE(testsupport::waitUntil([&] { return App::soundvolume.get() == 64; }));
    QFile pidFile(fake.installFolder() + "/" + program + ".pid");
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0) << "still running while the wrapper lives";
    volume.reset(); // ends the program it started
    // Ended and reaped: no such process any more.
    EXPECT_TRUE(testsupport::waitUntil([&] { return ::kill(pid, 0) != 0 && errno == ESRCH; }));
}

TEST_F(VolumeTest, NothingWithoutAProgramOrChildProcesses)
{
    // The false says that child processes are unavailable: the program path stays empty and the
    // operations do nothing.
    Volume unsupported({ fake.installFolder(), "Debian GNU/Linux 12", false });
    EXPECT_TRUE(unsupported.program().isEmpty());
    unsupported.getSoundVolume();
    unsupported.setSoundVolume(20);
    EXPECT_FALSE(unsupported.process());
    EXPECT_TRUE(unsupported.args().isEmpty());
    EXPECT_TRUE(idle(unsupported));
    EXPECT_FALSE(fake.hasRun(program));

    // Here processes are available but the file is gone, so starting fails. The wrapper must still
    // let go of its children, or the wait below would time out.
    QFile::remove(fake.installFolder() + "/" + program);
    Volume missing(host("Debian GNU/Linux 12"));
    missing.getSoundVolume();
    missing.getMicVolume();
    ASSERT_TRUE(testsupport::waitUntil([&] { return idle(missing); }));
    EXPECT_EQ(App::soundvolume.get(), 100);
    EXPECT_EQ(App::micvolume.get(), 100);
}
