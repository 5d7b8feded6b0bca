/*
 * Holds the registry and lists behind App, built on first use, and the ini file that keeps choices
 * between runs. init() clears the lists and takes the camera, microphone and capture size from
 * that file, and setcookie() writes each change out at once. setIp() moves the text fields from
 * one host to another.
 */
#include "model/App.h"

#include "util/StreamProfile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

QSettings& store()
{
    // The path is settled at the first call, so the application's name must be set before it.
    static QSettings settings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
            + QStringLiteral("/cookies.ini"),
        QSettings::IniFormat);
    return settings;
}

QString systemName()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QSysInfo::kernelType();
#endif
}

} // namespace

FieldRegistry& App::registry()
{
    // A local static exists by the time the first field registers, whatever the order in which
    // static fields are initialised.
    static FieldRegistry registry("App");
    return registry;
}

ObservableList& App::userlist()
{
    static ObservableList list;
    return list;
}

ObservableList& App::uservideos()
{
    static ObservableList list;
    return list;
}

ObservableList& App::handlist()
{
    static ObservableList list;
    return list;
}

ObservableList& App::messagelist()
{
    static ObservableList list;
    return list;
}

QString App::systemShortName()
{
    return systemName().left(3).toLower();
}

void App::init(const QStringList& cameras)
{
    os = systemShortName();
    userlist().clear();
    uservideos().clear();
    handlist().clear();
    messagelist().clear();

    // The camera the user picked in the device test survives a reconnection as long
    // as the device still lists it; otherwise the last listed camera is used.
    const int cameraCount = int(cameras.size());
    // Read directly, because getcookie() would store a default that later looks like the user's
    // pick.
    const QVariant stored = store().value(QStringLiteral("cameraindex"));
    bool storedOk = false;
    const int storedIndex = stored.toString().toInt(&storedOk);
    // With two cameras a stored 1 is kept and a stored 5 becomes 1; with no camera the index is
    // -1.
    if (stored.isValid() && storedOk && storedIndex >= 0 && storedIndex < cameraCount)
        cameraindex = QString::number(storedIndex);
    else
        cameraindex = QString::number(cameraCount - 1);

    // Text that is not a number becomes 0.
    micindex = QString::number(getcookie(QStringLiteral("micindex"), QStringLiteral("0")).toInt());
    resolution = getcookie(QStringLiteral("resolution"), resolution);
}

QString App::getcookie(const QString& key, const QString& defaultValue)
{
    const QVariant value = store().value(key);
    if (value.isValid() && !value.isNull())
        return value.toString();
    setcookie(key, defaultValue);
    return defaultValue;
}

void App::setcookie(const QString& key, const QString& value)
{
    store().setValue(key, value);
    store().sync();
}

void App::setIp(const QString& address)
{
    // A copy, because ip is itself among the fields rewritten below.
    const QString current = ip;
    for (FieldBase* field : registry().fields()) {
        const QString* text = field->textValue();
        if (!text)
            continue;
        QString changed = *text;
        const qsizetype at = changed.indexOf(current);
        if (at < 0)
            continue;
        // Only the first occurrence changes; the port and path around it stay.
        changed.replace(at, current.size(), address);
        field->setText(changed);
    }
    setcookie(QStringLiteral("ip"), address);
}

QStringList App::getstream(const QString& streamId)
{
    return StreamProfile::getstream(rtmpserver, rtmp, streamId);
}

int App::getVideoBandWidthByWidth(int)
{
    return 0;
}

void App::clearStoreForTests()
{
    store().clear();
    store().sync();
}
