#include "views/WhiteboardView.h"

#include "components/Whiteboard/WhiteboardPanel.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

WhiteboardView::WhiteboardView(QWidget* parent)
    : View(parent)
    , m_whiteboard(new WhiteboardPanel(this))
    , m_log(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("HomeView"));
    setDestructionPolicy(DestructionPolicy::Never);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_whiteboard);
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setReadOnly(true);
    m_log->hide();
}

void WhiteboardView::communication(const QJsonObject& command)
{
    m_whiteboard->communication(command);
}

void WhiteboardView::activated()
{
    m_whiteboard->activate();
    m_log->appendPlainText(QStringLiteral("activate"));
    if (!m_shown) {
        m_shown = true;
        m_whiteboard->firstShow();
    }
}

void WhiteboardView::deactivated()
{
    m_log->appendPlainText(QStringLiteral("deactivate"));
}
