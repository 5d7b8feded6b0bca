#pragma once

#include "components/Chat/BubbleText.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class Parlevox;
class QBoxLayout;
class QLabel;

// One chat record in the chat panel's list: the avatar beside a body that holds the
// record's header and rich text in a rich text field made as tall as its text. Each
// build replaces the field; a change of width rebuilds it a second later, so a burst of
// resizes costs one build. MessageLeft and MessageRight choose the side.
class ChatBubble : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void(const QJsonObject&)>;

    static constexpr int kGap = 10;
    static constexpr int kPadding = 4;
    static constexpr int kRebuildDelayMs = 1000;
    static constexpr int kRenderDelayMs = 100;
    static inline const QString renderFinished = QStringLiteral("messagerenderfinish");

    const QJsonObject& data() const { return m_data; }
    BubbleText::Side side() const { return m_side; }
    // The field of the latest build that reached the text, or null. Out of sight the
    // bubble keeps only its text's height; asking for the field makes it.
    Parlevox* rtf();
    bool isRebuildPending() const { return m_rebuild.isActive(); }
    int buildCount() const { return m_builds; }

    // Builds the bubble's text at its current width.
    void addParlevox();

    // Out of sight, a build only measures the text, with `measure`, a field that the
    // list lends to all its rows, and the bubble lets its own field go: a long class
    // holds thousands of bubbles and shows a dozen. Back in sight it makes its field.
    void putOutOfSight(Parlevox* measure);
    void putInSight();

signals:
    void heightChanged();

protected:
    ChatBubble(BubbleText::Side side, QJsonObject data, Callback callbackfunction,
        QWidget* parent = nullptr);

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int fieldWidth() const;
    // Lays `text` out in `field` at `width` and answers the field's height.
    static int layOut(Parlevox& field, const BubbleText& text, int width);
    void makeField(const BubbleText& text);
    // The field a bubble out of sight left to be made when it is wanted.
    void makeOwedField();
    void dropField();
    // The body holds the text's height and its padding; the bubble is as tall as the
    // body or the avatar, whichever is taller.
    void setTextHeight(int height);
    void setBubbleHeight(int height);

    const BubbleText::Side m_side;
    const QJsonObject m_data;
    const Callback m_callbackfunction;
    QLabel* m_icon;
    QWidget* m_group;
    QBoxLayout* m_rtfparent;
    QPointer<Parlevox> m_rtf;
    QPointer<Parlevox> m_measure; // set while out of sight
    QTimer m_rebuild;
    int m_builds = 0;
    int m_builtWidth = -1;
    // The latest build reached the text, but the field it showed it in is not made yet.
    bool m_fieldOwed = false;
};
