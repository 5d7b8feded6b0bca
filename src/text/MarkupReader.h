#pragma once

#include <QString>

class QTextCharFormat;
class QTextCursor;
class LayoutLimit;

// Reads P/FONT markup into a document at a cursor, tag and attribute names in any case.
// Only paragraph and character formatting is honoured; other elements are skipped with
// their text kept, and nothing the markup names is loaded. Every opening P begins a new
// paragraph, even when nothing precedes it. The text passes through `limit`.
class MarkupReader {
public:
    static constexpr double kMinFontSize = 6;
    static constexpr double kMaxFontSize = 72;
    static constexpr double kMinLetterSpacing = -20;
    static constexpr double kMaxLetterSpacing = 50;

    static void insert(QTextCursor& cursor, const QString& markup, const QTextCharFormat& base,
        LayoutLimit& limit);
};
