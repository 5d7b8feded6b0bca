#pragma once

#include <QJsonObject>
#include <QStringListModel>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class CameraVideo;
class LevelBar;
class LoopingSound;
class MicrophoneLoopback;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class SoundOutput;

// The device test: a full-screen pop-up whose three pages check the speaker (a looping
// test sound with its level bar), the microphone (a loopback to the speaker with its
// activity bar) and the camera (a preview of the chosen camera, which becomes the one
// the client publishes). No test starts by itself; a page change stops the other two
// tests and starts its own a moment later. Closing ends all three, and the pop-up is
// deleted. Several may be open at once: they share the capture devices.
class testEquipment : public QWidget {
    Q_OBJECT
public:
    enum Page { SpeakerPage = 0, MicrophonePage = 1, CameraPage = 2 };
    using SoundOutputFactory = std::function<std::unique_ptr<SoundOutput>(QObject* parent)>;

    static constexpr int meterIntervalMs = 100;
    static constexpr int speakerStartDelayMs = 100;
    static constexpr int testStartDelayMs = 1000;
    static constexpr int previewWidth = 800;
    static constexpr int previewHeight = 600;
    static constexpr int previewFps = 24;

    // Each test's sound goes to an output made by the factory while the test runs.
    explicit testEquipment(SoundOutputFactory makeOutput = {}, QWidget* parent = nullptr);
    ~testEquipment() override;

    // Opens the pop-up over the whole screen, not modal.
    void show();
    // "playmusic", "stopmusic", "playmic", "stopmic", "playcamera", "stopcamera";
    // anything else does nothing.
    void communication(const QJsonObject& command);
    // Ends all three tests, whatever it is given.
    void setMessage(const QJsonObject& message);

    // The page chosen with the button bar; choosing the page already chosen does nothing.
    void selectPage(int page);
    int page() const { return m_page; }
    // The user's choice of a camera row: it becomes the camera the client publishes.
    void chooseCamera(int row);

    QStringListModel& camerasarr() { return m_camerasarr; }
    QStringListModel& microphonesarr() { return m_microphonesarr; }
    bool isPlayingSound() const { return bool(m_sound); }
    bool isTestingMicrophone() const { return bool(m_loopback); }
    const MicrophoneLoopback* loopback() const { return m_loopback.get(); }
    CameraVideo* video() const { return m_video; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeHeader();
    // The page bar: its first, middle and last segments choose the three pages.
    QWidget* makeButtonBar();
    // A button that sends its command; it is named after the command.
    QPushButton* commandButton(const QString& text, const char* action, QWidget* page);
    QWidget* makeSpeakerPage();
    QWidget* makeMicrophonePage();
    QWidget* makeCameraPage();
    void showPage(int page);
    void startPageTest();

    void playMusic();
    void stopMusic();
    void playMic();
    void connectMicrophone();
    void stopMic();
    void playCamera();
    void connectCamera(int row);
    void stopCamera();
    void stopAll();

    SoundOutputFactory m_makeOutput;
    QStringListModel m_camerasarr;
    QStringListModel m_microphonesarr;
    int m_page = SpeakerPage;

    QButtonGroup* m_buttonbar;
    QList<QWidget*> m_pages;
    QPushButton* m_playmusic = nullptr;
    QPushButton* m_stopmusic = nullptr;
    LevelBar* m_playmusiccanvas = nullptr;
    LevelBar* m_playmiccanvas = nullptr;
    QComboBox* m_cameraComboBox = nullptr;
    QWidget* m_videodisplay = nullptr;
    QCheckBox* m_notshowtestequipment = nullptr;

    QTimer m_playmusictimer;
    QTimer m_playmictimer;
    QTimer m_pageStart;

    std::unique_ptr<SoundOutput> m_musicOutput;
    std::unique_ptr<LoopingSound> m_sound;
    std::unique_ptr<SoundOutput> m_micOutput;
    std::unique_ptr<MicrophoneLoopback> m_loopback;
    CameraVideo* m_video = nullptr;
    // The context of a pending permission request: a stop drops it, so an answer that
    // comes after the test was stopped starts nothing.
    std::unique_ptr<QObject> m_microphoneRequest;
    std::unique_ptr<QObject> m_cameraRequest;
};
