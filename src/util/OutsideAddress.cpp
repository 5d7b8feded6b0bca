/*
 * Accepts an address by its parsed parts; the text overload parses and then applies the same test.
 */
#include "util/OutsideAddress.h"

namespace OutsideAddress {

bool isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isWebAddress(const QString& address)
{
    return isWebAddress(QUrl(address, QUrl::StrictMode));
}

} // namespace OutsideAddress
