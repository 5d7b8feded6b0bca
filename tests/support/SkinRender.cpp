#include "support/SkinRender.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QToolButton>

#include <cstdlib>

QImage SkinRender::render(QStyle& style, QWidget& widget, QStyle::State state, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    // A new QImage has undefined contents, so it is cleared before painting; pixels the style
    // leaves alone stay fully transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRect rect(QPoint(0, 0), size);
    // QToolButton is also a QAbstractButton, so it has to be tested first or it would be drawn as
    // a push button.
    if (auto* tool = qobject_cast<QToolButton*>(&widget)) {
        QStyleOptionToolButton option;
        // initFrom() fills in the widget's own rectangle and state, so the forced values must be
        // set after it.
        option.initFrom(tool);
        option.rect = rect;
        option.state = state;
        option.text = tool->text();
        option.font = tool->font();
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        // Asks for the button itself only, without the menu arrow part.
        option.subControls = QStyle::SC_ToolButton;
        style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, tool);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = rect;
        option.state = state;
        option.text = button->text();
        // Any button that is neither a check box nor a radio button is drawn as a push button.
        const QStyle::ControlElement element = qobject_cast<QCheckBox*>(button)
            ? QStyle::CE_CheckBox
            : qobject_cast<QRadioButton*>(button) ? QStyle::CE_RadioButton
                                                  : QStyle::CE_PushButton;
        style.drawControl(element, &option, &painter, button);
    } else if (auto* input = qobject_cast<QLineEdit*>(&widget)) {
        QStyleOptionFrame option;
        option.initFrom(input);
        option.rect = rect;
        option.state = state;
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, input);
    } else {
        // Other widgets get only the generic PE_Widget background, with no text or content.
        QStyleOption option;
        option.initFrom(&widget);
        option.rect = rect;
        option.state = state;
        style.drawPrimitive(QStyle::PE_Widget, &option, &painter, &widget);
    }
    return image;
}

QImage SkinRender::grab(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QRgb SkinRender::pixel(const QImage& image, int x, int y)
{
    // The image stores premultiplied colours; pixelColor() converts them back, which can round a
    // translucent channel slightly.
    return image.pixelColor(x, y).rgba();
}

bool SkinRender::near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance
        && std::abs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

QRgb SkinRender::over(QRgb bottom, QRgb top, qreal alpha)
{
    // Adding 0.5 before the cut to int rounds to nearest for an alpha from 0 to 1: 200 under 100
    // at 0.25 gives 175.5, so 175. qRgb() makes the result opaque.
    auto mix = [alpha](int under, int above) { return int(under + (above - under) * alpha + 0.5); };
    return qRgb(mix(qRed(bottom), qRed(top)), mix(qGreen(bottom), qGreen(top)),
        mix(qBlue(bottom), qBlue(top)));
}
