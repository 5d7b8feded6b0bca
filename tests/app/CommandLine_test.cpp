#include "app/CommandLine.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TheSettingsFileInEitherFormAndTheRestAsTheInvocation)
{
    struct Case {
        QStringList arguments;
        QString configPath;
        QStringList invocation;
        bool error;
    };
    const QString link = QStringLiteral("vantorix://action=gotomeeting&id=1");
    const Case cases[] = {
        { { "vantorix", link }, "", { link }, false },
        { { "vantorix", "--config", "a.conf", link }, "a.conf", { link }, false },
        { { "vantorix", "--config=a.conf", link }, "a.conf", { link }, false },
        { { "vantorix", link, "--config=a=b.conf" }, "a=b.conf", { link }, false },
        // The first file given is read, whichever way each was written.
        { { "vantorix", "--config=a.conf", "--config", "b.conf", link }, "a.conf", { link },
            false },
        { { "vantorix", "--config", "a.conf", "--config=b.conf" }, "a.conf", {}, false },
        // An option without its file is an error, not a silent start without settings.
        { { "vantorix", "--config=", link }, "", { link }, true },
        { { "vantorix", link, "--config" }, "", { link }, true },
        // Only the option itself is taken, not a word that begins like it.
        { { "vantorix", "--configure", link }, "", { "--configure", link }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine commandLine(c.arguments);
        EXPECT_EQ(commandLine.configPath(), c.configPath);
        EXPECT_EQ(commandLine.invocation(), c.invocation);
        EXPECT_EQ(!commandLine.error().isEmpty(), c.error);
    }
}

TEST(CommandLine, WithoutTheOptionTheEnvironmentNamesTheFile)
{
    qputenv("VANTORIX_CONFIG", "env.conf");
    EXPECT_EQ(CommandLine({ "vantorix" }).configPath(), "env.conf");
    EXPECT_EQ(CommandLine({ "vantorix", "--config=own.conf" }).configPath(), "own.conf");
    qunsetenv("VANTORIX_CONFIG");
}

// The client program itself with a bad settings file: it stops before it opens anything,
// with the same message whichever way the file was given.
TEST(CommandLine, TheClientReportsABadFileGivenEitherWay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.conf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nosuchsetting=1\n");
    file.close();

    QByteArray messages[2];
    const QStringList forms[2] = { { "--config", path }, { "--config=" + path } };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(forms[i].join(' ').toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", dir.path());
        QProcess client;
        client.setProcessEnvironment(environment);
        client.start(VANTORIX_BINARY_DIR "/src/app/vantorix", forms[i]);
        ASSERT_TRUE(client.waitForStarted(10000));
        const bool ended = client.waitForFinished(30000);
        if (!ended) {
            client.kill();
            client.waitForFinished(5000);
        }
        ASSERT_TRUE(ended) << "the client started without its settings";
        EXPECT_EQ(client.exitCode(), 2);
        messages[i] = client.readAllStandardError();
        EXPECT_TRUE(messages[i].contains("unknown setting 'nosuchsetting'"))
            << messages[i].toStdString();
    }
    EXPECT_EQ(messages[0], messages[1]);
}

} // namespace
