#pragma once

#include "gui/base/BaseScoreOverlay.h"

/// The base of a continue screen, built like an end screen; no game in this build derives from it.
class BaseContinue : public BaseScoreOverlay {
protected:
    BaseContinue() = default;
};
