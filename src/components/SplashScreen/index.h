#pragma once

#include <QPixmap>
#include <QString>

namespace SplashScreen {

// Chooses the splash picture: `iosImage` on iOS, `bg` everywhere else, whatever the
// screen's size, aspect ratio or density. The pictures are drawn by the client itself.
class index {
public:
    index() = delete;

    enum class Source { bg, iosImage };

    // The runtime's version text; its first letters name the system ("IOS ...").
    static Source choose(const QString& runtimeVersion);
    static QPixmap picture(Source source, const QSize& size);
    // "IOS", "AND", "LNX"... as the splash chooser reads it for this system.
    static QString runtimeVersion();
};

} // namespace SplashScreen
