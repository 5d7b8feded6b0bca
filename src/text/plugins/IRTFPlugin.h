#pragma once

class Parlevox;

// A plug-in of the rich text field. The field gives it `setup` and keeps it.
class IRTFPlugin {
public:
    virtual ~IRTFPlugin() = default;
    virtual void setup(Parlevox* field) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};
