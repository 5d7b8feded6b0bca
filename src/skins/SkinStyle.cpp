#include "skins/SkinStyle.h"

#include "platform/DensityClass.h"
#include "skins/ButtonBarSkin.h"
#include "skins/CalloutLayout.h"
#include "skins/CalloutSkin.h"
#include "skins/FocusRing.h"
#include "skins/LoginButtonMetrics.h"
#include "skins/PanelLayout.h"
#include "skins/PanelSkins.h"
#include "skins/SkinCatalog.h"
#include "skins/SkinHost.h"
#include "skins/SkinPainter.h"
#include "skins/SkinValues.h"
#include "skins/ToggleSkins.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDynamicPropertyChangeEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QToolButton>
#include <QToolTip>

#include <cmath>

namespace {

// The dynamic property that names a widget's skin, or on a parent the skin whose segments or parts
// its children take.
constexpr char kSkin[] = "skin";
constexpr char kDensity[] = "loginDensityClass";
constexpr int kDefaultGap = 5;
constexpr int kLabelDrop = 2;
constexpr int kTitleIndent = 10;

// The bar a segment sits in, and its place among the bar's buttons.
struct BarPlace {
    // Null when the widget is not a segment; index and count then mean nothing.
    const ButtonBarSkin* bar = nullptr;
    int index = 0;
    int count = 0;
};

BarPlace barPlaceOf(const QWidget* widget)
{
    BarPlace place;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    // A button with a skin of its own is no segment, even inside a bar.
    if (!button || !parent || !widget->property(kSkin).isNull())
        return place;
    place.bar = ButtonBarSkin::find(parent->property(kSkin).toString());
    if (!place.bar)
        return place;
    // Places follow the parent's child order, not the positions on screen, and hidden buttons
    // count too. Adding or removing a button can therefore change which segment its neighbours
    // are.
    const QList<QAbstractButton*> buttons
        = parent->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    place.count = int(buttons.size());
    place.index = int(buttons.indexOf(const_cast<QAbstractButton*>(button)));
    return place;
}

// A segment of a disabled bar: the bar fades as a whole, over the segment's own look in
// its disabled state.
qreal barOpacity(const QWidget& widget)
{
    const BarPlace place = barPlaceOf(&widget);
    return place.bar && !widget.parentWidget()->isEnabled() ? ButtonBarSkin::disabledOpacity : 1;
}

// The part of the skin its host names that a child stands for, or null.
const SkinPart* partOf(const QWidget* widget)
{
    // A child counts as a part when it has an object name and no skin of its own, and its parent
    // names a skin that lists that object name.
    const QWidget* host = widget ? widget->parentWidget() : nullptr;
    if (!host || widget->objectName().isEmpty() || !widget->property(kSkin).isNull()
        || host->property(kSkin).isNull())
        return nullptr;
    const SkinTable* table = SkinCatalog::find(host->property(kSkin).toString());
    if (!table)
        return nullptr;
    for (const SkinPart& part : table->parts) {
        if (part.name == widget->objectName())
            return &part;
    }
    return nullptr;
}

// Gives an invalid size when the host has no part for the control or the part's skin is not in the
// catalogue.
QSize partSize(const SkinTable& host, QStyle::SubControl control)
{
    const SkinPart* part = host.part(control);
    const SkinTable* table = part ? SkinCatalog::find(part->skin) : nullptr;
    return table ? table->minimumSize : QSize();
}

// A horizontal slider's parts: the track across its whole width, the thumb along it by
// the value, both centred on its middle line; the value tip its skin's distance above the
// slider's top, centred over the thumb.
QRect sliderPartRect(
    const QStyleOptionSlider& option, const SkinTable& table, QStyle::SubControl control)
{
    const QRect& area = option.rect;
    const int trackHeight = partSize(table, QStyle::SC_SliderGroove).height();
    const QRect track(
        area.left(), area.top() + (area.height() - trackHeight) / 2, area.width(), trackHeight);
    if (control == QStyle::SC_SliderGroove)
        return track;
    const QSize thumbSize = partSize(table, QStyle::SC_SliderHandle);
    // The span is the track less the thumb, so the thumb stays on the track at both ends. With a
    // range of 0 to 10, position 5, a track of 112 and a thumb of 12, the offset is 50.
    const int offset = QStyle::sliderPositionFromValue(option.minimum, option.maximum,
        option.sliderPosition, track.width() - thumbSize.width(), option.upsideDown);
    const QRect thumb(
        QPoint(track.left() + offset, area.top() + (area.height() - thumbSize.height()) / 2),
        thumbSize);
    if (control == QStyle::SC_SliderHandle)
        return thumb;
    // Whatever is neither groove nor handle is looked up as the value tip; without such a part the
    // rectangle is null.
    const SkinPart* tipPart = table.part(control);
    const SkinTable* tip = tipPart ? SkinCatalog::find(tipPart->skin) : nullptr;
    if (!tip)
        return {};
    // The tip's top is added to the slider's, so a negative value lifts it above. A tip 30 wide
    // over a thumb 12 wide starts 9 to the left of the thumb.
    const QSize tipSize = tip->minimumSize;
    return { QPoint(
                 thumb.left() + (thumb.width() - tipSize.width()) / 2, area.top() + int(tip->top)),
        tipSize };
}

// Builds the state name from the widget's condition, in one of two vocabularies: tables with a
// "normal" state get normal, inactive or disabled plus suffixes, the others get button names such
// as up and over. The result need not exist in the table; SkinInstance::setState then keeps the
// state it had.
QString stateName(const SkinTable& table, const QStyleOption& option, const QWidget& widget)
{
    const bool enabled = option.state & QStyle::State_Enabled;
    if (table.state("normal")) {
        QString name = enabled ? QStringLiteral("normal") : QStringLiteral("disabled");
        if (enabled && table.state("inactive") && !(option.state & QStyle::State_Active))
            name = QStringLiteral("inactive");
        // Suffixes are added in a fixed order, prompt before control bar, so a disabled empty
        // field with a placeholder and a control bar becomes "disabledWithPromptWithControlBar".
        // Table names must follow the same order.
        if (const auto* input = qobject_cast<const QLineEdit*>(&widget);
            input && input->text().isEmpty() && !input->placeholderText().isEmpty())
            name += QStringLiteral("WithPrompt");
        if (SkinValues::flag(widget, "controlBar", false))
            name += QStringLiteral("WithControlBar");
        // Tried when the table lacks the composed name and the window is inactive. It replaces the
        // whole name, suffixes included.
        if (!table.state(name) && table.state(QStringLiteral("normalAndInactive"))
            && !(option.state & QStyle::State_Active))
            name = enabled ? QStringLiteral("normalAndInactive")
                           : QStringLiteral("disabledAndInactive");
        return name;
    }
    // The first match wins: disabled hides a press, and a press hides the hover.
    QString name = !enabled                        ? QStringLiteral("disabled")
        : (option.state & QStyle::State_Sunken)    ? QStringLiteral("down")
        : (option.state & QStyle::State_MouseOver) ? QStringLiteral("over")
                                                   : QStringLiteral("up");
    // The suffix is added when the table has that state, so a checked button being pressed is
    // "downAndSelected", or plain "down" in a skin without selected looks.
    if ((option.state & QStyle::State_On) && table.state(name + QStringLiteral("AndSelected")))
        name += QStringLiteral("AndSelected");
    return name;
}

int gapOf(const QWidget& widget)
{
    const QVariant gap = widget.property("gap");
    // An unset gap means the default of 5, but a value that is not a number means 0. Fractions are
    // cut towards zero, so 7.9 gives 7.
    if (!gap.isValid() || gap.isNull())
        return kDefaultGap;
    bool ok = false;
    const double value = gap.toDouble(&ok);
    return ok ? int(std::trunc(value)) : 0;
}

// Where a check box or radio button puts its box and its label: the label on the side
// `labelPlacement` names (right unless it says left, top or bottom), `gap` beyond the box,
// its centre 2 below the box's when beside it.
struct TogglePlacement {
    QRect box;
    QRect label;
};

TogglePlacement placementOf(const QWidget& widget, const QRect& area)
{
    const int side = int(ToggleSkins::boxSize);
    const int gap = gapOf(widget);
    // Radio buttons ignore `labelPlacement` and keep the label on the right.
    const QString where = qobject_cast<const QCheckBox*>(&widget)
        ? widget.property("labelPlacement").toString().toLower()
        : QString();
    const int middleY = area.center().y() - side / 2;
    const int middleX = area.center().x() - side / 2;
    if (where == QLatin1String("bottom"))
        return { QRect(middleX, area.top(), side, side), area.adjusted(0, side + gap, 0, 0) };
    // QRect's bottom and right are the last pixel inside, hence the + 1: a side of 14 in an area
    // from 0 to 99 starts at 86 and ends exactly at 99.
    if (where == QLatin1String("top"))
        return { QRect(middleX, area.bottom() - side + 1, side, side),
            area.adjusted(0, 0, 0, -(side + gap)) };
    if (where == QLatin1String("left"))
        return { QRect(area.right() - side + 1, middleY, side, side),
            area.adjusted(0, 0, -(side + gap), 0).translated(0, kLabelDrop) };
    // The label area is moved down, not shortened, which puts its centre 2 lower but lets it reach
    // 2 below the area. sizeFromContents adds the same 2 to the height.
    return { QRect(area.left(), middleY, side, side),
        area.adjusted(side + gap, 0, 0, 0).translated(0, kLabelDrop) };
}

QPalette withLabelColour(QPalette palette, const SkinInstance& skin)
{
    if (const auto colour = skin.labelColour()) {
        // Both roles are set because push buttons write their label in ButtonText, check boxes and
        // radio buttons in WindowText. A state without a label colour leaves the palette alone.
        palette.setColor(QPalette::ButtonText, QColor(*colour));
        palette.setColor(QPalette::WindowText, QColor(*colour));
    }
    return palette;
}

} // namespace

// QProxyStyle takes ownership of the base style.
SkinStyle::SkinStyle(QStyle* base)
    : QProxyStyle(base)
{
}

// Looks for a skin in three places: the widget's own property, its segment in a button bar, then
// the part it stands for in its host. It returns null for a null widget, so a caller holding a
// table may dereference the widget.
const SkinTable* SkinStyle::skinOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const QVariant named = widget->property(kSkin);
    // A name of its own settles the matter, even one the catalogue does not know: the bar and the
    // host are not tried after it.
    if (!named.isNull())
        return SkinCatalog::find(named.toString());
    const BarPlace place = barPlaceOf(widget);
    if (place.bar)
        return SkinCatalog::find(place.bar->segment(place.index, place.count).skin);
    const SkinPart* part = partOf(widget);
    return part ? SkinCatalog::find(part->skin) : nullptr;
}

// Brings the widget's lasting SkinInstance up to date before each paint. The instance keeps its
// values between paints, so the steps set them again from the table and the widget's current
// properties.
SkinInstance& SkinStyle::prepare(
    const QWidget& widget, const SkinTable& table, const QStyleOption& option)
{
    SkinInstance& skin = SkinHost::of(widget, table);
    // The state goes first, because its own layers are made when a state first lists them and the
    // corner rule should find them there.
    skin.setState(stateName(table, option, widget));
    skin.layout(SkinValues::number(widget, "cornerRadius", table.defaultCornerRadius));
    for (const SkinStyledFill& styled : table.styledFills) {
        // The fallback colour and the opacity come from the table, not the instance. Once a style
        // is taken off the widget, the next paint returns to the table's colour instead of keeping
        // the last one set.
        if (const SkinLayer* base = table.layer(styled.layer)) {
            skin.setFill(styled.layer,
                SkinPaint::colour(SkinValues::colour(widget, styled.style, base->fill.solid.colour),
                    base->fill.solid.alpha));
        }
    }
    // Runs last, so whatever it sets on the instance stands over the steps above.
    PanelLayout::apply(skin, widget);
    return skin;
}

void SkinStyle::paintSkin(QPainter* painter, const QRect& box, const QStyleOption& option,
    const QWidget& widget, const SkinTable& table) const
{
    const SkinInstance& skin = prepare(widget, table, option);
    const QRgb chrome = SkinValues::colour(widget, "chromeColor", table.defaultChromeColor);
    // Without a `symbolColor` the marks follow the option's palette, and so change with its
    // enabled or disabled group.
    const QColor symbol = widget.property("symbolColor").isValid()
        ? QColor(SkinValues::colour(widget, "symbolColor", 0))
        : option.palette.color(QPalette::WindowText);
    SkinPainter(skin, chrome, symbol).paint(*painter, box);
}

void SkinStyle::paintParts(QPainter* painter, const QStyleOptionComplex& option,
    const QWidget& host, const SkinTable& table) const
{
    const SkinInstance& skin = prepare(host, table, option);
    const QRgb chrome = SkinValues::colour(host, "chromeColor", table.defaultChromeColor);
    const QColor symbol = option.palette.color(QPalette::WindowText);
    // The host and its parts fade together, as one picture.
    SkinPainter::fade(*painter, option.rect, skin.opacity(), [&](QPainter& picture) {
        // paintDrawing leaves the host's opacity to the surrounding fade; paint would apply it a
        // second time and turn 0.5 into 0.25.
        SkinPainter(skin, chrome, symbol).paintDrawing(picture, option.rect);
        for (const SkinPart& part : table.parts) {
            const auto* child = host.findChild<QWidget*>(part.name, Qt::FindDirectChildrenOnly);
            const SkinTable* partTable = SkinCatalog::find(part.skin);
            // A part that is a window of its own, such as a floating tip, paints itself.
            // isVisibleTo asks whether the child would show along with its host, so a part hidden
            // on purpose is left out.
            if (!child || child->isWindow() || !child->isVisibleTo(&host) || !partTable)
                continue;
            // A part is in the state of its sub-control: over or down only when that is
            // the one the pointer is over or pressing.
            QStyleOption partOption = option;
            if (!(option.activeSubControls & part.control))
                partOption.state &= ~(State_Sunken | State_MouseOver);
            const SkinInstance& partSkin = prepare(*child, *partTable, partOption);
            // A part without a `chromeColor` takes its host's, so tinting the slider tints its
            // track and thumb as well.
            const QRgb partChrome = SkinValues::colour(*child, "chromeColor", chrome);
            // The part's own opacity is applied here, inside the host's picture, so the two
            // multiply. Child geometry is relative to the host and is moved to where the option
            // puts it.
            SkinPainter(partSkin, partChrome, symbol)
                .paint(picture, child->geometry().translated(option.rect.topLeft()));
        }
    });
}

void SkinStyle::paintTitle(QPainter* painter, const QRect& box, const QWidget& widget) const
{
    // The indent is taken off both sides: a box 200 wide leaves 180 for the title.
    const QRect title(box.left() + kTitleIndent, box.top(), box.width() - 2 * kTitleIndent,
        int(PanelSkins::titleBarHeight));
    painter->save();
    QFont bold = widget.font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(widget.palette().color(QPalette::WindowText));
    // The metrics are read after the bold font is set; measured in the normal font, a long title
    // could overrun its space before being shortened.
    painter->drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        painter->fontMetrics().elidedText(widget.windowTitle(), Qt::ElideRight, title.width()));
    painter->restore();
}

void SkinStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    const SkinTable* table = skinOf(widget);
    if (!table)
        return;
    // The host draws the parts that stand inside it.
    if (partOf(widget) && !widget->isWindow())
        return;
    widget->setAttribute(Qt::WA_Hover);
    if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLineEdit*>(widget)) {
        widget->setAttribute(Qt::WA_StyledBackground);
        widget->setMinimumSize(widget->minimumSize().expandedTo(table->minimumSize));
    }
    // The alert's title bar stands above its content, its padding and shadow around it.
    if (table->name == QLatin1String("AlertSkin"))
        widget->setContentsMargins(PanelSkins::alertMargins);
    if (table->name == QLatin1String(CalloutSkin::name))
        CalloutLayout::polish(*widget);
    // The login button takes its sizes from the density class once, when it is dressed.
    if (table->name == QLatin1String("LoginButtonSkin") && !widget->property(kDensity).isValid())
        widget->setProperty(kDensity, DensityClass::current());
    const BarPlace place = barPlaceOf(widget);
    const bool toggle = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    if (toggle || (place.bar && place.bar->placesToolTips))
        widget->installEventFilter(this);
}

void SkinStyle::unpolish(QWidget* widget)
{
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool SkinStyle::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        // A button keeps its measured size until its style changes; these two move the label.
        if (name == "labelPlacement" || name == "gap") {
            QEvent restyled(QEvent::StyleChange);
            QCoreApplication::sendEvent(widget, &restyled);
            widget->updateGeometry();
        }
        // The event is passed on, so the widget still sees its own property change.
        return QProxyStyle::eventFilter(watched, event);
    }
    if (!widget || event->type() != QEvent::ToolTip || widget->toolTip().isEmpty())
        return QProxyStyle::eventFilter(watched, event);
    const QPoint anchor = widget->mapToGlobal(QPoint(0, 0));
    // The tip is shown first and moved afterwards, because its size is known only once it has its
    // text. Qt gives no access to that window, so it is looked up by class name among the
    // top-level widgets.
    QToolTip::showText(anchor, widget->toolTip(), widget);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* tip : windows) {
        if (tip->inherits("QTipLabel") && tip->isVisible())
            tip->move(ButtonBarSkin::toolTipPosition(*widget, tip->size()).toPoint());
    }
    // Ends the event here; otherwise the button would show the tip again at the pointer.
    return true;
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    const SkinTable* table = skinOf(widget);
    if (table && (element == PE_PanelLineEdit || element == PE_Widget)) {
        paintSkin(painter, option->rect, *option, *widget, *table);
        if (table->name == QLatin1String("AlertSkin"))
            paintTitle(painter, option->rect, *widget);
        if (FocusRing::shows(*option, *widget))
            FocusRing::paint(*painter, option->rect, {}, *widget, *table);
        return;
    }
    if (table && (element == PE_FrameLineEdit || element == PE_FrameFocusRect))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
    const QWidget* widget) const
{
    const SkinTable* table = skinOf(widget);
    const bool toggle = element == CE_CheckBox || element == CE_RadioButton;
    if (!table || (element != CE_PushButton && !toggle)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionButton label = *button;
    QRect box = option->rect;
    if (toggle) {
        const TogglePlacement placement = placementOf(*widget, option->rect);
        box = placement.box;
        label.rect = placement.label;
    }
    SkinPainter::fade(*painter, option->rect, barOpacity(*widget), [&](QPainter& picture) {
        paintSkin(&picture, box, *option, *widget, *table);
        const SkinInstance& skin = SkinHost::of(*widget, *table);
        label.palette = withLabelColour(label.palette, skin);
        picture.save();
        picture.setOpacity(picture.opacity() * skin.opacity());
        QProxyStyle::drawControl(toggle
                ? (element == CE_CheckBox ? CE_CheckBoxLabel : CE_RadioButtonLabel)
                : CE_PushButtonLabel,
            &label, &picture, widget);
        picture.restore();
        if (FocusRing::shows(*option, *widget))
            FocusRing::paint(picture, box, toggle ? label.rect : QRect(), *widget, *table);
    });
}

void SkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
    QPainter* painter, const QWidget* widget) const
{
    const SkinTable* table = skinOf(widget);
    if (table && control == CC_Slider && !table->parts.isEmpty()) {
        paintParts(painter, *option, *widget, *table);
        return;
    }
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (!table || control != CC_ToolButton || !tool) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    SkinPainter::fade(*painter, option->rect, barOpacity(*widget), [&](QPainter& picture) {
        paintSkin(&picture, option->rect, *option, *widget, *table);
        const SkinInstance& skin = SkinHost::of(*widget, *table);
        QStyleOptionToolButton label = *tool;
        label.palette = withLabelColour(label.palette, skin);
        // The skin drew the pressed look; the label does not shift with it.
        label.state &= ~(State_Sunken | State_On);
        picture.save();
        picture.setOpacity(picture.opacity() * skin.opacity());
        QProxyStyle::drawControl(CE_ToolButtonLabel, &label, &picture, widget);
        picture.restore();
        if (FocusRing::shows(*option, *widget))
            FocusRing::paint(picture, option->rect, {}, *widget, *table);
    });
}

// QSlider tests presses and hovers against these rectangles, so they decide which part counts as
// active in paintParts.
QRect SkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl subControl, const QWidget* widget) const
{
    const SkinTable* table = skinOf(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!table || control != CC_Slider || !slider || table->parts.isEmpty())
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    return sliderPartRect(*slider, *table, subControl);
}

QSize SkinStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
    const QSize& contents, const QWidget* widget) const
{
    const QSize measured = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const SkinTable* table = skinOf(widget);
    if (!table)
        return measured;
    // The login button's size ignores its text. It depends on the density that polish stored, so a
    // later change of density class does not resize it.
    if (table->name == QLatin1String("LoginButtonSkin")) {
        const LoginButtonMetrics metrics
            = LoginButtonMetrics::forDensity(widget->property(kDensity).toInt());
        return metrics.defaultSize;
    }
    if (type == CT_CheckBox || type == CT_RadioButton) {
        const int side = int(ToggleSkins::boxSize);
        // Must follow the same placement rules as placementOf, or the label is cut off. With a
        // side of 14, a gap of 5 and a label of 60 by 16, the size is 79 by 18 with the label
        // beside the box and 60 by 35 with it above or below.
        const QString where = widget->property("labelPlacement").toString().toLower();
        const int gap = gapOf(*widget);
        if (qobject_cast<const QCheckBox*>(widget)
            && (where == QLatin1String("top") || where == QLatin1String("bottom")))
            return QSize(qMax(side, contents.width()), side + gap + contents.height());
        return QSize(side + gap + contents.width(), qMax(side, contents.height() + kLabelDrop));
    }
    QSize size = measured.expandedTo(table->minimumSize);
    const BarPlace place = barPlaceOf(widget);
    if (place.bar) {
        const ButtonBarSkin::Segment& segment = place.bar->segment(place.index, place.count);
        // A segment's sizes replace the measured ones, even below the table's minimum. The
        // percentage is applied last and beats a fixed width: 25 percent of a parent 400 wide is
        // 100.
        if (segment.width)
            size.setWidth(*segment.width);
        if (segment.height)
            size.setHeight(*segment.height);
        if (segment.widthPercent && widget->parentWidget())
            size.setWidth(widget->parentWidget()->width() * *segment.widthPercent / 100);
    }
    return size;
}

QRect SkinStyle::subElementRect(
    SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const SkinTable* table = skinOf(widget);
    if (!table)
        return QProxyStyle::subElementRect(element, option, widget);
    switch (element) {
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator:
        return placementOf(*widget, option->rect).box;
    case SE_CheckBoxContents:
    case SE_RadioButtonContents:
        return placementOf(*widget, option->rect).label;
    case SE_CheckBoxClickRect:
    case SE_RadioButtonClickRect:
        // The whole area takes clicks, including the gap between box and label.
        return option->rect;
    case SE_LineEditContents: {
        // The frame and the padding add up on each side: an inset of 1 and a `paddingLeft` of 3
        // start the text 4 pixels in. A padding that is not set counts as 0.
        const int inset = PanelLayout::frameInset(*widget);
        auto padding = [&](const char* name) { return int(SkinValues::number(*widget, name, 0)); };
        return option->rect.adjusted(inset + padding("paddingLeft"), inset + padding("paddingTop"),
            -(inset + padding("paddingRight")), -(inset + padding("paddingBottom")));
    }
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}
