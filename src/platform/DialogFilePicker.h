#pragma once

#include "platform/FilePicker.h"

// Picks a file with a QFileDialog that is opened, not run, so the event thread goes on.
class DialogFilePicker : public FilePicker {
    Q_OBJECT
public:
    using FilePicker::FilePicker;

    void pick(const QString& title, const QStringList& filters, QObject* context,
        std::function<void(const QString& path)> picked) override;
};
