#pragma once

#include <QJsonObject>

// A view or component that takes local commands (objects with an `action`) from its
// owner: the classroom shell hands the whiteboard and shared-file tabs "changerole".
class LocalCommandTarget {
public:
    virtual ~LocalCommandTarget() = default;
    virtual void communication(const QJsonObject& command) = 0;
};
