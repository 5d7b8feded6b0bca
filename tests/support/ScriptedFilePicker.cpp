/*
 * Stands in for the application's file picker while it exists and answers from a preset path.
 */
#include "support/ScriptedFilePicker.h"

#include <QPointer>
#include <QTimer>

ScriptedFilePicker::ScriptedFilePicker()
    : m_previous(FilePicker::install(this))
{
}

ScriptedFilePicker::~ScriptedFilePicker()
{
    // Pickers that overlap must be destroyed in reverse order, or a stale one is reinstalled.
    FilePicker::install(m_previous);
}

void ScriptedFilePicker::pick(const QString&, const QStringList& asked, QObject* context,
    std::function<void(const QString& path)> picked)
{
    ++opened;
    filters = asked;
    if (answer.isEmpty())
        return;
    // Answers from the event loop, after pick() has returned, and not at all if the context is
    // destroyed first.
    QTimer::singleShot(0, context, [path = answer, picked = std::move(picked)] { picked(path); });
}
