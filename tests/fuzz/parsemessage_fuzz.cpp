// Feeds arbitrary signalling texts to the message dispatcher, one message per line, so
// that early lines can fill the room's lists that later ones act on.
#include "support/ScriptedShell.h"

#include "classroom/MessageDispatcher.h"
#include "model/Model.h"
#include "model/User.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Model::resetStateForTests();
    User::id = QStringLiteral("100");
    User::userid = QStringLiteral("acct-100");

    ScriptedShell shell;
    shell.whiteboardBuilt = size % 2 == 0;
    shell.sharedMediaPaneVisible = size % 3 == 0;
    MessageDispatcher dispatcher(shell);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n'))
        dispatcher.parsemessage(QString::fromUtf8(line));
    return 0;
}
