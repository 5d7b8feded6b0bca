/*
 * Runs the file helpers against real temporary directories, which are removed when each test's
 * QTemporaryDir goes out of scope. Files are written through the helpers and then checked through
 * Qt directly or by reading them back.
 */
#include "util/FileOperate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileOperate, TextRoundTripsAsUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    const QString text = QStringLiteral("直播间 ümlaut ok\n");
    FileOperate::createfile(path, text);
    EXPECT_EQ(FileOperate::readfile(path), text);
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Compares the bytes on disk, since a wrong encoding used for both writing and reading would
    // still pass the round trip.
    EXPECT_EQ(raw.readAll(), text.toUtf8());

    EXPECT_EQ(FileOperate::readfile(dir.filePath(QStringLiteral("missing"))), QString(""));
    FileOperate::deletefile(path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(FileOperate, DeletefolderEmptiesAFolderAndKeepsIt)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a"));
    // Neither "a" nor "b" exists yet, so the call has to create the parents as well.
    FileOperate::createfolder(folder + QStringLiteral("/b/c"));
    FileOperate::createfile(folder + QStringLiteral("/b/c/x.txt"), QStringLiteral("x"));
    FileOperate::createfile(folder + QStringLiteral("/y.txt"), QStringLiteral("y"));
    FileOperate::deletefolder(folder);
    EXPECT_TRUE(QDir(folder).exists());
    // Hidden entries are counted, so a leftover dot file fails the check.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    const QString file = dir.filePath(QStringLiteral("z.txt"));
    FileOperate::createfile(file, QStringLiteral("z"));
    // Given a plain file instead of a folder, the call removes the file itself.
    FileOperate::deletefolder(file);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(FileOperate, SdCardFilesLiveInPrivateStorage)
{
    QTemporaryDir dataHome;
    // Must be set before the first storage call, so that the paths resolve inside the temporary
    // directory.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    const QString name = QStringLiteral("sub/blob.bin");
    EXPECT_FALSE(FileOperate::getSDCardFile(QStringLiteral("absent.bin")).has_value());
    // The explicit length is needed because the data starts with a zero byte, which would
    // otherwise end it.
    const QByteArray bytes("\x00\x01\xff", 3);
    FileOperate::saveSDCardFile(name, bytes);
    EXPECT_EQ(FileOperate::getSDCardFile(name), bytes);
    EXPECT_TRUE(FileOperate::storagePath(name).startsWith(dataHome.path()));
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
