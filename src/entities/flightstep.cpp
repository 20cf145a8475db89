/*
 * Tests a step against the side edges, the ground and the tanks in turn, and returns at the first
 * contact. The world must have a landscape, as it is dereferenced at once.
 */
#include "entities/flightstep.h"

#include "battlefield/terrain.h"
#include "entities/world.h"

FlightStep stepFlight(const cWorld& world, float fromX, float fromY, float toX, float toY) {
    const cTerrain& terrain = *world.currentTerrain();
    // The field is centred on x = 0: a width of 10 spans -10 to 10.
    const float halfWidth = terrain.width;
    if (toX >= halfWidth || toX <= -halfWidth) {
        return {FlightStep::Contact::leftField, toX, toY, kNoTank};
    }
    float hitX = toX;
    float hitY = toY;
    if (terrain.lineHit(fromX, fromY, toX, toY, &hitX, &hitY)) {
        return {FlightStep::Contact::ground, hitX, hitY, kNoTank};
    }
    const int struck = world.tankOnPath(fromX, fromY, toX, toY);
    if (struck != kNoTank) {
        return {FlightStep::Contact::tank, toX, toY, struck};
    }
    return {FlightStep::Contact::nothing, toX, toY, kNoTank};
}
