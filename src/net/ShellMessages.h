#pragma once

#include <QDateTime>
#include <QString>

// The signalling messages the classroom shell and the chat panel send for the local
// participant, built from User as it stands. The hand-written ones keep their members in
// the order the room's peers read them, with no blanks, every value a JSON string.
namespace ShellMessages {

// {"action":"changeuserfields","keys":"video,mic","values":"<video>,<mic>",...}
QString floorRequest(bool on);
// The "broadcast" of type "hand".
QString handMessage();
// The change of the local participant's name to `newName`. Peers split `values` at
// commas, so every "," of the name travels as "，".
QString nicknameChange(const QString& newName);
// A "public_msg" from the local participant carrying an already built `rtf` body, dated
// `when` in local time.
QString publicMessage(const QString& body, const QDateTime& when);
// The private chat record to the participant with visit id `target`, written by the JSON
// writer: `touser`, `room`, and `datetime` as a number.
QString privateMessage(const QString& body, const QString& target, const QDateTime& when);
// The roll-call answer to the caller `fromid`; the name travels unencoded.
QString rollCallAnswer(const QString& fromid);
// A chat record's `date`: local year-month-day hour:minute:second without leading zeros.
QString chatDate(const QDateTime& when);

// Sends on the shared channel `im`; false, and nothing sent, while it is absent or not
// open (a message the room never got can be kept for another try).
bool send(const QString& text);

// `text` as a JSON string literal, quotes included.
QString jsonString(const QString& text);

} // namespace ShellMessages
