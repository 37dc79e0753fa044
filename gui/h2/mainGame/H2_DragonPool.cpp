#include "gui/h2/mainGame/H2_DragonPool.h"

H2_DragonPool* H2_DragonPool::getInstance() {
    static H2_DragonPool* instance = new H2_DragonPool();
    return instance;
}

H2_DragonPool::H2_DragonPool() : DragonPool("h2", engine::Vec2::ANCHOR_BOTTOM_LEFT) {}
