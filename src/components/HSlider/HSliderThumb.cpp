/*
 * Sets up an empty, named box that takes neither focus nor mouse events.
 */
#include "components/HSlider/HSliderThumb.h"

HSliderThumb::HSliderThumb(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("thumb"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
