#pragma once

#include <QProxyStyle>

class SkinInstance;
struct SkinTable;

// Dresses every widget that names a skin (its property "skin"), and every button of a
// bar that names a bar skin, with that skin's table; other widgets keep the base style.
// The parts of a skin are the host's children named after them: each wears its part's
// skin, and the host draws those that stand inside it.
// A skin's style values (cornerRadius, chromeColor, borderVisible, ...) are properties
// of the widget, each with the skin's default.
class SkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit SkinStyle(QStyle* base = nullptr);

    // The place of a slider's value tip while its thumb is dragged.
    static constexpr SubControl SC_SliderDataTip = SubControl(int(SC_CustomBase) + 1);

    // The table a widget wears, or null.
    static const SkinTable* skinOf(const QWidget* widget);
    // The widget's skin brought to the state an option describes, laid out for drawing.
    static SkinInstance& prepare(
        const QWidget& widget, const SkinTable& table, const QStyleOption& option);

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
        SubControl subControl, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
        const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
        const QWidget* widget = nullptr) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintSkin(QPainter* painter, const QRect& box, const QStyleOption& option,
        const QWidget& widget, const SkinTable& table) const;
    void paintParts(QPainter* painter, const QStyleOptionComplex& option, const QWidget& host,
        const SkinTable& table) const;
    void paintTitle(QPainter* painter, const QRect& box, const QWidget& widget) const;
};
