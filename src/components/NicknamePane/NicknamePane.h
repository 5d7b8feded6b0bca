#pragma once

#include <QWidget>

class IntelligentTitleWindow;
class QLineEdit;

// The content of the classroom's nickname pane: the new name, and the pane's confirm
// (`submitprofile`) and cancel (`exitprofile`) buttons.
class NicknamePane : public QWidget {
    Q_OBJECT
public:
    // Fills the pane, which keeps opening and closing it.
    explicit NicknamePane(IntelligentTitleWindow& pane);

    QLineEdit* input() const { return m_username; }

    // The shell's `showprofile`.
    void present();
    // The shell's `submitprofile`: sends the name without its blanks at both ends; an
    // empty name is refused with an alert.
    void submit();

signals:
    void submitRequested();
    void cancelRequested();

private:
    IntelligentTitleWindow& m_pane;
    QLineEdit* m_username;
};
