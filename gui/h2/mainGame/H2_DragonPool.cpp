#include "gui/h2/mainGame/H2_DragonPool.h"

#include <cassert>

#include "engine/scene/Sprite.h"
#include "gui/h2/mainGame/H2_Constants.h"
#include "gui/h2/mainGame/H2_Dragon.h"

namespace {

size_t slot(int color) {
    assert(color >= 1 && color <= h2::kColorCount && "colour codes are 1 to 4");
    return static_cast<size_t>(color - 1);
}

} // namespace

H2_DragonPool* H2_DragonPool::getInstance() {
    static H2_DragonPool* instance = new H2_DragonPool();
    return instance;
}

void H2_DragonPool::fill(size_t dragonsPerColor) {
    for (int color = 1; color <= h2::kColorCount; ++color) {
        while (dragons[slot(color)].size() < dragonsPerColor) {
            dragons[slot(color)].push_back(H2_Dragon::create(color));
        }
    }
    paints.fill();
}

H2_Dragon* H2_DragonPool::getDragon(int color) {
    H2_Dragon* dragon = getDragonWithoutFly(color);
    dragon->fly();
    return dragon;
}

H2_Dragon* H2_DragonPool::getDragonWithoutFly(int color) {
    return dragons[slot(color)].takeOldest([color] { return H2_Dragon::create(color); });
}

void H2_DragonPool::returnDragon(H2_Dragon* dragon, int color) {
    dragons[slot(color)].giveBack(dragon);
}

engine::Sprite* H2_DragonPool::getPaint(int color) {
    return paints.take(color);
}

engine::Action* H2_DragonPool::getSplash(const engine::Sprite* paint) const {
    return paints.splashOf(paint);
}

void H2_DragonPool::returnPaint(engine::Sprite* paint, int color) {
    paints.giveBack(paint, color);
}

size_t H2_DragonPool::idleDragons(int color) const {
    return dragons[slot(color)].size();
}

size_t H2_DragonPool::idlePaints(int color) const {
    return paints.idle(color);
}
