#pragma once

#include "components/Module/LocalCommandTarget.h"
#include "platform/View.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;

// The classroom's settings tab: how sound is played, the capture size of the own camera,
// the device test, the nickname and leaving the app.
class MyView : public View, public LocalCommandTarget {
    Q_OBJECT
public:
    // The capture sizes offered, as `resolution` of App writes them.
    static const QStringList captureSizes;

    explicit MyView(QWidget* parent = nullptr);

    // "exit", "exitios", "testequipment", "modifynickname"; anything else does nothing.
    void communication(const QJsonObject& command) override;

    // Opens the device test; the application sets it at start-up.
    static std::function<void()>& openTestEquipment();

    QButtonGroup* speakerGroup() const { return m_group; }
    QButtonGroup* captureSizeGroup() const { return m_fblgroup; }

protected:
    void activated() override;

private:
    void chooseSpeaker(int index);
    void chooseCaptureSize(int index);
    void selectStoredCaptureSize();

    QButtonGroup* m_group;
    QButtonGroup* m_fblgroup;
    QPushButton* m_exitAnd;
    QPushButton* m_exitIos;
    QLabel* m_nickname;
    bool m_shown = false;
};
