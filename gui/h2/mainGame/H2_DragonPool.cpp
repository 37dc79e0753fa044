/*
 * The one pool is made at the first call and outlives every Director reset, which only empties it.
 */
#include "gui/h2/mainGame/H2_DragonPool.h"

#include "engine/director/Director.h"

H2_DragonPool* H2_DragonPool::getInstance() {
    static H2_DragonPool* instance = [] {
        auto* pool = new H2_DragonPool();
        engine::Director::getInstance()->addResetHandler([pool] { pool->clear(); });
        return pool;
    }();
    return instance;
}

H2_DragonPool::H2_DragonPool() : DragonPool("h2", engine::Vec2::ANCHOR_BOTTOM_LEFT) {}
