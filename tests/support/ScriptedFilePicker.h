#pragma once

#include "platform/FilePicker.h"

// A file picker for tests: installs itself, records what it was asked and answers with
// the path it was given, or not at all (a cancelled picker).
class ScriptedFilePicker : public FilePicker {
    Q_OBJECT
public:
    ScriptedFilePicker();
    ~ScriptedFilePicker() override;

    void pick(const QString& title, const QStringList& filters, QObject* context,
        std::function<void(const QString& path)> picked) override;

    // Empty: the user cancels.
    QString answer;
    QStringList filters;
    int opened = 0;

private:
    FilePicker* m_previous;
};
