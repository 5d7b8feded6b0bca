#pragma once

#include <QString>
#include <QUrl>

// Whether an address that reached the client from outside (a link, a page, a peer) may
// be opened or loaded: only web addresses with a host, of scheme http or https, are.
namespace OutsideAddress {

bool isWebAddress(const QUrl& address);
// The text is read strictly, so that a malformed address is refused rather than mended.
bool isWebAddress(const QString& address);

} // namespace OutsideAddress
