/*
 * Places text through a temporary editing box. A press opens the box, whose key releases and focus
 * loss go to the host; onFoucusOut() then swaps the box for a text object and sends it. A null
 * m_box means that no editing is under way.
 */
#include "components/Whiteboard/Text.h"

#include "classroom/WhiteboardClock.h"
#include "classroom/WhiteboardFields.h"
#include "classroom/WhiteboardMessages.h"
#include "classroom/WhiteboardStyle.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardHost.h"
#include "components/Whiteboard/WhiteboardItems.h"
#include "components/Whiteboard/WhiteboardTextBox.h"

Text::Text(QObject* parent)
    : IDraw(parent)
{
    m_refocus.setSingleShot(true);
    m_refocus.setInterval(refocusMs);
    // One second after opening, the box takes the focus again, provided the editing has not ended.
    connect(&m_refocus, &QTimer::timeout, this, [this] {
        if (m_box)
            m_box->setFocus();
    });
}

void Text::onDrawDown(const QString& clientId, QPointF point)
{
    if (!m_armed) {
        m_armed = true;
        return;
    }
    // The press that ends the editing also takes a new name, so text placed by it carries this
    // later name, not the one from the opening press.
    m_name = WhiteboardClock::name();
    if (clientId == self && m_box) {
        // Moving the focus away ends the editing; where no focus was held (a window
        // that is not active) the end is reported here.
        const QPointer<WhiteboardTextBox> box = m_box;
        host().canvas().setFocus();
        box->clearFocus();
        // If the focus loss has already run onFoucusOut(), m_box is null and no longer matches, so
        // the end is not reported twice.
        if (box && box == m_box)
            host().onFoucusOut();
        return;
    }
    m_origin = point;
    if (clientId != self)
        return;
    openBox(point);
}

void Text::openBox(QPointF point)
{
    auto* box = new WhiteboardTextBox(initialText);
    box->setPos(point);
    WhiteboardHost* owner = &host();
    connect(box, &WhiteboardTextBox::keyReleased, this, [owner] { owner->onKeyUp(); });
    connect(box, &WhiteboardTextBox::focusLost, this, [owner] { owner->onFoucusOut(); });
    m_box = box;
    host().setCurrentTextArea(box);
    host().canvas().add(box);
    host().canvas().setFocus();
    box->setFocus();
    m_refocus.start();
    m_armed = false;
}

void Text::onDrawKeyUp(const QString&, const QString& text)
{
    if (m_box && m_box->toPlainText().isEmpty())
        m_box->setPlainText(text);
}

void Text::onFoucusOut(const QString&, const QString& text)
{
    if (!m_box)
        return;
    WhiteboardTextBox* box = m_box;
    // Cleared before the box is hidden, so a focus loss caused by hiding it returns at the check
    // above.
    m_box.clear();
    m_refocus.stop();
    // The box reports from inside its own focus handling: it leaves the canvas now and
    // is deleted once that handling is over.
    host().setCurrentTextArea(nullptr);
    box->hide();
    box->setParentItem(nullptr);
    box->deleteLater();
    if (text.isEmpty())
        return;
    // The same shortened text goes to the canvas and into the message, so the two agree.
    const QString shown = text.left(WhiteboardFields::maxTextLength);
    WhiteboardObject label;
    label.kind = WhiteboardObject::Kind::Text;
    label.name = m_name;
    label.text = shown;
    label.textColor = WhiteboardStyle::fontColor;
    label.position = m_origin;
    host().canvas().add(WhiteboardItems::make(label));
    host().addDrawObject(WhiteboardMessages::text(m_name, shown, m_origin));
}
