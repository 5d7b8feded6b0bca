// Applies arbitrary whiteboard messages, one JSON text per line, to a whiteboard whose
// canvas keeps what earlier lines drew, so that drags, removals and clears meet objects.
#include "classroom/WhiteboardRight.h"
#include "components/Whiteboard/WhiteboardCanvas.h"
#include "components/Whiteboard/WhiteboardPanel.h"
#include "model/App.h"
#include "model/Model.h"
#include "model/User.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: tearing the application down in the exit handlers would run after
    // the toolkit's own per-thread state is gone.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Model::resetStateForTests();
    WhiteboardRight::reset();
    User::id = QStringLiteral("100");
    // No request leaves the process: an address of no web scheme is never fetched.
    App::flexpaper = QStringLiteral("none:list");
    App::whiteboard = QStringLiteral("none:store");

    WhiteboardPanel panel;
    panel.resize(800, 600);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n')) {
        QJsonObject message = QJsonDocument::fromJson(line).object();
        // Pictures would be fetched from their address; the fuzzer leaves them empty.
        message.remove(QStringLiteral("src"));
        panel.communication(message);
    }
    return 0;
}
