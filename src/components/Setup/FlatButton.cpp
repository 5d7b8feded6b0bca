#include "components/Setup/FlatButton.h"

FlatButton::FlatButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setProperty("skin", "LoginButtonSkin");
    QPalette colours = palette();
    setProperty("chromeColor", colours.color(QPalette::Active, QPalette::Highlight));
    // A disabled button keeps the toolkit's disabled label colour: the skin draws the same
    // face in every state, so the label is what shows that it is disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        colours.setColor(
            group, QPalette::ButtonText, colours.color(group, QPalette::HighlightedText));
    setPalette(colours);
}
