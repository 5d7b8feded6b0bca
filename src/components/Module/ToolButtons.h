#pragma once

#include <QString>

class QToolButton;
class QWidget;

// The classroom's toolbar buttons: a named text button with a pointing cursor.
namespace ToolButtons {

QToolButton* make(const char* name, const QString& label, QWidget* parent);

} // namespace ToolButtons
