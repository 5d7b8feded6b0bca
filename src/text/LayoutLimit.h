#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Bounds what one appended text can cost to lay out, so that no peer's message holds
// the event thread past a frame:
// - A word longer than a line is broken anew at every line, so its cost grows with
//   the square of its length (a 160,000-character word held the event thread for
//   seconds): of each run of characters with no line-break opportunity only the first
//   `kMaxRun` are kept.
// - Layout costs per character and per paragraph: only the first `kMaxLength`
//   characters are kept, and paragraph breaks after the first `kMaxBreaks` show as
//   blanks, so the rest runs on in the last paragraph.
// Positions in the text as it came map to positions in the text as laid out, so that
// sprites keep their places.
class LayoutLimit {
public:
    static constexpr int kMaxRun = 512;
    static constexpr int kMaxLength = 4096;
    static constexpr int kMaxBreaks = 64;

    // The next piece of the text, as it is to be laid out. A run goes on across
    // pieces (a change of format does not end a word).
    QString take(QStringView piece);
    // A paragraph break of markup: one character of the text, and the end of any run.
    // False when it is not to be laid out as a break: a blank stands in its place
    // instead (`blank` true), or, past `kMaxLength`, nothing.
    bool takeBreak(bool& blank);

    // A position in the text as it came (counted from the first piece), in the text as
    // laid out; a removed character maps to where the removal happened.
    int laidOut(int position) const;
    bool removedAny() const { return !m_removed.isEmpty(); }

private:
    struct Removal {
        int at; // in the text as it came
        int count;
    };
    static constexpr qsizetype kWindow = 4096;

    void takeWindow(QStringView piece, QString& kept);
    void remove(int at, int count);
    bool isFull() const { return m_kept >= kMaxLength; }

    int m_seen = 0;
    int m_kept = 0;
    int m_paragraphs = 0;
    int m_run = 0;
    QList<Removal> m_removed;
};
