#pragma once

#include "platform/View.h"

// Stands in a classroom tab whose own view is not part of the client yet: an empty page
// that takes no messages, so the shell's dispatcher drops what it would have handed it.
class EmptyTabView : public View {
    Q_OBJECT
public:
    explicit EmptyTabView(QWidget* parent = nullptr);
};
