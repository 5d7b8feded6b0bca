#pragma once

#include <QString>

// Cuts of peer text that never split what the reader sees as one character: a cut that
// fell inside a surrogate pair or a grapheme cluster (a letter and its combining marks,
// an emoji sequence) would show half of it as a replacement glyph.
class WholeCharacters {
public:
    WholeCharacters() = delete;

    // The longest start of `text` of at most `max` UTF-16 units that ends between two
    // grapheme clusters; the whole text when it is no longer than `max`.
    static QString cut(const QString& text, qsizetype max);
};
