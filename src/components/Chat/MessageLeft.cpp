/*
 * Fixes the bubble's side to Others; ChatBubble does the rest.
 */
#include "components/Chat/MessageLeft.h"

MessageLeft::MessageLeft(QJsonObject data, Callback callbackfunction, QWidget* parent)
    : ChatBubble(BubbleText::Side::Others, std::move(data), std::move(callbackfunction), parent)
{
}
