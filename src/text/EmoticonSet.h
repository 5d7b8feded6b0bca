#pragma once

#include <QImage>
#include <QString>

#include <array>

// The fixed set of inline emoticons a chat body can name. Each one's asset name is
// "EmotionWindow_face_" + name + "_no_" + number, and its src key is the package path
// and the asset name joined by "::" (a single "." is accepted as well).
struct Emoticon {
    const char* name;
    int number;
    const char* label; // shown by the picker
};

class EmoticonSet {
public:
    static constexpr int kPictureSize = 24;

    static const std::array<Emoticon, 28>& all();
    static QString assetName(const Emoticon& emoticon);
    static QString qualifiedName(const Emoticon& emoticon);
    // The emoticon of this name, or null.
    static const Emoticon* named(const QString& name);
    // The emoticon a src key names (exact match, either spelling), or null.
    static const Emoticon* find(const QString& src);
    // The emoticon's 24 by 24 picture; painted once, then shared.
    static QImage picture(const Emoticon& emoticon);
};
