#include "components/Setup/FlatButton.h"

#include <QEvent>

FlatButton::FlatButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setProperty("skin", "LoginButtonSkin");
    takePaletteColours();
}

void FlatButton::changeEvent(QEvent* event)
{
    // Writing the label colour below is itself a palette change: only an outside one
    // (a new parent, a new application palette) asks for the colours again.
    if (event->type() == QEvent::PaletteChange && !m_taking)
        takePaletteColours();
    QPushButton::changeEvent(event);
}

void FlatButton::takePaletteColours()
{
    m_taking = true;
    QPalette colours = palette();
    setProperty("chromeColor", colours.color(QPalette::Active, QPalette::Highlight));
    // A disabled button keeps the toolkit's disabled label colour, the skin's face being the
    // same in every state.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        colours.setColor(
            group, QPalette::ButtonText, colours.color(group, QPalette::HighlightedText));
    setPalette(colours);
    m_taking = false;
}
