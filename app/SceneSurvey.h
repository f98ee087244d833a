#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class Coin;
class Component;
class Enemy;
class EnemyDamage;
class GameObject;
class Heart;
class ItemDrop;
class Key;
class ObjectCanDamage;

// What the autopilot's planner looks at in a level. Each list keeps the order a search of the
// loaded scenes for its kind alone gives (roots in order, each tree depth first, components in
// order), so that of two targets at the same cost the same one is taken.
struct Survey {
    std::vector<Enemy*> enemies;  // still fighting: the waves, the bosses, those let out of boxes
    std::vector<EnemyDamage*> hits;
    std::vector<ItemDrop*> drops;
    std::vector<Heart*> hearts;
    std::vector<Coin*> coins;
    std::vector<Key*> keys;
    // Still standing: the boxes level spawning placed, the map's bushes and pumpkins.
    std::vector<ObjectCanDamage*> breakables;
};

// Gathers a Survey of the active objects of the loaded scenes. The components of the surveyed
// kinds under each root are remembered with the root's tree revision and walked again only when
// that tree has changed (an object or component joining or leaving, a parent changing, an object
// turning active or inactive, a reorder): in a level the planner looks twice a second at trees
// of which few change, and nearly all of what they hold (bones, colliders, the HUD) is none of
// these kinds. What can change without a new revision (a component enabled or disabled, an
// object queued for destruction, an enemy's death) is read afresh at every survey.
class SceneSurvey {
public:
    Survey Take();

private:
    struct Found {
        Component* component;
        GameObject* object;
        uint8_t kinds;  // which lists it may go in (a bit per list)
    };
    struct RootFinds {
        uint64_t revision = 0;
        uint64_t seen = 0;  // the survey that last met the root
        std::vector<Found> found;
    };
    const std::vector<Found>& FindsUnder(GameObject* root);

    uint64_t surveys_ = 0;
    std::unordered_map<const GameObject*, RootFinds> roots_;
};
