#pragma once

#include "model/ObservableList.h"

#include <QObject>

// The room's shared files as the meeting server lists them, with the two indicators of
// the list's tab: loading, and an empty list. `listdata` lasts for the whole run; each
// load empties it, and only the answer to the latest request fills it, so entries are
// never doubled nor carried from one classroom into the next.
class SharedFileList : public QObject {
    Q_OBJECT
public:
    explicit SharedFileList(QObject* parent = nullptr);

    static ObservableList& listdata();
    // The largest number of records taken from one answer.
    static constexpr int recordLimit = 10000;

    // `getdata`: a refresh shows the loading indicator again first.
    void getdata(bool refresh = false);
    bool isLoading() const { return m_loading; }
    bool isEmptyShown() const { return m_emptyShown; }

signals:
    void indicatorsChanged();

private:
    void answered(quint64 generation, const std::optional<QByteArray>& answer);
    void setIndicators(bool loading, bool emptyShown);

    bool m_loading = true;
    bool m_emptyShown = false;
};
