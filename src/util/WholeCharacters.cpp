#include "util/WholeCharacters.h"

#include <QTextBoundaryFinder>

QString WholeCharacters::cut(const QString& text, qsizetype max)
{
    if (max <= 0)
        return {};
    if (text.size() <= max)
        return text;
    // Whether `max` is a boundary depends only on what stands before it and the
    // character at it (two units at most), so a peer's megabyte costs no more than its
    // first `max` units.
    const QString head = text.left(max + 2);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, head);
    clusters.setPosition(int(max));
    if (!clusters.isAtBoundary())
        clusters.toPreviousBoundary();
    return text.left(std::max<qsizetype>(0, clusters.position()));
}
