#pragma once

#include <QString>

// The paragraph and font markup of a field's text (P and FONT elements, as the room's
// clients write them).
namespace Markup {

// Escapes the user's own words for the markup layer, so that "<" shows as typed.
QString escape(const QString& text);

} // namespace Markup
