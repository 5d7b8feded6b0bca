#include "text/UnbrokenRunLimit.h"

#include <QTextBoundaryFinder>

QString UnbrokenRunLimit::take(QStringView piece)
{
    QString kept;
    kept.reserve(qMin<qsizetype>(piece.size(), kMaxRun * 4));
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, piece.data(), int(piece.size()));
    // Neither end of a piece is an opportunity of its own (the finder reports both):
    // the run goes on from the last piece.
    breaks.toStart();
    qsizetype next = breaks.toNextBoundary();
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (next >= 0 && next <= i) {
            m_run = 0;
            while (next >= 0 && next <= i)
                next = breaks.toNextBoundary();
        }
        const QChar c = piece.at(i);
        // A space ends a run (a line may break after it) and is always kept.
        if (c.isSpace()) {
            kept += c;
            m_run = 0;
            ++m_seen;
            continue;
        }
        // A surrogate pair is one character: it is kept or removed whole.
        const bool pair
            = c.isHighSurrogate() && i + 1 < piece.size() && piece.at(i + 1).isLowSurrogate();
        const int width = pair ? 2 : 1;
        if (m_run < kMaxRun) {
            kept += piece.sliced(i, width);
        } else {
            remove(m_seen);
            if (pair)
                remove(m_seen + 1);
        }
        ++m_run;
        m_seen += width;
        i += width - 1;
    }
    return kept;
}

void UnbrokenRunLimit::breakRun()
{
    ++m_seen;
    m_run = 0;
}

void UnbrokenRunLimit::remove(int at)
{
    if (!m_removed.isEmpty() && m_removed.last().at + m_removed.last().count == at)
        ++m_removed.last().count;
    else
        m_removed.append({ at, 1 });
}

int UnbrokenRunLimit::laidOut(int position) const
{
    int removedBefore = 0;
    for (const Removal& removal : m_removed) {
        if (removal.at >= position)
            break;
        removedBefore += qMin(removal.count, position - removal.at);
    }
    return position - removedBefore;
}
