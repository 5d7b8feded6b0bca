#pragma once

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

// The values of the "onMetaData" object a publisher sends at every start of publishing:
// exactly these four numbers, in this order, with the camera's capture size.
class PublishMetadata {
public:
    using Fields = QList<QPair<QString, double>>;

    static Fields fields(QSize captureSize)
    {
        return {
            { QStringLiteral("duration"), 0 },
            { QStringLiteral("width"), captureSize.width() },
            { QStringLiteral("height"), captureSize.height() },
            { QStringLiteral("filesize"), 0 },
        };
    }
};
