#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class TitleWindowButton;

// A titled pane inside its parent: a title bar with an optional icon, optional extra
// content and four buttons that minimise it to a strip in the parent's bottom-left
// corner, maximise it over the parent, restore it and close it. The user can neither
// drag nor resize it; only the four actions and its owner move it. Its content area
// places its children by absolute positions.
class IntelligentTitleWindow : public QWidget {
    Q_OBJECT
public:
    enum Status { Normal = 0, Maximized = 1, Minimized = 2 };

    // What the owner may change of the pane's look.
    struct Look {
        bool borderVisible = true;
        bool dropShadowVisible = true;
        int cornerRadius = 4;
        QColor borderColor = QColor(0x6f, 0x86, 0xa6);
        qreal borderAlpha = 1.0;
        QColor backgroundColor = Qt::white;
        qreal backgroundAlpha = 1.0;
        // Tints the title area, the border and the buttons.
        QColor chromeColor = QColor(0x2f, 0x6d, 0xb5);
    };

    static constexpr int titleHeight = 30;
    static constexpr int controlBarHeight = 44;

    explicit IntelligentTitleWindow(QWidget* parent = nullptr);

    int theStatus() const { return m_status; }

    QString title() const;
    void setTitle(const QString& title);
    // A picture shown before the title; the title then starts 35 pixels from the left.
    void setTitleicon(const QString& source);
    // Appended, in order, to the title bar's group `titleBar`.
    void setTitleBarContent(const QList<QWidget*>& elements);
    // Shown in a control bar below the content area; an empty list removes the bar.
    void setControlBarContent(const QList<QWidget*>& elements);

    void setLook(const Look& look);
    const Look& look() const { return m_look; }

    QWidget* content() const { return m_content; }
    QWidget* titleArea() const { return m_titleArea; }
    QWidget* titleBar() const { return m_titleBar; }
    QLabel* titleIconPart() const { return m_titleIcon; }
    QWidget* controlBar() const { return m_controlBar; }
    TitleWindowButton* btnMin() const { return m_btnMin; }
    TitleWindowButton* btnMax() const { return m_btnMax; }
    TitleWindowButton* btnRestore() const { return m_btnRestore; }
    TitleWindowButton* btnClose() const { return m_btnClose; }

    // Hides or shows all four title-bar buttons.
    void setTitleButtonsVisible(bool visible);
    // Shows the pane, restores it when minimised and places it in the middle of its
    // parent: what the classroom shell does to bring a pane forward.
    void presentCentred(bool restoreWhenMinimized);

    QSize minimumSizeHint() const override { return { 76, 76 }; }

signals:
    void myMin();
    void myMax();
    void myRestore();
    void myClose();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void minimize();
    void maximize();
    void restore();
    void closePane();
    void placeParts();
    void applyLook();
    bool hasControlBar() const { return m_controlBar->isVisibleTo(this); }

    Look m_look;
    int m_status = Normal;
    std::optional<QRect> m_saved;

    QWidget* m_titleArea;
    QLabel* m_titleIcon;
    QLabel* m_titleText;
    QWidget* m_titleBar;
    QHBoxLayout* m_titleBarLayout;
    QWidget* m_content;
    QWidget* m_controlBar;
    QHBoxLayout* m_controlBarLayout;
    TitleWindowButton* m_btnMin;
    TitleWindowButton* m_btnMax;
    TitleWindowButton* m_btnRestore;
    TitleWindowButton* m_btnClose;
};
