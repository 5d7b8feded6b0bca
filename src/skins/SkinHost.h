#pragma once

#include "skins/SkinInstance.h"

#include <QObject>

#include <memory>

class QWidget;

// Keeps the skin a widget wears, for as long as the widget lives; a widget that changes
// its skin (a segment that moves to another position) gets a fresh one.
class SkinHost : public QObject {
    Q_OBJECT
public:
    static SkinInstance& of(const QWidget& widget, const SkinTable& table);

private:
    SkinHost(QWidget* widget, const SkinTable& table);

    std::unique_ptr<SkinInstance> m_skin;
};
