#include "support/FuzzApplication.h"

#include <QApplication>

namespace testsupport {

void startFuzzApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
}

} // namespace testsupport
