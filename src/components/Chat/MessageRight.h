#pragma once

#include "components/Chat/ChatBubble.h"

// A chat bubble for the participant's own message, avatar on the right and the header spaced.
class MessageRight : public ChatBubble {
    Q_OBJECT
public:
    MessageRight(QJsonObject data, Callback callbackfunction, QWidget* parent = nullptr);
};
