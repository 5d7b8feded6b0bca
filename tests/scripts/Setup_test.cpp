/*
 * Judges scripts/setup by its exit code, its error text and the commands it calls. Each test gets
 * a fresh temporary directory that holds the commands, the log and the policy hook. run() passes
 * the wanted answers to the stubs through environment variables, starts the script and hands back
 * what was logged. The log lasts for one run while stubs and hook stay, so a test can add a
 * command or a hook and run again.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs scripts/setup on a PATH of stand-ins: `id`, `dpkg-query`, `apt-get`, the service
// helpers and, when asked, `sudo` record what they were asked and answer as the case
// says; a few real tools are linked in, and nothing else is found.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(bin());
        // Linked one by one because PATH will hold nothing but this directory. A tool the machine
        // lacks stops the set-up here, with its name, rather than failing later inside the script.
        for (const char* tool : { "bash", "sh", "grep", "chmod", "rm", "cat", "dirname" }) {
            const QString real = QStandardPaths::findExecutable(tool);
            ASSERT_FALSE(real.isEmpty()) << tool;
            QFile::link(real, bin() + "/" + tool);
        }
        stub("id", "echo \"$STUB_UID\"");
        // The last argument is taken as the package name. Spaces around both the list and the name
        // make it match whole words, so "cmake" in the list does not make "cmake-data" missing. An
        // empty list matches no name, and every package then counts as installed.
        stub("dpkg-query",
            "case \" $STUB_MISSING \" in *\" ${@: -1} \"*) exit 1 ;; esac\n"
            "echo 'install ok installed'");
        // update ends with the status the case asks for and never reaches the hook. Other
        // subcommands run the hook if it is executable and log its exit status after their own
        // line.
        stub("apt-get",
            "echo \"apt-get $*\" >>\"$LOG\"\n"
            "if [ \"$1\" = update ]; then exit \"$STUB_UPDATE_RC\"; fi\n"
            "if [ -x \"$VANTORIX_POLICY_RC\" ]; then \"$VANTORIX_POLICY_RC\"; echo \"policy $?\" "
            ">>\"$LOG\"; fi");
        stub("deb-systemd-helper", "echo \"deb-systemd-helper $*\" >>\"$LOG\"");
        stub("update-rc.d", "echo \"update-rc.d $*\" >>\"$LOG\"");
    }

    QString bin() const { return m_dir.filePath("bin"); }
    QString policyPath() const { return m_dir.filePath("policy-rc.d"); }

    void stub(const QString& name, const QString& body)
    {
        QFile file(bin() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/bash\n" + body + "\n").toUtf8());
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    struct Result {
        int exitCode;
        QString errors;
        QStringList calls;
    };

    Result run(const QString& uid, const QString& missing, int updateExitCode = 0)
    {
        QProcess process;
        // Starts empty instead of copying the test's own environment, so the host's PATH and
        // settings do not leak in.
        QProcessEnvironment environment;
        environment.insert("PATH", bin());
        environment.insert("STUB_UID", uid);
        environment.insert("STUB_MISSING", missing);
        environment.insert("STUB_UPDATE_RC", QString::number(updateExitCode));
        environment.insert("LOG", m_dir.filePath("log"));
        environment.insert("VANTORIX_POLICY_RC", policyPath());
        process.setProcessEnvironment(environment);
        process.start(bin() + "/bash", { VANTORIX_SOURCE_DIR "/scripts/setup" });
        EXPECT_TRUE(process.waitForFinished(30000));
        QStringList calls;
        QFile log(m_dir.filePath("log"));
        // With no call logged there is no file, and the list stays empty. Removing the log keeps
        // one run's calls out of the next.
        if (log.open(QIODevice::ReadOnly)) {
            calls = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
            log.remove();
        }
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()), calls };
    }

    QTemporaryDir m_dir;
};

TEST_F(SetupTest, NothingMissingNeedsNoRoot)
{
    const Result result = run("1000", "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.calls.isEmpty());
}

TEST_F(SetupTest, WithoutRootOrSudoItSaysWhatToDo)
{
    const Result result = run("1000", "cmake");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains("needs root")) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains("sudo")) << result.errors.toStdString();
    EXPECT_TRUE(result.calls.isEmpty());

    // Drops a leading -n, logs just the command's name and then runs it with its arguments. The
    // user id still reads 1000 under this sudo.
    stub("sudo", "if [ \"$1\" = -n ]; then shift; fi\necho \"sudo $1\" >>\"$LOG\"\n\"$@\"");
    const Result withSudo = run("1000", "cmake");
    EXPECT_EQ(withSudo.exitCode, 0) << withSudo.errors.toStdString();
    EXPECT_TRUE(withSudo.calls.contains("sudo apt-get")) << withSudo.calls.join('|').toStdString();
}

TEST_F(SetupTest, AnUnreachableArchiveGivesAClearMessage)
{
    // The 100 becomes the exit status of apt-get update. The search below covers all logged lines,
    // so an install call in any form fails the test.
    const Result result = run("0", "cmake", 100);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains("cannot reach the Debian package archive"))
        << result.errors.toStdString();
    EXPECT_FALSE(result.calls.join('|').contains("install"));
}

TEST_F(SetupTest, NginxIsInstalledWithoutStartingOrEnablingTheSystemService)
{
    const Result result = run("0", "nginx-light libnginx-mod-rtmp");
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    // Compared as a whole list, so order counts and an extra call fails. The 101 is the status by
    // which a policy-rc.d hook forbids an action; it follows the install line because the stub
    // logs its arguments before it runs the hook.
    const QStringList expected { "apt-get update -qq",
        "apt-get install -y -qq --no-install-recommends nginx-light libnginx-mod-rtmp",
        "policy 101", "deb-systemd-helper disable nginx.service", "update-rc.d nginx disable" };
    EXPECT_EQ(result.calls, expected) << result.calls.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(policyPath())) << "the hook goes once the install is done";

    // A hook the machine has is left as it is.
    QFile own(policyPath());
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("#!/bin/sh\nexit 0\n");
    own.close();
    own.setPermissions(own.permissions() | QFileDevice::ExeOwner);
    // A package has to be missing again, or apt-get would not run and the hook would not be
    // consulted.
    const Result kept = run("0", "cmake");
    EXPECT_TRUE(kept.calls.contains("policy 0"));
    EXPECT_TRUE(QFile::exists(policyPath()));
}

} // namespace
