#pragma once

#include <QString>

// The broadcasts of the shared-file list, sent for the local participant as User
// stands: a file opened for the whole room, and the shared media closed on every client.
namespace SharedFileMessages {

QString showBrowser(const QString& title, const QString& url);
QString closeAllFile();

} // namespace SharedFileMessages
