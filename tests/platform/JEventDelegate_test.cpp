/*
 * Checks how a handler built from a function and bound extras puts its argument list together,
 * first by calling it directly and then as the slot of a Qt signal.
 */
#include "platform/JEventDelegate.h"
#include "platform/ProgramRun.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(JEventDelegate, EventFirstThenTheExtrasAndFurtherArgumentsDropped)
{
    QStringList calls;
    auto handler = JEventDelegate::create(
        [&](const QString& event, int a, const QString& b) {
            calls.append(event + "|" + QString::number(a) + "|" + b);
        },
        7, QString("x"));
    handler(QString("first"));
    // Only the first argument survives: 99 and "dropped" go, and the bound 7 and "x" follow,
    // giving "second|7|x".
    handler(QString("second"), 99, QString("dropped"));
    EXPECT_EQ(calls, QStringList({ "first|7|x", "second|7|x" }));
    EXPECT_EQ(JEventDelegate::toString(), "Class JEventDelegate");

    // As a signal's handler, taking the signal's argument as its event.
    ProgramRun run({ "unused", {} }, 1000);
    QObject::connect(&run, &ProgramRun::output, &run,
        JEventDelegate::create(
            [&](const QString& event, bool flag) { calls.append(event + (flag ? "+" : "-")); },
            true));
    // The signal's text becomes the event and the bound true adds the plus sign.
    emit run.output("80");
    EXPECT_EQ(calls.last(), "80+");
}
