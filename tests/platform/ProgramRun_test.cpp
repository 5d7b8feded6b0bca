#include "platform/ProgramRun.h"

#include "support/FakeProgram.h"
#include "support/Wait.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
const QString program = QStringLiteral("plugins/Test/Test.exe");
}

TEST(ProgramRun, OutputIsBoundedAndAProgramPastItsLimitIsEnded)
{
    FakeProgram fake;
    // A flood of output, on both channels, from a program that then never ends.
    fake.write(program,
        "i=0; while [ $i -lt 2000 ]; do printf '0123456789'; printf 'e' >&2; i=$((i+1)); done; "
        "exec sleep 30");
    ProgramRun run({ fake.installFolder() + "/" + program, { "a b", "$HOME", ";", "'" } }, 500);
    QString last;
    QObject::connect(&run, &ProgramRun::output, [&](const QString& text) { last = text; });
    QSignalSpy ended(&run, &ProgramRun::ended);
    QElapsedTimer clock;
    clock.start();
    run.start(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return ended.size() == 1; }));
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(ended.first().first().toBool()) << "killed at its limit is no exit";
    EXPECT_EQ(last.size(), ProgramRun::maxOutputBytes);
    EXPECT_TRUE(last.startsWith("0123456789"));
    // The arguments reach the program as they are, with no shell in between.
    EXPECT_EQ(fake.arguments(program), QStringList({ "a b", "$HOME", ";", "'" }));
}
