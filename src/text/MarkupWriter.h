#pragma once

#include <QString>

class QTextDocument;

// Writes a document as P/FONT markup: one P per paragraph, one FONT per run of
// like-formatted characters. The empty paragraph after a document's last paragraph
// break is not written, and an empty document gives an empty text.
class MarkupWriter {
public:
    static QString write(const QTextDocument& document);
};
