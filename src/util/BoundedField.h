#pragma once

#include "util/Field.h"

// A whole-number field whose settings-file and text values must lie in a range, so that a
// setting such as a frame rate of 0 is refused where it is read rather than met later.
// Values the program sets itself are not checked.
class BoundedField : public Field<int> {
public:
    BoundedField(FieldRegistry& registry, const char* name, int defaultValue, int min, int max);
    using Field<int>::operator=;

    bool setText(const QString& text) override;
    bool configure(const QString& text) override;
    QString accepted() const override;

private:
    bool inRange(const QString& text) const;

    int m_min;
    int m_max;
};
