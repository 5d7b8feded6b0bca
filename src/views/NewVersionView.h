#pragma once

#include "platform/View.h"

class QLabel;
class QPushButton;

// The update screen: offers the version that the update description names. It stays on
// the stack while other views cover it, and nothing on it leaves it.
class NewVersionView : public View {
    Q_OBJECT
public:
    explicit NewVersionView(QWidget* parent = nullptr);

    // The download address from `updatejson`, when it is a web address.
    static QString downloadAddress();
    QPushButton* updateButton() const { return m_update; }

private:
    void openDownload();

    QLabel* m_text;
    QPushButton* m_update;
};
