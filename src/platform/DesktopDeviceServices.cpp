#include "platform/DesktopDeviceServices.h"
#include "util/OutsideAddress.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QTimer>
#include <QUrl>

DesktopDeviceServices::DesktopDeviceServices(QObject* parent)
    : DeviceServices(parent)
{
}

DesktopDeviceServices::~DesktopDeviceServices()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void DesktopDeviceServices::setOrientation(Orientation orientation)
{
    if (!m_window)
        return;
    const QSize size = m_window->size();
    const bool wide = size.width() >= size.height();
    if (wide != (orientation == Orientation::Landscape))
        m_window->resize(size.transposed());
}

void DesktopDeviceServices::setKeepAwake(bool)
{
    // A desktop session decides about screen savers itself.
}

bool DesktopDeviceServices::openUrl(const QString& address)
{
    if (!OutsideAddress::isWebAddress(address))
        return false;
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

void DesktopDeviceServices::exit()
{
    QCoreApplication::exit(0);
}

void DesktopDeviceServices::takeBackKey(QWidget* window)
{
    m_window = window;
    // On the application, so the key is seen before the widget that has the focus.
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
}

bool DesktopDeviceServices::isGranted(Permission) const
{
    return true;
}

void DesktopDeviceServices::requestPermission(
    Permission, QObject* context, std::function<void(bool granted)> answer)
{
    // Answered on a later turn of the event loop, as a device would.
    QTimer::singleShot(0, context ? context : this, [answer = std::move(answer)] {
        if (answer)
            answer(true);
    });
}

void DesktopDeviceServices::setAudioRouting(AudioMode, bool)
{
    // A desktop has one output, chosen by its sound server.
}

bool DesktopDeviceServices::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_window || !watched->isWidgetType())
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Back)
        return false;
    if (static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    emit backKeyPressed();
    return true;
}
