#include "support/Typing.h"

#include <QTest>

namespace testsupport {

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(
            QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

} // namespace testsupport
