#pragma once

namespace tressel {

class Engine;
class GameObject;

// The popup layer of the main scene: the popup manager with its backdrop, the items popup and
// the yes/no confirmation (real buttons), the rewarded-ad readiness checker, and the banner
// background (a root object of its own, since it is kept across scene loads).
void buildPopups(Engine& engine, GameObject* parent);

} // namespace tressel
