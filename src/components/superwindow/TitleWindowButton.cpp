/*
 * A small button that names its skin in a property and leaves its drawing to the style, passing on
 * its hover and pressed state.
 */
#include "components/superwindow/TitleWindowButton.h"

#include <QPainter>
#include <QStyleOption>

namespace {

const char* skinOf(TitleWindowButton::Glyph glyph)
{
    switch (glyph) {
    case TitleWindowButton::Glyph::Minimize:
        return "skinForMinTWButton";
    case TitleWindowButton::Glyph::Maximize:
        return "skinForMaxTWButton";
    case TitleWindowButton::Glyph::Restore:
        return "skinForRisizeButton";
    case TitleWindowButton::Glyph::Close:
        // Close shares the final return, which also gives the function a result after the switch.
        break;
    }
    return "skinForCloseButton";
}

} // namespace

TitleWindowButton::TitleWindowButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent)
    , m_glyph(glyph)
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // Makes the button repaint when the pointer enters or leaves, so the hover look follows.
    setAttribute(Qt::WA_Hover);
    setProperty("skin", skinOf(glyph));
}

void TitleWindowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom() fills in the general widget state but knows nothing of a button being pressed.
    if (isDown())
        option.state |= QStyle::State_Sunken;
    // The skin draws the fill and the icon, fading both when disabled.
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}
