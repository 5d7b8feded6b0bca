/*
 * Drives the application's file picker end to end by operating the real dialog that it opens. The
 * test starts a pick, polls the top-level windows for the visible dialog, then accepts or rejects
 * it and looks at what the callback collected. The dialog can only be found once the pick has been
 * started.
 */
#include "platform/DialogFilePicker.h"
#include "support/QtPrinters.h"
#include "support/Wait.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QFileDialog* openDialog()
{
    QFileDialog* found = nullptr;
    testsupport::waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

TEST(DialogFilePicker, AnswersWithThePickedFileAndNothingOnCancel)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("board.png");
    ASSERT_TRUE(QFile(picture).open(QIODevice::WriteOnly));
    DialogFilePicker picker;
    QStringList picked;

    picker.pick("图片", { "Pictures (*.png *.jpg)" }, nullptr,
        [&](const QString& path) { picked << path; });
    QFileDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->setDirectory(dir.path());
    dialog->selectFile(picture);
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(picked, QStringList({ picture }));

    picker.pick("图片", { "Pictures (*.png *.jpg)" }, nullptr,
        [&](const QString& path) { picked << path; });
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->reject();
    EXPECT_EQ(picked.size(), 1);
}

} // namespace
