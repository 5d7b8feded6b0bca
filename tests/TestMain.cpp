#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each test program gets a configuration directory of its own, so the local store
// starts empty and no two programs running side by side share one.
int main(int argc, char** argv)
{
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("vantorix");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
