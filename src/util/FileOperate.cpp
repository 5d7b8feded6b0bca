/*
 * Resolves each path against one of two base folders, then reads, writes or deletes there. Writes
 * and reads go through two shared helpers that work on whole files. Failures to write or delete
 * are not reported to the caller, and a failed read gives nullopt or, for readfile, an empty text.
 */
#include "util/FileOperate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

void writeWhole(const QString& path, const QByteArray& bytes)
{
    // The bytes go to a temporary file that replaces the target only on commit, so a failed write
    // leaves the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(bytes);
    file.commit();
}

std::optional<QByteArray> readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty array, which stays distinct from the nullopt of a file that
    // cannot be opened.
    return file.readAll();
}

} // namespace

QString FileOperate::installationPath(const QString& path)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

QString FileOperate::storagePath(const QString& path)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(path);
}

void FileOperate::createfolder(const QString& path)
{
    QDir().mkpath(installationPath(path));
}

void FileOperate::createfile(const QString& path, const QString& text)
{
    // Parent folders are not made here; createfolder has to come first when they are missing.
    writeWhole(installationPath(path), text.toUtf8());
}

QString FileOperate::readfile(const QString& path)
{
    return QString::fromUtf8(readWhole(installationPath(path)).value_or(QByteArray()));
}

std::optional<QByteArray> FileOperate::getSDCardFile(const QString& path)
{
    return readWhole(storagePath(path));
}

void FileOperate::saveSDCardFile(const QString& path, const QByteArray& bytes)
{
    const QString target = storagePath(path);
    // QSaveFile does not create folders, so the target's parents must exist before the write.
    QDir().mkpath(QFileInfo(target).absolutePath());
    writeWhole(target, bytes);
}

void FileOperate::deletefile(const QString& path)
{
    QFile::remove(installationPath(path));
}

void FileOperate::deletefolder(const QString& path)
{
    const QString target = installationPath(path);
    const QFileInfo info(target);
    if (!info.isDir()) {
        QFile::remove(target);
        return;
    }
    QDir folder(target);
    // Hidden and system entries are listed too, otherwise they would stay behind in the emptied
    // folder.
    const auto entries = folder.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // isDir follows links, so a link to a folder is sorted out here and removed as a link,
        // leaving the folder it points to alone.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}
