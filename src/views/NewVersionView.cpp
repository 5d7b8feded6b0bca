/*
 * Shows one message and one button built from the `android` object of `App::updatejson`. The
 * version is read once, in the constructor, so the description has to be stored before the view is
 * made, while the address is read again at each click. A click runs openDownload, which hands the
 * address to DeviceServices only when downloadAddress returns one.
 */
#include "views/NewVersionView.h"

#include "model/App.h"
#include "platform/DeviceServices.h"
#include "platform/WebView.h"
#include "util/JsonText.h"
#include "util/OutsideAddress.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NewVersionView::NewVersionView(QWidget* parent)
    : View(parent)
    , m_text(new QLabel(this))
    , m_update(new QPushButton(QStringLiteral("立即更新"), this))
{
    setDestructionPolicy(DestructionPolicy::Never);
    setWindowTitle(QStringLiteral("HomeView"));
    const QString version = JsonText::toText(App::updatejson->toObject()
                                                 .value(QStringLiteral("android"))
                                                 .toObject()
                                                 .value(QStringLiteral("version")));
    // A label left to detect the format itself would render tags in the version as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setText(QStringLiteral("发现新版本 %1，请更新后继续使用。").arg(version));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_text);
    layout->addWidget(m_update, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(m_update, &QPushButton::clicked, this, &NewVersionView::openDownload);
}

QString NewVersionView::downloadAddress()
{
    const QString url = JsonText::toText(App::updatejson->toObject()
                                             .value(QStringLiteral("android"))
                                             .toObject()
                                             .value(QStringLiteral("url")));
    // A missing key gives an empty object on the way down, so an absent address and a refused one
    // both end as an empty string.
    return OutsideAddress::isWebAddress(url) ? url : QString();
}

void NewVersionView::openDownload()
{
    const QString address = downloadAddress();
    if (!address.isEmpty())
        DeviceServices::instance().openUrl(address);
}
