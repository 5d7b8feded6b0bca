/*
 * Fixes the bubble's side to Own; ChatBubble does the rest.
 */
#include "components/Chat/MessageRight.h"

MessageRight::MessageRight(QJsonObject data, Callback callbackfunction, QWidget* parent)
    : ChatBubble(BubbleText::Side::Own, std::move(data), std::move(callbackfunction), parent)
{
}
