#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// File operations on paths relative to the installation folder (absolute paths are
// taken as they are); the SD-card pair works in the app's private storage folder.
// Texts are UTF-8 both ways, so what createfile writes readfile reads back.
class FileOperate {
public:
    FileOperate() = delete;

    static void createfolder(const QString& path);
    static void createfile(const QString& path, const QString& text);
    // "" when the file does not exist.
    static QString readfile(const QString& path);
    static std::optional<QByteArray> getSDCardFile(const QString& path);
    static void saveSDCardFile(const QString& path, const QByteArray& bytes);
    static void deletefile(const QString& path);
    // A folder is emptied and kept; a file is deleted.
    static void deletefolder(const QString& path);

    static QString installationPath(const QString& path);
    static QString storagePath(const QString& path);
};
