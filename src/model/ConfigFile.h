#pragma once

#include <QString>

// Reads a settings file: `key=value` lines, `#` comments, each key the name of a field
// of App or of Settings. The values become those fields' values and defaults.
class ConfigFile {
public:
    // Returns the empty text on success, otherwise what is wrong (naming the key).
    static QString load(const QString& path);
    // The file named by --config, else by VANTORIX_CONFIG, else none.
    static QString pathFromArguments(const QStringList& arguments);
};
