#pragma once

#include <QPushButton>

// A push button of the settings tab and the device test: the flat LoginButtonSkin, its face
// in the palette's highlight colour and its label in the highlighted text colour, so the
// buttons follow the palette instead of naming colours of their own.
class FlatButton : public QPushButton {
    Q_OBJECT
public:
    // The colours are those of the parent's palette when the button is made.
    explicit FlatButton(const QString& text, QWidget* parent = nullptr);
};
