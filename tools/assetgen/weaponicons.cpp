#include "weaponicons.h"

#include <cmath>
#include <vector>

#include "shapes.h"

namespace assetgen {

namespace {

constexpr int kSheetSize = 256;
constexpr int kCellSize = 64;
constexpr int kCellsPerRow = 4;
constexpr float kPi = 3.14159265f;
constexpr Point kCentre = {kCellSize * 0.5f, kCellSize * 0.5f};

constexpr int kShellCell = 0;
constexpr int kNukeCell = 1;
constexpr int kMachineGunCell = 2;
constexpr int kMirvCell = 4;
constexpr int kMissileCell = 10;

const Colour kBrass = {1.0f, 0.8f, 0.32f, 1.0f};
const Colour kBrassShadow = {0.75f, 0.5f, 0.12f, 1.0f};
const Colour kCopper = {1.0f, 0.52f, 0.25f, 1.0f};
const Colour kWhite = {1.0f, 1.0f, 1.0f, 1.0f};

// A paint that shades a shape across its width in the shape's own frame
// before it was turned: bright on the left, darker on the right, so that
// round bodies look round even a few pixels tall.
Paint cylinderPaint(Colour light, Colour dark, float left, float right, float angle) {
    const float c = std::cos(-angle);
    const float s = std::sin(-angle);
    return [=](float x, float y) {
        const float localX = kCentre.x + (x - kCentre.x) * c - (y - kCentre.y) * s;
        const float t = clamp01((localX - left) / (right - left));
        // The highlight sits a third of the way across.
        const float shade = 1.0f - std::fabs(t - 0.33f) * 1.2f;
        return mix(dark, light, clamp01(shade + 0.25f));
    };
}

// A round-nosed projectile standing upright with its axis at x = axis: nose
// tip at `tip`, body from `shoulder` down to `base`, `halfWidth` wide each side.
struct Projectile {
    float axis = kCentre.x;
    float tip = 0.0f;
    float shoulder = 0.0f;
    float base = 0.0f;
    float halfWidth = 0.0f;
};

Region noseOf(const Projectile& p) {
    // An ogive: the nose curves from the full width at the shoulder to a point.
    std::vector<Point> corners;
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float height = p.shoulder - (p.shoulder - p.tip) * t;
        const float width = p.halfWidth * std::sqrt(1.0f - t * t * 0.97f);
        corners.push_back({p.axis - width, height});
    }
    for (int i = kSteps; i >= 0; --i) {
        const float t = static_cast<float>(i) / kSteps;
        const float height = p.shoulder - (p.shoulder - p.tip) * t;
        const float width = p.halfWidth * std::sqrt(1.0f - t * t * 0.97f);
        corners.push_back({p.axis + width, height});
    }
    return polygon(corners);
}

Region bodyOf(const Projectile& p) {
    return rectangle(p.axis - p.halfWidth, p.shoulder, p.axis + p.halfWidth, p.base);
}

struct Finish {
    Colour body;
    Colour bodyShadow;
    Colour nose;
    Colour noseShadow;
};

const Finish kCartridgeFinish = {kBrass, kBrassShadow, kCopper, {0.6f, 0.25f, 0.1f, 1.0f}};
const Finish kShellFinish = {
    {0.85f, 0.9f, 0.95f, 1.0f}, {0.35f, 0.4f, 0.48f, 1.0f}, kBrass, kBrassShadow};

void drawRound(Canvas& canvas, const Projectile& p, float angle, const Finish& finish) {
    const float left = p.axis - p.halfWidth;
    const float right = p.axis + p.halfWidth;
    canvas.fill(rotated(bodyOf(p), kCentre, angle),
                cylinderPaint(finish.body, finish.bodyShadow, left, right, angle));
    canvas.fill(rotated(noseOf(p), kCentre, angle),
                cylinderPaint(finish.nose, finish.noseShadow, left, right, angle));
    // The rim at the base.
    const float rimHeight = (p.base - p.shoulder) * 0.12f;
    canvas.fill(
        rotated(rectangle(left - 1.0f, p.base - rimHeight, right + 1.0f, p.base), kCentre, angle),
        cylinderPaint(finish.body, finish.bodyShadow, left - 1.0f, right + 1.0f, angle));
}

Canvas makeShellIcon() {
    // A steel artillery shell with a brass fuze and a copper driving band.
    Canvas canvas(kCellSize, kCellSize);
    const Projectile shell{kCentre.x, 3.0f, 24.0f, 59.0f, 10.0f};
    constexpr float kAngle = kPi / 4.0f;
    drawRound(canvas, shell, kAngle, kShellFinish);
    const float left = shell.axis - shell.halfWidth;
    const float right = shell.axis + shell.halfWidth;
    canvas.fill(rotated(rectangle(left - 0.5f, 45.0f, right + 0.5f, 49.0f), kCentre, kAngle),
                cylinderPaint(kCopper, Colour{0.6f, 0.25f, 0.1f, 1.0f}, left, right, kAngle));
    return canvas;
}

Canvas makeNukeIcon() {
    // The radiation trefoil: three blades a sixth of a turn wide, one pointing
    // down, around a small hub, dark on a yellow disc.
    Canvas canvas(kCellSize, kCellSize);
    canvas.fill(circle(kCentre, 29.0f), [](float x, float y) {
        const float t = clamp01((x + y) / (2.0f * kCellSize));
        return mix(Colour{1.0f, 0.95f, 0.35f, 1.0f}, Colour{1.0f, 0.7f, 0.05f, 1.0f}, t);
    });
    const Colour dark = {0.12f, 0.08f, 0.0f, 1.0f};
    canvas.fill(circle(kCentre, 4.5f), dark);
    const Region blades = [](float x, float y) {
        const float dx = x - kCentre.x;
        const float dy = y - kCentre.y;
        const float radius = std::sqrt(dx * dx + dy * dy);
        if (radius < 7.5f || radius > 24.0f) {
            return false;
        }
        // Angle measured from straight down, so one blade hangs below the hub.
        const float angle = std::atan2(dx, dy);
        const float sixth = kPi / 3.0f;
        const float phase = std::fmod(angle + sixth * 0.5f + 4.0f * kPi, 2.0f * sixth);
        return phase < sixth;
    };
    canvas.fill(blades, dark);
    return canvas;
}

Canvas makeMachineGunIcon() {
    Canvas canvas(kCellSize, kCellSize);
    constexpr float kSpread = 0.22f;  // the three rounds fan out slightly
    for (int i = -1; i <= 1; ++i) {
        const Projectile round{kCentre.x + i * 17.0f, 6.0f + std::abs(i) * 4.0f,
                               22.0f + std::abs(i) * 4.0f, 58.0f, 6.5f};
        drawRound(canvas, round, i * kSpread, kCartridgeFinish);
    }
    return canvas;
}

void drawWarhead(Canvas& canvas, float angle) {
    const Projectile warhead{kCentre.x, 2.0f, 14.0f, 25.0f, 7.0f};
    const Colour steel = {0.8f, 0.92f, 1.0f, 1.0f};
    const Colour steelShadow = {0.35f, 0.55f, 0.75f, 1.0f};
    const float left = warhead.axis - warhead.halfWidth;
    const float right = warhead.axis + warhead.halfWidth;
    canvas.fill(rotated(unite(noseOf(warhead), bodyOf(warhead)), {kCentre.x, 54.0f}, angle),
                cylinderPaint(steel, steelShadow, left, right, angle));
}

Canvas makeMirvIcon() {
    // One rising carrier splits into three warheads that fan out.
    Canvas canvas(kCellSize, kCellSize);
    const Point split = {kCentre.x, 54.0f};
    const Colour smoke = {0.85f, 0.85f, 0.85f, 0.9f};
    canvas.fill(capsule({kCentre.x, 58.5f}, split, 3.5f), smoke);
    constexpr float kFan = 0.55f;
    for (int i = -1; i <= 1; ++i) {
        const float angle = i * kFan;
        const Point trailEnd = {split.x + std::sin(angle) * 30.0f,
                                split.y - std::cos(angle) * 30.0f};
        canvas.fill(capsule(split, trailEnd, 2.5f), smoke);
        drawWarhead(canvas, angle);
    }
    return canvas;
}

Canvas makeMissileIcon() {
    Canvas canvas(kCellSize, kCellSize);
    constexpr float kAngle = kPi / 4.0f;
    const Colour red = {1.0f, 0.22f, 0.15f, 1.0f};
    const Colour darkRed = {0.6f, 0.05f, 0.03f, 1.0f};
    const Projectile body{kCentre.x, 0.0f, 14.0f, 47.0f, 7.5f};
    const float left = body.axis - body.halfWidth;
    const float right = body.axis + body.halfWidth;
    const Region flame = polygon({{left + 1.5f, 46.0f}, {kCentre.x, 64.0f}, {right - 1.5f, 46.0f}});
    canvas.fill(rotated(flame, kCentre, kAngle), [](float x, float y) {
        // Hottest at the nozzle, which lies towards the top right of the flame.
        const float t = clamp01((x - y + 45.0f) / 25.0f);
        return mix(Colour{1.0f, 0.45f, 0.05f, 1.0f}, Colour{1.0f, 1.0f, 0.6f, 1.0f}, t);
    });
    // Tail fins on both sides of the body's rear end.
    constexpr float kFinReach = 10.0f;
    const Region fins =
        unite(polygon({{left, 29.0f}, {left - kFinReach, 50.0f}, {left, 46.0f}}),
              polygon({{right, 29.0f}, {right + kFinReach, 50.0f}, {right, 46.0f}}));
    canvas.fill(rotated(fins, kCentre, kAngle),
                cylinderPaint(red, darkRed, left - kFinReach, right + kFinReach, kAngle));
    canvas.fill(rotated(bodyOf(body), kCentre, kAngle),
                cylinderPaint(kWhite, Colour{0.55f, 0.58f, 0.62f, 1.0f}, left, right, kAngle));
    canvas.fill(rotated(noseOf(body), kCentre, kAngle),
                cylinderPaint(red, darkRed, left, right, kAngle));
    return canvas;
}

void placeInCell(Canvas& sheet, const Canvas& icon, int cell) {
    sheet.draw(icon, (cell % kCellsPerRow) * kCellSize, (cell / kCellsPerRow) * kCellSize);
}

}  // namespace

Canvas makeWeaponIcons() {
    Canvas sheet(kSheetSize, kSheetSize);
    placeInCell(sheet, makeShellIcon(), kShellCell);
    placeInCell(sheet, makeNukeIcon(), kNukeCell);
    placeInCell(sheet, makeMachineGunIcon(), kMachineGunCell);
    placeInCell(sheet, makeMirvIcon(), kMirvCell);
    placeInCell(sheet, makeMissileIcon(), kMissileCell);
    return sheet;
}

}  // namespace assetgen
