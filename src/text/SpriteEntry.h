#pragma once

#include <QString>

#include <optional>

// One sprite of a sprite list: the picture it names and where it goes in the text it
// comes with. A missing index means "at the end".
struct SpriteEntry {
    QString src;
    std::optional<int> index;
    bool cache = false;

    bool operator==(const SpriteEntry&) const = default;
};
