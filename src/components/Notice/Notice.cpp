/*
 * Hands the room's note to a marquee and keeps the marquee centred in the strip. The note is read
 * in the constructor alone, so a later change of the room settings does not show here.
 */
#include "components/Notice/Notice.h"

#include "components/Notice/BroadCastMarquee.h"
#include "model/App.h"
#include "util/JsonText.h"

#include <QJsonObject>
#include <QResizeEvent>

Notice::Notice(QWidget* parent)
    : QWidget(parent)
    , m_group(new QWidget(this))
    , m_marquee(new BroadCastMarquee(this))
{
    setObjectName(QStringLiteral("Notice"));
    m_group->setObjectName(QStringLiteral("noticegroup"));
    m_marquee->raise();
    const QJsonValue roominfo = App::roominfo;
    const QJsonValue note = roominfo.toObject().value(QLatin1String("note"));
    if (roominfo.isObject() && !note.isUndefined())
        m_marquee->setBroadCastText(JsonText::toText(note));
}

void Notice::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_group->setGeometry(rect());
    const int lineHeight = m_marquee->textHeight();
    // A strip 40 high with a line of 16 puts the marquee at y 12.
    m_marquee->setGeometry(0, (height() - lineHeight) / 2, width(), lineHeight);
    // Setting the width restarts the marquee's timer, so a change of height alone leaves it
    // running undisturbed.
    if (m_marquee->marqueeWidth() != width())
        m_marquee->setMarqueeWidth(width());
}
