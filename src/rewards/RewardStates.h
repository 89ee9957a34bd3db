#pragma once

// The six reward states, one header each; this one gathers them for the controller.
#include "rewards/CelebrationState.h"
#include "rewards/FreePaintUnlockState.h"
#include "rewards/ItemUnlockState.h"
#include "rewards/ScoringState.h"
#include "rewards/TipJarState.h"
#include "rewards/ToolUnlockState.h"
