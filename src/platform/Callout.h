#pragma once

#include <QFrame>

// A callout: a pop-up panel at the control that opened it, with an arrow pointing at that
// control, drawn by the skin it names ("CustomCalloutSkin"). It opens below the control,
// aligned with its left edge, or above it when the screen has no room below, moved
// sideways to stay on the screen, and takes the size its content asks for. A press
// outside closes it, as any pop-up; once closed it deletes itself.
//
// It tells its skin where the arrow stands by two properties: `arrowDirection` ("up",
// "down" or "none") and `arrowPosition` (the control's middle, from its own left edge).
class Callout : public QFrame {
    Q_OBJECT
public:
    explicit Callout(QWidget* parent = nullptr);

    // Fills the content area with `content`; a list or other scrolling view loses its
    // frame and background, so that the callout's content background shows through.
    void setContent(QWidget* content);
    void open(QWidget* owner);

protected:
    // A see-through window draws no background of its own: the skin is drawn here.
    void paintEvent(QPaintEvent* event) override;

private:
    void pointArrow(const char* direction);
};
