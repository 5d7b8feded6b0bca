#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Bounds what one appended text can cost to lay out. A word longer than a line is
// broken anew at every line, so its cost grows with the square of its length: a
// peer's 160,000-character word held the event thread for seconds. Of each run of
// characters with no line-break opportunity only the first `kMaxRun` are kept.
// Positions in the text as it came map to positions in the text as laid out, so that
// sprites keep their places.
class UnbrokenRunLimit {
public:
    static constexpr int kMaxRun = 512;

    // The next piece of the text, as it is to be laid out. A run goes on across
    // pieces (a change of format does not end a word).
    QString take(QStringView piece);
    // A paragraph break: one character of the text, and the end of any run.
    void breakRun();

    // A position in the text as it came (counted from the first piece), in the text as
    // laid out; a removed character maps to where the removal happened.
    int laidOut(int position) const;
    bool removedAny() const { return !m_removed.isEmpty(); }

private:
    struct Removal {
        int at; // in the text as it came
        int count;
    };
    void remove(int at);

    int m_seen = 0;
    int m_run = 0;
    QList<Removal> m_removed;
};
