#pragma once

#include <QList>
#include <QMap>
#include <QMessageBox>

// One alert: a text, a title and one to three buttons. It never blocks the event
// thread; the answer arrives through `answered` when a button is pressed, and the alert
// then closes and deletes itself. Closing it any other way answers nothing.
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

signals:
    void answered(Alert::Button button);

private:
    QMap<Button, QAbstractButton*> m_buttons;
};
