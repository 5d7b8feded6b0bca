#include "classroom/SharedFileList.h"

#include "model/App.h"
#include "model/User.h"
#include "net/HttpService.h"
#include "util/JsonAnswer.h"

#include <QJsonArray>

namespace {
// Lives as long as listdata: an answer that comes after a later request was sent, from
// this view or one of an earlier classroom, is dropped.
quint64 latestRequest = 0;
} // namespace

SharedFileList::SharedFileList(QObject* parent)
    : QObject(parent)
{
}

ObservableList& SharedFileList::listdata()
{
    static ObservableList list;
    return list;
}

void SharedFileList::setIndicators(bool loading, bool emptyShown)
{
    if (loading == m_loading && emptyShown == m_emptyShown)
        return;
    m_loading = loading;
    m_emptyShown = emptyShown;
    emit indicatorsChanged();
}

void SharedFileList::getdata(bool refresh)
{
    if (refresh)
        setIndicators(true, false);
    listdata().clear();
    // The callback carries its own number: if requests 1 and 2 are out, answer 1 finds
    // latestRequest at 2 and changes nothing.
    const quint64 generation = ++latestRequest;
    HttpService::post(App::documenturl,
        { { QStringLiteral("action"), QStringLiteral("getsharefile") },
            { QStringLiteral("room"), User::room.get() } },
        this,
        [this, generation](std::optional<QByteArray> answer) { answered(generation, answer); });
}

void SharedFileList::answered(quint64 generation, const std::optional<QByteArray>& answer)
{
    if (generation != latestRequest)
        return;
    if (!answer) {
        setIndicators(false, listdata().isEmpty());
        return;
    }
    const std::optional<QJsonValue> parsed = JsonAnswer::readMeeting(*answer);
    if (!parsed || !parsed->isObject())
        return; // not JSON: both indicators stay as they are
    const QJsonValue body = parsed->toObject().value(QStringLiteral("body"));
    if (body.isArray()) {
        const QJsonArray records = body.toArray();
        for (qsizetype i = 0; i < records.size() && i < recordLimit; ++i) {
            // A record that is no object names no file: it would only be an empty row.
            if (records.at(i).isObject())
                listdata().append(std::make_shared<Record>(records.at(i).toObject()));
        }
    }
    setIndicators(false, listdata().isEmpty());
}
