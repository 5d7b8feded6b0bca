/*
 * Loads the configuration file, if the arguments name one, before the application is initialised;
 * a load error is printed to stderr and ends the program with code 2.
 */
#include "model/App.h"
#include "model/ConfigFile.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantorix"));

    const QString configPath = ConfigFile::pathFromArguments(QApplication::arguments());
    if (!configPath.isEmpty()) {
        const QString error = ConfigFile::load(configPath);
        if (!error.isEmpty()) {
            QTextStream(stderr) << error << '\n';
            return 2;
        }
    }
    App::init();
    return 0;
}
