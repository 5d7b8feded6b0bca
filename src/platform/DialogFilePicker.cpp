/*
 * Opens a window-modal file dialog over the main view stack's window, if there is one, and passes
 * the chosen path to the caller.
 */
#include "platform/DialogFilePicker.h"

#include "platform/ViewNavigator.h"

#include <QFileDialog>

void DialogFilePicker::pick(const QString& title, const QStringList& filters, QObject* context,
    std::function<void(const QString& path)> picked)
{
    QWidget* window = ViewNavigator::instance() ? ViewNavigator::instance()->window() : nullptr;
    auto* dialog = new QFileDialog(window, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    // Qt drops the connection when the context is destroyed, so the callback does not run after
    // that.
    connect(dialog, &QFileDialog::fileSelected, context ? context : dialog,
        [picked = std::move(picked)](const QString& path) {
            if (picked)
                picked(path);
        });
    dialog->open();
}
