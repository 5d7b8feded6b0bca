#pragma once

#include <QJsonObject>

// Views and components that take whole signalling messages or local commands.
class ICommunication {
public:
    virtual ~ICommunication() = default;
    // Nothing reads it; every implementation answers an empty object.
    virtual QJsonObject getMessage() { return {}; }
    virtual void setMessage(const QJsonObject& message) = 0;
};
