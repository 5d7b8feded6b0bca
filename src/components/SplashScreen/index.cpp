/*
 * Draws the splash picture with QPainter and decides which of two colour schemes it gets. The text
 * from runtimeVersion() suits choose(), whose result goes to picture() along with the size wanted.
 */
#include "components/SplashScreen/index.h"

#include "model/App.h"

#include <QLinearGradient>
#include <QPainter>

namespace SplashScreen {

index::Source index::choose(const QString& runtimeVersion)
{
    // The match is case-sensitive, so "iOS" as it stands would give bg; runtimeVersion()
    // upper-cases its text for this reason.
    return runtimeVersion.startsWith(QLatin1String("IOS")) ? Source::iosImage : Source::bg;
}

QString index::runtimeVersion()
{
    return App::systemShortName().toUpper();
}

QPixmap index::picture(Source source, const QSize& size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(
        0, source == Source::iosImage ? QColor(0x2d, 0x6c, 0xb5) : QColor(0x1f, 0x8a, 0x70));
    gradient.setColorAt(1, QColor(0xce, 0xd2, 0xd0));
    // Covers the whole pixmap, whose pixels are undefined until painted.
    painter.fillRect(pixmap.rect(), gradient);
    // The logo: a screen with a play mark, the size of a third of the shorter side.
    const int side = qMin(size.width(), size.height()) / 3;
    // At 800 x 600, side is 200 and the logo a 200 x 150 box at (300, 150), above the middle to
    // leave room for the caption.
    const QRect logo(
        size.width() / 2 - side / 2, size.height() / 2 - side / 2 - side / 4, side, side * 3 / 4);
    painter.setPen(QPen(Qt::white, qMax(2, side / 24)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(logo, side / 10, side / 10);
    const QPointF centre = logo.center();
    const qreal mark = side / 6.0;
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({ centre + QPointF(-mark / 2, -mark),
        centre + QPointF(-mark / 2, mark), centre + QPointF(mark, 0) }));
    QFont font = painter.font();
    font.setPixelSize(qMax(12, side / 5));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, logo.bottom() + side / 8, size.width(), side / 3), Qt::AlignCenter,
        QStringLiteral("Vantorix"));
    return pixmap;
}

} // namespace SplashScreen
