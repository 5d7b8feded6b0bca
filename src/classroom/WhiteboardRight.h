#pragma once

#include <optional>

// The local participant's right to draw on the whiteboard during one visit. A grant or
// a withdrawal addressed to this participant sets an override that lasts for the visit;
// without one the right is what the participant's role holds. The shared role table is
// never edited, so a grant neither piles up in a role that has the right already nor
// outlives the room it was given in.
class WhiteboardRight {
public:
    WhiteboardRight() = delete;

    static bool holds();
    // The grant or withdrawal of this visit, if one came.
    static std::optional<bool> grant() { return overrideValue(); }
    // A grant (true) or withdrawal (false) from the room.
    static void set(bool granted);
    // A role change: the role's own rights apply again.
    static void clearOverride();
    // Room entry.
    static void reset() { clearOverride(); }

private:
    static std::optional<bool>& overrideValue();
};
