#pragma once

#include "components/Module/LocalCommandTarget.h"
#include "model/ICommunication.h"
#include "platform/View.h"

class WhiteboardPanel;

// The first view of the classroom's whiteboard tab: hosts the whiteboard, hands it the
// room's whiteboard messages and the shell's local commands, and starts it when it is
// first shown. Made once and kept while the classroom lasts.
class WhiteboardView : public View, public ICommunication, public LocalCommandTarget {
    Q_OBJECT
public:
    explicit WhiteboardView(QWidget* parent = nullptr);

    void setMessage(const QJsonObject& message) override { communication(message); }
    void communication(const QJsonObject& command) override;
    WhiteboardPanel* whiteboard() const { return m_whiteboard; }

protected:
    void activated() override;

private:
    WhiteboardPanel* m_whiteboard;
    bool m_shown = false;
};
