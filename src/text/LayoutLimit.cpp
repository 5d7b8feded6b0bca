#include "text/LayoutLimit.h"

#include <QTextBoundaryFinder>

QString LayoutLimit::take(QStringView piece)
{
    QString kept;
    kept.reserve(qMin<qsizetype>(piece.size(), kMaxLength));
    // The finder analyses all it is given at once: in windows, what lies past the
    // length bound is never looked at.
    qsizetype start = 0;
    while (start < piece.size() && !isFull()) {
        qsizetype end = qMin(piece.size(), start + kWindow);
        // A pair is not split between two windows.
        if (end < piece.size() && piece.at(end - 1).isHighSurrogate())
            ++end;
        takeWindow(piece.sliced(start, end - start), kept);
        start = end;
    }
    if (start < piece.size()) {
        remove(m_seen, int(piece.size() - start));
        m_seen += int(piece.size() - start);
    }
    return kept;
}

void LayoutLimit::takeWindow(QStringView piece, QString& kept)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, piece.data(), int(piece.size()));
    // Neither end of a window is an opportunity of its own (the finder reports both):
    // the run goes on from the last one.
    breaks.toStart();
    qsizetype next = breaks.toNextBoundary();
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (next >= 0 && next <= i) {
            m_run = 0;
            while (next >= 0 && next <= i)
                next = breaks.toNextBoundary();
        }
        const QChar c = piece.at(i);
        if (isFull()) {
            remove(m_seen, int(piece.size() - i));
            m_seen += int(piece.size() - i);
            return;
        }
        // A space ends a run (a line may break after it) and is always kept.
        if (c.isSpace()) {
            const bool lineBreak
                = c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
            kept += lineBreak && m_paragraphs++ >= kMaxBreaks ? QChar(u' ') : c;
            ++m_kept;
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
            m_kept += width;
        } else {
            remove(m_seen, width);
        }
        ++m_run;
        m_seen += width;
        i += width - 1;
    }
}

bool LayoutLimit::takeBreak(bool& blank)
{
    m_run = 0;
    blank = false;
    if (isFull()) {
        remove(m_seen, 1);
        ++m_seen;
        return false;
    }
    ++m_seen;
    ++m_kept;
    blank = m_paragraphs++ >= kMaxBreaks;
    return !blank;
}

void LayoutLimit::remove(int at, int count)
{
    if (!m_removed.isEmpty() && m_removed.last().at + m_removed.last().count == at)
        m_removed.last().count += count;
    else
        m_removed.append({ at, count });
}

int LayoutLimit::laidOut(int position) const
{
    int removedBefore = 0;
    for (const Removal& removal : m_removed) {
        if (removal.at >= position)
            break;
        removedBefore += qMin(removal.count, position - removal.at);
    }
    return position - removedBefore;
}
