/*
 * Sets up a blank page; WA_StyledBackground lets the style sheet's colour paint on it.
 */
#include "views/EmptyTabView.h"

EmptyTabView::EmptyTabView(QWidget* parent)
    : View(parent)
{
    setWindowTitle("HomeView");
    setDestructionPolicy(DestructionPolicy::Never);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("EmptyTabView { background: #f4f6f9; }");
}
