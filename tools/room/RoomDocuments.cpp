/*
 * Draws the pages of a sample lesson on demand and answers requests for them by path. documentList
 * hands out the document's address, file recognises the paths in that document's folder, and
 * drawPage paints the picture for an accepted page number. No picture is kept between calls, so a
 * repeated request draws the page again.
 */
#include "RoomDocuments.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>

namespace {
const QString folder = QStringLiteral("/docs/lesson/");
}

QJsonArray RoomDocuments::documentList(const QString& base)
{
    return { QJsonObject { { QStringLiteral("id"), 1 },
        { QStringLiteral("name"), QStringLiteral("演示文档") },
        { QStringLiteral("url"), base + QStringLiteral("/docs/lesson.pdf") },
        { QStringLiteral("status"), QStringLiteral("1") }, { QStringLiteral("page"), 1 } } };
}

std::optional<RoomDocuments::Answer> RoomDocuments::file(const QString& path)
{
    if (path == folder + QStringLiteral("file.txt"))
        return Answer { QByteArray::number(pageCount), QByteArrayLiteral("text/plain") };
    // One to three digits match here and are checked against pageCount afterwards: "003.jpg" is
    // page 3, while "0.jpg" and "6.jpg" fit the pattern but get no answer.
    static const QRegularExpression pagePicture(
        QStringLiteral("^/docs/lesson/([0-9]{1,3})\\.jpg$"));
    const QRegularExpressionMatch match = pagePicture.match(path);
    if (!match.hasMatch())
        return std::nullopt;
    const int page = match.captured(1).toInt();
    if (page < 1 || page > pageCount)
        return std::nullopt;
    return Answer { drawPage(page), QByteArrayLiteral("image/jpeg") };
}

QByteArray RoomDocuments::drawPage(int page)
{
    QImage image(pageWidth, pageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 110, 160), 3));
    painter.drawRect(20, 20, pageWidth - 40, pageHeight - 40);
    QFont title;
    title.setPixelSize(40);
    painter.setFont(title);
    painter.drawText(QRect(0, 50, pageWidth, 60), Qt::AlignCenter,
        QStringLiteral("演示文档 第 %1 页").arg(page));
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    // With a height of 631 the lines run from y = 150 to y = 590, twelve in all, and stay above
    // the frame's lower edge at 611.
    for (int y = 150; y < pageHeight - 40; y += 40)
        painter.drawLine(60, y, pageWidth - 60, y);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}
