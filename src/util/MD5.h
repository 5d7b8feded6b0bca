#pragma once

#include <QString>

// MD5 over the low 8 bits of each character, one byte per character, written as 32
// lowercase hexadecimal characters.
class MD5 {
public:
    QString getMD5(const QString& text) const;
};
