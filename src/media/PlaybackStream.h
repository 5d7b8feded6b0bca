#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>

// A stream that plays one file from an address progressively, as FLVPlayer drives it:
// it reports the file's metadata and its status by code, and answers its current time
// and the bytes loaded out of the file's total at any moment.
class PlaybackStream : public QObject {
    Q_OBJECT
public:
    static constexpr const char* playStart = "NetStream.Play.Start";
    static constexpr const char* playStop = "NetStream.Play.Stop";
    static constexpr const char* playStreamNotFound = "NetStream.Play.StreamNotFound";

    using QObject::QObject;

    virtual void setBufferTime(double seconds) = 0;
    virtual void play(const QString& address) = 0;
    virtual void pause() = 0;
    // False when the stream cannot go on (nothing is open).
    virtual bool resume() = 0;
    virtual void seek(double seconds) = 0;
    virtual void close() = 0;
    virtual void setVolume(double volume) = 0;

    virtual double time() const = 0;
    virtual qint64 bytesLoaded() const = 0;
    virtual qint64 bytesTotal() const = 0;

signals:
    void metaData(const QVariantMap& metadata);
    void status(const QString& code);
    void ioError(const QString& text);
    void picture(const QImage& picture);
};
