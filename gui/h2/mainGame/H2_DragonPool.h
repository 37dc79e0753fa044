#pragma once

#include "gui/dragon/DragonPool.h"
#include "gui/h2/mainGame/H2_Dragon.h"

/// The idle dragons and paint splashes of game H2; its paints are anchored at their bottom left.
class H2_DragonPool : public DragonPool<H2_Dragon> {
public:
    static H2_DragonPool* getInstance();

private:
    H2_DragonPool();
};
