#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

// Lets the user pick a file. The answer arrives later: the chosen path, or nothing at
// all when the user cancels or the context is gone by then.
class FilePicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FilePicker() override;

    // The dialog picker unless a test installs another; install returns the previous
    // one (null puts the dialog picker back). The caller keeps ownership.
    static FilePicker& instance();
    static FilePicker* install(FilePicker* picker);

    // `filters` in the form "Pictures (*.png *.jpg)".
    virtual void pick(const QString& title, const QStringList& filters, QObject* context,
        std::function<void(const QString& path)> picked)
        = 0;
};
