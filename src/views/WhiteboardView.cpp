/*
 * Fills the view edge to edge with one whiteboard panel and forwards commands to it, with one
 * extra call on the first activation.
 */
#include "views/WhiteboardView.h"

#include "components/Whiteboard/WhiteboardPanel.h"

#include <QVBoxLayout>

WhiteboardView::WhiteboardView(QWidget* parent)
    : View(parent)
    , m_whiteboard(new WhiteboardPanel(this))
{
    setWindowTitle(QStringLiteral("HomeView"));
    setDestructionPolicy(DestructionPolicy::Never);
    keepTraceLog();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_whiteboard);
}

void WhiteboardView::communication(const QJsonObject& command)
{
    m_whiteboard->communication(command);
}

void WhiteboardView::activated()
{
    m_whiteboard->activate();
    // Later activations reach activate() alone, because m_shown is not set back here.
    if (!m_shown) {
        m_shown = true;
        m_whiteboard->firstShow();
    }
}
