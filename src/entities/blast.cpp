#include "entities/blast.h"

#include "core/inifile.h"

float cBlast::blastFadeRate = 0.1f;
float cBlast::whiteoutFadeRate = 0.6f;

cBlast::cBlast(cGameCore* game, float x, float y, float radius, float alpha, bool whiteout)
    : cEntity(game), radius(radius), alpha(alpha), whiteout(whiteout) {
    this->x = x;
    this->y = y;
}

void cBlast::loadSettings(const cIniFile& settings) {
    blastFadeRate = settings.getFloat("Effects", "BlastFadeRate", 0.1f);
    whiteoutFadeRate = settings.getFloat("Effects", "WhiteoutFadeRate", 0.6f);
}

// --- to be built ---
bool cBlast::update(float) {
    delete this;
    return false;
}

void cBlast::draw() {}
