#pragma once

#include <QList>
#include <QMap>
#include <QMessageBox>

#include <optional>

class QDialogButtonBox;
class QLabel;

// One alert: a text, a title and one to three buttons. It never blocks the event
// thread; the answer arrives through `answered` when a button is pressed, and the alert
// then closes and deletes itself. Closing it any other way answers nothing.
// It is a frameless window that its skin draws whole, title bar included, and the user
// moves it by that title bar. It keeps the minimum size and the margins its skin gives it
// and grows with its text up to two thirds of its window's width; past that the message
// wraps.
class Alert : public QMessageBox {
    Q_OBJECT
public:
    // Yes is labelled "确定" and serves as OK too; No "取消"; Close "关闭".
    enum class Button { Yes, No, Close };

    Alert(const QString& text, const QString& title, const QList<Button>& buttons,
        QWidget* parent = nullptr);
    ~Alert() override;

    static QString label(Button button);

    QList<Button> buttons() const { return m_buttons.keys(); }
    // As if the user pressed the button; false when the alert has no such button.
    bool answer(Button button);
    // Takes the alert away without an answer.
    void dismiss();

    // Every alert that is open now, oldest first.
    static QList<Alert*> openAlerts();

    // The width an alert may grow to: two thirds of that of the window it opens over
    // (of the screen when it has none), never below its minimum.
    int widestWidth() const;

signals:
    void answered(Alert::Button button);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Sizes the alert to its text within its bounds, and centres it until the user moves it.
    void fitToText();
    bool inTitleBar(const QPoint& point) const;

    QMap<Button, QAbstractButton*> m_buttons;
    QLabel* m_message = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    // Where the pointer took the title bar, while the user drags the alert.
    std::optional<QPoint> m_grip;
    bool m_moved = false;
    // The minimum size the skin gives the alert.
    QSize m_least;
};
