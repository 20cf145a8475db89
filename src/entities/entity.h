// Base of everything that lives in the world list during a round: tanks,
// projectiles, effects, the earthquake and one-shot sounds. The game object
// updates and draws them in list order and calls the round hooks; each
// reaches the rest of the round through the world it was made in.
#pragma once

class cWorld;

class cEntity {
public:
    explicit cEntity(cWorld* world) : world(world) {}
    virtual ~cEntity() = default;
    cEntity(const cEntity&) = delete;
    cEntity& operator=(const cEntity&) = delete;

    virtual void draw() = 0;
    // Advances by dt seconds. Returns false once the entity is finished: it has
    // then deleted itself and must only be unlinked.
    virtual bool update(float dt) = 0;
    // A round starts; nothing to do unless the entity outlives rounds.
    virtual void newRound() {}
    // The round is over. Returns true to stay in the world list; by default the
    // entity deletes itself and returns false.
    virtual bool endRound();

    float x = 0.0f;
    float y = 0.0f;
    cWorld* world = nullptr;
};
