#pragma once

#include "components/Chat/ChatBubble.h"

// A chat bubble for another participant's message, avatar on the left.
class MessageLeft : public ChatBubble {
    Q_OBJECT
public:
    MessageLeft(QJsonObject data, Callback callbackfunction, QWidget* parent = nullptr);
};
