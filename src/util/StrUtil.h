#pragma once

#include <QString>

#include <optional>

// Text helpers for links and page locations.
class StrUtil {
public:
    StrUtil() = delete;

    // The value of a query key: the first "key=" that stands at the start of the text or
    // right after "?" or "&", up to the next "&" or the end, unchanged. The key must be a
    // plain word; `id` never matches inside `userid`.
    static std::optional<QString> GetQueryString(const QString& text, const QString& key);

    // The path segment after "/key/": up to the next "/" when one follows, else up to the
    // last "." of the rest of the text.
    static std::optional<QString> GetOneThinkString(const QString& text, const QString& key);

    // The whole number at the start of the text (after blanks, with an optional sign), as
    // links and operator answers carry counts and roles: "20abc" reads as 20.
    static std::optional<qint64> leadingInteger(const QString& text);
};
