#pragma once

#include <QByteArrayView>
#include <QString>

// Reads a settings file: `key=value` lines, `#` comments, each key the name of a field
// of App or of Settings. The values become those fields' values and defaults.
class ConfigFile {
public:
    // Returns the empty text on success, otherwise what is wrong (naming the key and
    // what it takes, or the file).
    static QString load(const QString& path);
    // The same for the file's bytes; `path` only names it in errors.
    static QString fromBytes(const QString& path, QByteArrayView bytes);
};
