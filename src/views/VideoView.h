#pragma once

#include "components/Module/LocalCommandTarget.h"
#include "components/Video/ChangeLayout.h"
#include "components/Video/FullScreenVideo.h"
#include "model/Record.h"
#include "platform/View.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class AudibleTiles;
class QComboBox;
class QScrollArea;
class QToolButton;
class VideoTile;

// The video tab: the participants of `uservideos` in a grid of one of eleven layouts,
// a placeholder in every cell nobody fills. Tiles come from filling the grid (at its
// first showing and at every change of layout) and from additions to the list, which
// take the free cells in order. A tap on a tile opens a muted full-screen copy.
class VideoView : public View, public LocalCommandTarget {
    Q_OBJECT
public:
    static constexpr int refillDelayMs = 2000;

    explicit VideoView(AudibleTiles& audible, QWidget* parent = nullptr);

    void communication(const QJsonObject& command) override;
    // Builds an empty grid of the layout at this index; an index out of range is ignored.
    void layoutvideos(int index);
    // Puts tiles of the listed participants into the grid's placeholders, in order.
    void refreshvideo();

    QComboBox* buju() const { return m_buju; }
    QToolButton* changelayout() const { return m_changelayout; }
    // The grid's cells in row order: placeholders (SpaceVideo) and tiles (VideoTile).
    const QList<QWidget*>& videos() const { return m_videos; }
    const QList<VideoTile*>& realvideos() const { return m_realvideos; }
    ChangeLayout* changeLayoutCallout() const { return m_changeLayoutCallout; }
    FullScreenVideo* fullScreenVideoCallout() const { return m_fullScreenVideoCallout; }
    int side() const { return m_side; }
    bool isLoaded() const { return m_loaded; }
    // Loaded, and the list not yet refilled.
    bool isRefillPending() const { return m_refill.isActive(); }

protected:
    void activated() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refill();
    void entryAdded(const RecordPtr& entry);
    void entryRemoved(const RecordPtr& entry);
    void changeLayout(int index);
    void layoutPicked(bool committed, const QJsonObject& data);
    VideoTile* makeTile(const RecordPtr& entry, QSize size);
    QWidget* placeholder();
    void followVolume(const QString& id);
    void place();

    AudibleTiles& m_audible;
    QScrollArea* m_scroller;
    QWidget* m_canvas;
    QWidget* m_bar;
    QComboBox* m_buju;
    QToolButton* m_changelayout;
    QList<QWidget*> m_videos;
    QList<VideoTile*> m_realvideos;
    QPointer<ChangeLayout> m_changeLayoutCallout;
    QPointer<FullScreenVideo> m_fullScreenVideoCallout;
    int m_columns = 1;
    int m_side = 0;
    bool m_shown = false;
    bool m_loaded = false;
    QTimer m_refill;
};
