#include "app/InstanceChannel.h"
#include "app/InstanceMessage.h"
#include "util/PeerCredentials.h"
#include "util/PrivateRuntimeDirectory.h"

#include "support/QtPrinters.h"
#include "support/Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Points XDG_RUNTIME_DIR elsewhere for one test.
class RuntimeDirectory {
public:
    explicit RuntimeDirectory(const QByteArray& value)
        : m_saved(qgetenv("XDG_RUNTIME_DIR"))
        , m_wasSet(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        if (value.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", value);
    }
    ~RuntimeDirectory()
    {
        if (m_wasSet)
            qputenv("XDG_RUNTIME_DIR", m_saved);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QByteArray m_saved;
    bool m_wasSet;
};

QTemporaryDir privateFolder(const QString& under = QDir::tempPath())
{
    QTemporaryDir folder(under + "/vx-runtime-XXXXXX");
    QFile::setPermissions(
        folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

TEST(InstanceChannel, ASecondStartHandsItsLinkToTheRunningOne)
{
    const QStringList link { "vantorix://action=gotomeeting&id=1", "second" };
    EXPECT_FALSE(InstanceChannel::handOver(link));

    InstanceChannel running;
    ASSERT_TRUE(running.listen());
    QList<QStringList> received;
    QObject::connect(
        &running, &InstanceChannel::invoked, [&](const QStringList& a) { received << a; });
    EXPECT_TRUE(InstanceChannel::handOver(link));
    EXPECT_TRUE(InstanceChannel::handOver({}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0], link);
    EXPECT_EQ(received[1], QStringList());

    // A second channel does not take the name from the running one.
    InstanceChannel late;
    EXPECT_FALSE(late.listen());
    EXPECT_TRUE(InstanceChannel::handOver(link));
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 3; }));
}

TEST(InstanceChannel, TheSocketLivesInAFolderOnlyThisUserCanEnter)
{
    const QTemporaryDir runtime = privateFolder();
    {
        RuntimeDirectory set(runtime.path().toUtf8());
        EXPECT_EQ(QFileInfo(InstanceChannel::serverName()).path(), runtime.path());
        InstanceChannel channel;
        ASSERT_TRUE(channel.listen());
        EXPECT_TRUE(QFileInfo::exists(InstanceChannel::serverName()));
    }

    const QString own = QDir::tempPath() + QString("/vantorix-%1").arg(getuid());
    // A runtime folder others may enter, none at all, or one whose path leaves no room
    // for the socket's name in 107 bytes: the user's own folder in /tmp instead.
    QTemporaryDir open;
    QFile::setPermissions(open.path(),
        QFile::permissions(open.path()) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QTemporaryDir deep = privateFolder(privateFolder().path());
    QDir(deep.path()).mkpath(QString(80, 'd'));
    const QString tooLong = deep.path() + "/" + QString(80, 'd');
    QFile::setPermissions(
        tooLong, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const QByteArray& value :
        { open.path().toUtf8(), QByteArray(), tooLong.toUtf8(), QByteArray("relative") }) {
        SCOPED_TRACE(value.toStdString());
        RuntimeDirectory set(value);
        const QString name = InstanceChannel::serverName();
        EXPECT_EQ(QFileInfo(name).path(), own);
        EXPECT_LE(QFile::encodeName(name).size(), 107);
        EXPECT_TRUE(PrivateRuntimeDirectory::isPrivate(own));
        InstanceChannel channel;
        EXPECT_TRUE(channel.listen());
    }
}

TEST(InstanceChannel, AFolderInTheWayThatIsNotPrivateIsNotUsed)
{
    // What another user could have made in /tmp before this user's first start.
    const QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toUtf8());
    RuntimeDirectory none(QByteArray {});
    const QString own = QDir::tempPath() + QString("/vantorix-%1").arg(getuid());
    ASSERT_TRUE(own.startsWith(temp.path()));
    ASSERT_TRUE(QDir().mkdir(own));
    QFile::setPermissions(own,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::WriteOther | QFileDevice::ExeOther);
    EXPECT_EQ(InstanceChannel::serverName(), "");
    InstanceChannel channel;
    EXPECT_FALSE(channel.listen());
    EXPECT_FALSE(InstanceChannel::handOver({ "vantorix://action=gotomeeting" }));
    QDir().rmdir(own);
    ASSERT_TRUE(QFile::link(temp.path(), own));
    EXPECT_EQ(InstanceChannel::serverName(), "") << "a symbolic link is not followed";
    QFile::remove(own);
    qunsetenv("TMPDIR");
}

TEST(InstanceChannel, WhatAPeerWritesIsBounded)
{
    InstanceChannel running;
    ASSERT_TRUE(running.listen());
    QList<QStringList> received;
    QObject::connect(
        &running, &InstanceChannel::invoked, [&](const QStringList& a) { received << a; });
    const auto send = [](const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(InstanceChannel::serverName());
        EXPECT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(2000);
    };
    // A list length of four billion, as the former format read it; then no NUL at the end.
    send(QByteArray::fromHex("fffffffe"));
    send("vantorix://action=gotomeeting");
    // More than one message may hold: the channel hangs up and takes nothing.
    QLocalSocket flood;
    flood.connectToServer(InstanceChannel::serverName());
    ASSERT_TRUE(flood.waitForConnected(2000));
    flood.write(QByteArray(4 * InstanceMessage::MaxSize, 'a'));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (flood.state() != QLocalSocket::ConnectedState)
            return true;
        flood.waitForBytesWritten(10);
        return false;
    }));
    EXPECT_TRUE(received.isEmpty());

    EXPECT_TRUE(InstanceChannel::handOver({ "vantorix://action=gotomeeting&id=2" }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], QStringList { "vantorix://action=gotomeeting&id=2" });
}

TEST(InstanceMessage, EncodesAndDecodesWithinItsBounds)
{
    const QStringList arguments { "vantorix://action=gotomeeting&username=5bCP5piO", "", "å" };
    EXPECT_EQ(InstanceMessage::decode(InstanceMessage::encode(arguments)), arguments);
    EXPECT_EQ(InstanceMessage::decode(InstanceMessage::encode({})), QStringList());
    const QByteArray header = "vantorix\n";
    EXPECT_EQ(InstanceMessage::decode(""), std::nullopt) << "a start that only looked";
    EXPECT_EQ(InstanceMessage::decode(QByteArray("a\0", 2)), std::nullopt);
    EXPECT_EQ(InstanceMessage::decode(header + QByteArray("a\0b", 3)), std::nullopt);
    EXPECT_EQ(InstanceMessage::decode(header + QByteArray(InstanceMessage::MaxArguments + 1, '\0')),
        std::nullopt);
    EXPECT_EQ(
        InstanceMessage::decode(header + QByteArray(InstanceMessage::MaxArguments, '\0'))->size(),
        InstanceMessage::MaxArguments);
    EXPECT_EQ(InstanceMessage::encode({ QString(InstanceMessage::MaxSize, 'a') }), "");
    EXPECT_EQ(InstanceMessage::decode(InstanceMessage::encode({ QString::fromUtf8("a\0b", 3) })),
        QStringList { "ab" });
}

TEST(PeerCredentials, NamesTheUserAtTheOtherEnd)
{
    if (getuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(),
        QFile::permissions(folder.path()) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QLocalServer server;
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(server.listen(folder.filePath("s")));
    const QByteArray path = QFile::encodeName(folder.filePath("s"));

    const uid_t nobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        // Only system calls between fork and _exit.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(2);
        char byte = 0;
        [[maybe_unused]] const ssize_t n = read(fd, &byte, 1);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    if (!server.waitForNewConnection(10000)) {
        int status = 0;
        waitpid(child, &status, 0);
        FAIL() << "the child could not connect: " << WEXITSTATUS(status);
    }
    QLocalSocket* peer = server.nextPendingConnection();
    EXPECT_EQ(PeerCredentials::userOf(peer->socketDescriptor()), nobody);
    EXPECT_FALSE(PeerCredentials::isSameUser(peer->socketDescriptor()));
    peer->abort();
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(PeerCredentials::userOf(-1), std::nullopt);

    QLocalSocket own;
    own.connectToServer(folder.filePath("s"));
    ASSERT_TRUE(own.waitForConnected(2000));
    EXPECT_TRUE(PeerCredentials::isSameUser(own.socketDescriptor()));
}

} // namespace
