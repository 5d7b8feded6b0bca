#include "app/CommandLine.h"
#include "app/InstanceChannel.h"
#include "app/Vantorix.h"
#include "app/WindowPlacement.h"
#include "components/SplashScreen/index.h"
#include "model/ConfigFile.h"
#include "skins/SkinStyle.h"
#include "util/Settings.h"

#include <QApplication>
#include <QScreen>
#include <QSplashScreen>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The web engine shares the widgets' graphics context; without this it warns on start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantorix"));
    QApplication::setStyle(new SkinStyle);

    const CommandLine commandLine(QApplication::arguments());
    QString error = commandLine.error();
    if (error.isEmpty() && !commandLine.configPath().isEmpty())
        error = ConfigFile::load(commandLine.configPath());
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n';
        return 2;
    }
    const QStringList arguments = commandLine.invocation();
    if (InstanceChannel::handOver(arguments))
        return 0;

    const QSize screen = QGuiApplication::primaryScreen()->size();
    QSplashScreen splash(SplashScreen::index::picture(
        SplashScreen::index::choose(SplashScreen::index::runtimeVersion()), screen / 2));
    splash.show();

    Vantorix vantorix;
    const QSize preferred(1280, 720);
    const QRect placed = WindowPlacement::geometry(
        Settings::window, QGuiApplication::primaryScreen()->availableGeometry(), preferred);
    if (placed.isValid())
        vantorix.setGeometry(placed);
    else
        vantorix.resize(preferred);
    vantorix.show();
    splash.finish(&vantorix);
    vantorix.start();

    InstanceChannel channel;
    channel.listen();
    QObject::connect(&channel, &InstanceChannel::invoked, &vantorix, &Vantorix::doInvokeEvent);
    vantorix.doInvokeEvent(arguments);
    return application.exec();
}
