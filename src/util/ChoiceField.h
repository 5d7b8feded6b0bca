#pragma once

#include "util/Field.h"

#include <QStringList>

// A text field that takes only one of a few words from the settings file and from text;
// the first of them is its default.
class ChoiceField : public Field<QString> {
public:
    ChoiceField(FieldRegistry& registry, const char* name, QStringList choices);
    using Field<QString>::operator=;

    bool setText(const QString& text) override;
    bool configure(const QString& text) override;
    QString accepted() const override;

private:
    QStringList m_choices;
};
