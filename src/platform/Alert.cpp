/*
 * Builds a non-modal message box whose buttons are mapped to Button values, and turns a press into
 * one `answered` signal. A user's press and a call to answer take the same route through
 * buttonClicked. The constructor and destructor keep a shared registry of living alerts, from
 * which openAlerts picks the visible ones.
 */
#include "platform/Alert.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {
QList<Alert*>& registry()
{
    static QList<Alert*> alerts;
    return alerts;
}
} // namespace

Alert::Alert(
    const QString& text, const QString& title, const QList<Button>& buttons, QWidget* parent)
    : QMessageBox(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setModal(false);
    // Alerts often carry what a peer or a server sent: never read it as markup.
    setTextFormat(Qt::PlainText);
    setProperty("skin", "AlertSkin");
    setText(text);
    setWindowTitle(title);
    for (const Button button : buttons) {
        const ButtonRole role = button == Button::Yes ? AcceptRole
            : button == Button::No                    ? RejectRole
                                                      : DestructiveRole;
        QPushButton* added = addButton(label(button), role);
        added->setProperty("skin", "controlBarButton");
        m_buttons.insert(button, added);
    }
    connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* pressed) {
        // A reverse lookup from widget to value; a button the map does not hold counts as Close.
        const Button button = m_buttons.key(pressed, Button::Close);
        // The answer may navigate or open further alerts; this one is gone by then.
        hide();
        // The box is hidden by now, so receivers that call openAlerts no longer find it there.
        emit answered(button);
        close();
    });
    registry().append(this);
}

Alert::~Alert()
{
    registry().removeOne(this);
}

QString Alert::label(Button button)
{
    switch (button) {
    case Button::Yes:
        return QStringLiteral("确定");
    case Button::No:
        return QStringLiteral("取消");
    case Button::Close:
        break;
    }
    return QStringLiteral("关闭");
}

bool Alert::answer(Button button)
{
    QAbstractButton* pressed = m_buttons.value(button);
    if (!pressed)
        return false;
    // The click runs the buttonClicked handler directly, so `answered` has been emitted before
    // this returns.
    pressed->click();
    return true;
}

void Alert::dismiss()
{
    // With the handler cut first, closing cannot be turned into an answer.
    disconnect(this, &QMessageBox::buttonClicked, this, nullptr);
    close();
}

QList<Alert*> Alert::openAlerts()
{
    QList<Alert*> open;
    for (Alert* alert : std::as_const(registry())) {
        if (alert->isVisible())
            open.append(alert);
    }
    return open;
}
