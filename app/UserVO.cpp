/*
 * Keeps the coin balance in memory and writes it to the settings store on each change.
 */
#include "app/UserVO.h"

#include "engine/runtime/Settings.h"

void UserVO::setGold(int value) {
    gold = value;
    engine::Settings::getInstance().setIntegerForKey(kGoldKey, gold);
}

void UserVO::updateGold(int delta) {
    gold += delta;
    engine::Settings::getInstance().setIntegerForKey(kGoldKey, gold);
}

int UserVO::getGold() {
    return gold;
}
