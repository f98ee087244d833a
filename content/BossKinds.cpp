/*
 * Describes the seven bosses as data: a skeleton with shapes on it, a look, hit volumes or a
 * muzzle or ring, clips in a state machine, and numbers for speed and range. Each builder follows
 * the same path: proportions, MakeGiant, DrawLimbs, extra shapes and bones, a stance, an attack
 * clip of poses keyed in time, then the machine. Bones come before poses, since a pose is made
 * from the plan and indexed by bone. The stance feeds the idle, run and attack clips alike, so a
 * change to it shows in all of them.
 */
#include "content/BossKinds.h"

#include <cmath>

#include "content/BossArt.h"
#include "content/EnemyClips.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorStateMachine.h"

namespace BossKinds {
namespace {
using namespace EnemyBody;
using BossArt::Giant;
using BossArt::Palette;

constexpr float kDegToRad = 3.14159265f / 180.f;

std::shared_ptr<const AnimatorStateMachine> Freeze(std::shared_ptr<AnimatorStateMachine> m) {
    // Moves the handle, so the machine is not copied. The builders add states and transitions
    // before this call; through the returned pointer it can no longer be changed.
    return std::shared_ptr<const AnimatorStateMachine>(std::move(m));
}

// The heavy walk of a giant: slow steps, the hips rising in proportion to its size.
EnemyClips::Gait Heavy(float scale, float cycle, float stride, bool swingRightArm) {
    EnemyClips::Gait gait;
    gait.cycle = cycle;
    gait.stride = stride;
    // The bounce is a length and grows with the body: 0.07 at scale 2. The angles below keep the
    // same value at every size. Builders that want another walk overwrite single fields of the
    // returned gait.
    gait.bounce = 0.035f * scale;
    gait.lean = 8;
    gait.twist = 10;
    gait.armSwing = 24;
    gait.sway = 4;
    gait.swingRightArm = swingRightArm;
    return gait;
}

// The point at `length` along a shape that starts at `base` and points up turned by `euler`.
Vector3 Along(const Vector3& base, const Vector3& euler, float length) {
    // With an euler of {0, 0, -90} and a length of 1 the point lies 1 to the +x side of `base`.
    // Horns use it to find where the next piece starts, wings to find the middle of a finger.
    return base + Quaternion::Euler(euler) * Vector3{0, length, 0};
}

// A spike ring round a bone's point: `n` cones standing out of a circle of radius `r` in the
// x-z plane, tilted outward by `tilt` degrees.
void SpikeCrown(Plan& plan, int bone, const Color& color, const Vector3& centre, float r, int n, float tilt,
                float radius, float height) {
    for (int i = 0; i < n; ++i) {
        // The half step keeps the front clear: seven spikes stand 51.4 degrees apart, the first at
        // 25.7 and the last at 334.3, so none is at 0, where the crowns carry a gem. With `n` of 0
        // the loop does not run and nothing is divided.
        const float a = (static_cast<float>(i) + 0.5f) * 360.f / static_cast<float>(n);
        const float rad = a * kDegToRad;
        // Angle 0 is ahead, along +z, and 90 is to the +x side. The tilt is split to match: at 0
        // it goes wholly into a turn about x, which leans the spike forward, and at 90 into a
        // negative turn about z, which leans it to +x.
        plan.Part(bone, color, centre + Vector3{std::sin(rad) * r, 0, std::cos(rad) * r}, Vector3::one(),
                  {tilt * std::cos(rad), 0, -tilt * std::sin(rad)})
            .Cone(radius, height, 6);
    }
}

// ---------------------------------------------------------------------------------------------
// 0: the troll chief. Hunched and long-armed, a pot belly, a heavy jaw with tusks, long ears,
// a crown of bones with an amber gem, a bone necklace, and a spiked log club with glowing runes.

Kind MakeTrollChief() {
    // These sizes are for a body of scale 1; MakeGiant multiplies them, so the arm of 0.64 becomes
    // 1.28. Below, `p` is the grown set and `s` the scale for constants written in base units.
    Proportions base;
    base.leg = 0.42f;
    base.torso = 0.56f;
    base.arm = 0.64f;
    base.shoulder = 0.46f;
    base.hip = 0.2f;
    base.head = 0.3f;
    base.girth = 0.48f;
    base.limb = 0.13f;
    base.hand = 0.17f;
    Giant g = BossArt::MakeGiant(base, 2.f);
    // Filled by position: skin, plate, trim, boots, glow. All five are colours, so two swapped
    // entries would still compile.
    const Palette c{Color::Bytes(60, 80, 66), Color::Bytes(56, 42, 38), Color::Bytes(228, 214, 186),
                    Color::Bytes(38, 30, 30), Color::Bytes(255, 196, 64)};
    Kind k;
    k.look = BossArt::Look("TrollChief", c);
    k.glow = c.glow;
    BossArt::DrawLimbs(g, c, {.fist = 1.2f, .bulk = 1.15f});
    Plan& plan = g.plan;
    const Proportions& p = g.p;
    const float s = g.scale;
    const Vector3 spine = plan.bone(Spine).position;
    // The pot belly.
    plan.Part(Spine, c.skin, {0, spine.y + p.torso * 0.22f, p.girth * 0.4f},
              {p.girth * 0.95f, p.torso * 0.56f, p.girth * 0.8f})
        .Sphere(1.f, 16, 10);
    const Vector3 h = HeadCentre(plan, p);
    const float r = p.head;
    constexpr Color nose = Color::Bytes(74, 96, 78);
    plan.Part(Head, c.skin, h + Vector3{0, -r * 0.45f, r * 0.35f}, {r * 0.85f, r * 0.48f, r * 0.72f})
        .Sphere(1.f, 14, 9);
    plan.Part(Head, nose, h + Vector3{0, -r * 0.05f, r * 0.98f}, {r * 0.24f, r * 0.32f, r * 0.24f}).Sphere(1.f, 10, 7);
    for (float side : {-1.f, 1.f}) {
        plan.Part(Head, c.trim, h + Vector3{side * r * 0.42f, -r * 0.5f, r * 0.9f}, Vector3::one(),
                  {-15, 0, -side * 15})
            .Cone(r * 0.13f, r * 0.5f, 8);
        plan.Part(Head, c.skin, h + Vector3{side * r * 0.92f, r * 0.05f, -r * 0.05f}, Vector3::one(),
                  {-10, 0, -side * 78})
            .Cone(r * 0.24f, r * 0.8f, 8);
    }
    // The crown of bones round a band, an amber gem in front.
    const Vector3 band = h + Vector3{0, r * 0.62f, 0};
    plan.Part(Head, c.trim, band).Torus(r * 0.74f, r * 0.08f, 18, 5);
    SpikeCrown(plan, Head, c.trim, band + Vector3{0, r * 0.05f, 0}, r * 0.68f, 7, 18, r * 0.1f, r * 0.55f);
    plan.Glow(Head, c.glow, band + Vector3{0, r * 0.05f, r * 0.74f}, {r * 0.15f, r * 0.2f, r * 0.1f}).Sphere(1.f, 8, 6);
    // A necklace of bones at the neck's front.
    const float neckY = plan.bone(Head).position.y;
    for (int i = -3; i <= 3; ++i) {
        const float a = static_cast<float>(i) * 24.f * kDegToRad;
        plan.Part(Spine, c.trim,
                  {std::sin(a) * p.girth * 0.8f, neckY - 0.16f * s - std::fabs(std::sin(a)) * 0.05f * s,
                   std::cos(a) * p.girth * 0.62f},
                  {1, 1.5f, 1})
            .Sphere(0.06f * s, 8, 5);
    }

    // The club hangs from the fist at rest; the stance rests it on the shoulder.
    const Vector3 fist = plan.bone(HandR).position + Vector3{0, -p.hand * 0.55f, 0};
    // Weapon points are set for the rest pose, with the arm hanging straight down: the club's head
    // is 1.05 * 2 = 2.1 below the fist. The fist point uses the same 0.55 of the hand's size as
    // DrawLimbs, so the grip passes through the middle of the drawn fist; a change to one needs
    // the other. The bone turns about that point, and everything attached to it follows.
    const Vector3 head = fist + Vector3{0, -1.05f * s, 0};
    const int club =
        BossArt::AddBone(plan, "Club", HandR, fist, 2.f * s, fist + Vector3{0, -0.7f * s, 0}, 0.26f * s, 1.3f * s);
    constexpr Color wood = Color::Bytes(92, 62, 44);
    plan.Part(club, wood, fist + Vector3{0, -0.3f * s, 0}).Cylinder(0.07f * s, 0.7f * s, 8);
    plan.Part(club, wood, head).Frustum(0.17f * s, 0.27f * s, 0.75f * s, 10);
    // The bands follow the taper of the club's head. The lower one has radius 0.215 * s against
    // 0.187 * s of wood at that height, the upper 0.252 * s against 0.236 * s, so both stand out
    // from the surface.
    for (float y : {-0.25f, 0.12f})
        plan.Glow(club, c.glow, head + Vector3{0, y * s, 0}).Torus(0.24f * s + y * 0.1f * s, 0.022f * s, 14, 4);
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 6; ++i) {
            // Six spikes a ring, 60 degrees apart; the second ring is shifted by half a step, so
            // its spikes sit between those of the first. The turn of 90 about x lays each cone
            // flat, and `a` about y then aims it outward.
            const float a = static_cast<float>(i) * 60.f + static_cast<float>(ring) * 30.f;
            const float rad = a * kDegToRad;
            const float rr = (ring == 0 ? 0.25f : 0.21f) * s;
            plan.Part(club, c.trim,
                      head + Vector3{std::sin(rad) * rr, (ring == 0 ? -0.18f : 0.1f) * s, std::cos(rad) * rr},
                      Vector3::one(), {90, a, 0})
                .Cone(0.05f * s, 0.17f * s, 5);
        }
    // A ball of radius 1.24 round the club's head. It belongs to the club's bone, so it travels
    // with the swing, though its centre is given for the rest pose.
    k.volumes = {{club, head, 0.62f * s}};

    Pose stance(plan);
    // Turns are in degrees from the rest pose. A negative x lifts a hanging arm forward, so -90 is
    // level and -180 overhead, while a positive x bends the spine forward and the knee back. The z
    // turns that spread a limb are negative on the left and positive on the right.
    stance[Spine] = {22, 0, 0};
    stance[Head] = {-20, 0, 0};
    stance[UpperArmL] = {-14, 0, -14};
    stance[LowerArmL] = {-22, 0, 0};
    stance[UpperArmR] = {-28, 0, 16};
    stance[LowerArmR] = {-62, 0, 0};
    // HeldUpright reads the arm's turns, so they must be set first. Here it returns 28 + 62 = 90,
    // and 90 - 212 leaves -122 for the club. Together with the arm's -90 that makes -212, which
    // points the hanging club up and back.
    stance[club] = {BossArt::HeldUpright(stance) - 212, 0, 0};  // resting on the shoulder
    stance[UpperLegL] = {-10, 0, -5};
    stance[LowerLegL] = {14, 0, 0};
    stance[UpperLegR] = {-10, 0, 5};
    stance[LowerLegR] = {14, 0, 0};
    // Hip offsets are lengths, not angles, so they are scaled: this one lowers the body by 0.1, to
    // go with the bent knees.
    stance.hips = {0, -0.05f * s, 0};

    // Overhead smash: the club swung up behind, brought down in front onto the ground.
    auto attack = std::make_shared<AnimationClip>("Attack");
    // The pose starts as a copy of the stance, so a bone not named here keeps its turn from there.
    // A new turn in the stance therefore also reaches the wind-up and the strike unless they set
    // that bone themselves.
    Pose wind = stance;
    wind[Spine] = {-8, 16, 0};
    wind[UpperArmR] = {-172, 0, 14};
    wind[LowerArmR] = {-40, 0, 0};
    wind[club] = {-14, 0, 0};
    wind[UpperArmL] = {-40, 0, -30};
    wind.hips = {0, -0.02f * s, -0.05f * s};
    Pose strike = stance;
    strike[Spine] = {34, -12, 0};
    strike[Head] = {-24, 0, 0};
    strike[UpperArmR] = {-66, 0, 4};
    strike[LowerArmR] = {-8, 0, 0};
    strike[club] = {-16, 0, 0};
    strike[UpperArmL] = {-10, 0, -40};
    strike[UpperLegL] = {-34, 0, -5};
    strike[LowerLegL] = {36, 0, 0};
    strike.hips = {0, -0.16f * s, 0.08f * s};
    Key(*attack, plan, 0, stance);
    Key(*attack, plan, 0.45f, wind);
    Key(*attack, plan, 0.62f, strike);
    Key(*attack, plan, 0.86f, strike);
    Key(*attack, plan, 1.35f, stance);
    // The volume is armed at 0.58, shortly before the strike pose is reached at 0.62, so the last
    // of the downswing can already hit, and disarmed at 0.86, when the held pose ends. The events
    // name operations of the attack component, so the spelling must match there.
    attack->AddEvent(0.58f, "StartAttackBox");
    attack->AddEvent(0.86f, "EndAttackBox");
    k.machine = Freeze(Machine(EnemyClips::Idle(plan, stance, 2.6f, 2.f),
                               EnemyClips::Run(plan, stance, Heavy(s, 0.9f, 30, false)), attack));
    k.pattern = Pattern::Melee;
    k.speed = 1.5f;
    k.range = 3.2f;
    // After the move neither g.plan nor `plan`, which refers to it, can be relied on, so shapes,
    // keys and clips must be finished before this line.
    k.plan = std::move(plan);
    return k;
}

// ---------------------------------------------------------------------------------------------
// 1: the iron warlord. Plate armour with great pauldrons, a horned helm with a glowing visor,
// a cape, and a war hammer whose head glows like a forge. Two attacks: a hammer blow, and a leap
// that lands in a shock ring.

Kind MakeIronWarlord() {
    Proportions base;
    base.leg = 0.52f;
    base.torso = 0.55f;
    base.arm = 0.56f;
    base.shoulder = 0.44f;
    base.hip = 0.19f;
    base.head = 0.3f;
    base.girth = 0.44f;
    base.limb = 0.13f;
    base.hand = 0.15f;
    Giant g = BossArt::MakeGiant(base, 2.1f);
    const Palette c{Color::Bytes(70, 72, 90), Color::Bytes(42, 42, 54), Color::Bytes(190, 144, 78),
                    Color::Bytes(34, 34, 42), Color::Bytes(255, 130, 40)};
    Kind k;
    k.look = BossArt::Look("IronWarlord", c);
    k.glow = c.glow;
    // With `head` off DrawLimbs leaves out the eyes as well; the helm and its glowing slit take
    // their place.
    BossArt::DrawLimbs(g, c, {.head = false, .fist = 1.1f, .bulk = 1.1f, .pauldrons = true});
    Plan& plan = g.plan;
    const Proportions& p = g.p;
    const float s = g.scale;
    const Vector3 h = HeadCentre(plan, p);
    const float r = p.head;
    // The helm: a dome, a visor with a glowing slit, a crest and two horns.
    plan.Part(Head, c.skin, h, {1, 1.06f, 1}).Sphere(r * 1.04f, 20, 14);
    plan.Part(Head, c.plate, h + Vector3{0, -r * 0.08f, r * 0.55f}, {r * 0.82f, r * 0.66f, r * 0.52f})
        .Sphere(1.f, 16, 10);
    // At this height the front of the visor lies at about 1.06 of the radius and the slit reaches
    // 1.07, so it shows by a hair. Moving either shape back or forward can bury the light.
    plan.Glow(Head, c.glow, h + Vector3{0, r * 0.04f, r * 1.02f}, {r * 0.58f, r * 0.07f, r * 0.05f}).Sphere(1.f, 12, 6);
    plan.Part(Head, c.trim, h + Vector3{0, r * 0.82f, -r * 0.05f}, {r * 0.12f, r * 0.38f, r * 0.85f})
        .Sphere(1.f, 10, 8);
    for (float side : {-1.f, 1.f}) {
        const Vector3 root = h + Vector3{side * r * 0.82f, r * 0.3f, 0};
        const Vector3 bend{-10, 0, -side * 62};
        plan.Part(Head, c.trim, root, Vector3::one(), bend).Cone(r * 0.22f, r * 0.8f, 10);
        plan.Part(Head, c.trim, Along(root, bend, r * 0.62f), Vector3::one(), {-14, 0, -side * 12})
            .Cone(r * 0.13f, r * 0.65f, 8);
    }
    // A belt of studs and the cape.
    const float neckY = plan.bone(Head).position.y;
    // The cape hangs from the spine on its own bone, so poses can swing it apart from the body.
    // Its limits are 5 degrees of twist and 30 and 10 of swing, and its mass of 0.6 * s is light
    // beside the hammer's 2 * s.
    const int cape =
        BossArt::AddBone(plan, "Cape", Spine, {0, neckY - 0.05f * s, -p.girth * 0.75f}, 0.6f * s,
                         {0, neckY - 0.55f * s, -p.girth * 0.85f}, 0.15f * s, 0.8f * s, false, {5, 30, 10});
    plan.Part(cape, Color::Bytes(96, 28, 36), {0, neckY - 0.6f * s, -p.girth * 0.86f}, Vector3::one(), {8, 0, 0})
        .RoundedBox({p.shoulder * 2.1f, 1.05f * s, 0.07f * s}, 0.03f * s, 2);
    plan.Part(cape, c.trim, {0, neckY - 0.06f * s, -p.girth * 0.7f}, {1, 0.5f, 1}).Sphere(0.1f * s, 8, 6);

    // The hammer hangs from the fist at rest, its head below; the stance shoulders it.
    const Vector3 fist = plan.bone(HandR).position + Vector3{0, -p.hand * 0.5f, 0};
    const Vector3 head = fist + Vector3{0, -1.15f * s, 0};
    const int hammer =
        BossArt::AddBone(plan, "Hammer", HandR, fist, 2.f * s, fist + Vector3{0, -0.75f * s, 0}, 0.28f * s, 1.4f * s);
    plan.Part(hammer, Color::Bytes(70, 50, 40), fist + Vector3{0, -0.5f * s, 0}).Cylinder(0.06f * s, 1.3f * s, 8);
    plan.Part(hammer, c.trim, fist + Vector3{0, 0.12f * s, 0}).Sphere(0.09f * s, 8, 6);
    plan.Part(hammer, c.plate, head).RoundedBox({0.78f * s, 0.4f * s, 0.42f * s}, 0.06f * s, 2);
    plan.Part(hammer, c.trim, head).RoundedBox({0.82f * s, 0.1f * s, 0.46f * s}, 0.03f * s, 1);
    // The block is 0.78 * s wide, so its side is at 0.39 * s. The glowing panel is centred at
    // 0.395 * s and is 0.02 * s thick, reaching 0.405 * s: thin, but outside the metal.
    for (float side : {-1.f, 1.f})
        plan.Glow(hammer, c.glow, head + Vector3{side * 0.395f * s, 0, 0}).Box({0.02f * s, 0.3f * s, 0.32f * s});
    plan.Glow(hammer, c.glow, head + Vector3{0, 0, 0.215f * s}).Box({0.6f * s, 0.06f * s, 0.02f * s});
    plan.Glow(hammer, c.glow, head + Vector3{0, 0, -0.215f * s}).Box({0.6f * s, 0.06f * s, 0.02f * s});
    k.volumes = {{hammer, head, 0.6f * s}};
    // Used twice in BossFactory: for the ring's hit volume and for the landing dust. It is not
    // multiplied by the scale, unlike the radius of the hammer's volume.
    k.shockRadius = 3.4f;

    Pose stance(plan);
    stance[UpperArmL] = {-16, 0, -18};
    stance[LowerArmL] = {-30, 0, 0};
    stance[UpperArmR] = {-38, 0, 20};
    stance[LowerArmR] = {-78, 0, 0};
    // The arm's turns add up to -116, so HeldUpright gives 116 and the hammer gets -52. In all
    // that is -168, 12 degrees short of straight up.
    stance[hammer] = {BossArt::HeldUpright(stance) - 168, 0, -6};
    stance[UpperLegL] = {-6, 0, -6};
    stance[LowerLegL] = {10, 0, 0};
    stance[UpperLegR] = {-6, 0, 6};
    stance[LowerLegR] = {10, 0, 0};
    stance[cape] = {8, 0, 0};

    // The blow: the hammer up and over, down in front.
    auto attack = std::make_shared<AnimationClip>("Attack");
    Pose wind = stance;
    wind[Spine] = {-10, 20, 0};
    wind[UpperArmR] = {-172, 0, 10};
    wind[LowerArmR] = {-30, 0, 0};
    wind[hammer] = {-20, 0, 0};
    wind[UpperArmL] = {-60, 0, -30};
    wind[cape] = {20, 0, 0};
    Pose strike = stance;
    strike[Spine] = {34, -16, 0};
    strike[Head] = {-22, 0, 0};
    strike[UpperArmR] = {-62, 0, 2};
    strike[LowerArmR] = {-8, 0, 0};
    strike[hammer] = {-18, 0, 0};
    strike[UpperArmL] = {-20, 0, -40};
    strike[UpperLegL] = {-34, 0, -6};
    strike[LowerLegL] = {36, 0, 0};
    strike[cape] = {30, 0, 0};
    strike.hips = {0, -0.16f * s, 0.08f * s};
    Key(*attack, plan, 0, stance);
    Key(*attack, plan, 0.42f, wind);
    Key(*attack, plan, 0.6f, strike);
    Key(*attack, plan, 0.8f, strike);
    Key(*attack, plan, 1.25f, stance);
    attack->AddEvent(0.55f, "StartAttackBox");
    attack->AddEvent(0.8f, "EndAttackBox");

    // The leap: a crouch, up with the hammer high, down with it into the ground; the landing
    // arms every volume, the shock ring round the feet too.
    auto leap = std::make_shared<AnimationClip>("Attack2");
    Pose crouch = stance;
    crouch[Spine] = {28, 0, 0};
    crouch[Head] = {-20, 0, 0};
    crouch[UpperLegL] = {-55, 0, -8};
    crouch[LowerLegL] = {85, 0, 0};
    crouch[UpperLegR] = {-55, 0, 8};
    crouch[LowerLegR] = {85, 0, 0};
    crouch[UpperArmR] = {-150, 0, 12};
    crouch[LowerArmR] = {-40, 0, 0};
    crouch[hammer] = {-20, 0, 0};
    crouch[UpperArmL] = {30, 0, -20};
    crouch.hips = {0, -0.34f * s, -0.05f * s};
    Pose air = crouch;
    air[Spine] = {-14, 0, 0};
    air[Head] = {6, 0, 0};
    air[UpperLegL] = {-70, 0, -8};
    air[LowerLegL] = {95, 0, 0};
    air[UpperLegR] = {-40, 0, 8};
    air[LowerLegR] = {60, 0, 0};
    air[UpperArmR] = {-180, 0, 4};
    air[LowerArmR] = {-25, 0, 0};
    air[UpperArmL] = {-120, 0, -30};
    air[cape] = {-20, 0, 0};
    // The height of the leap is written as a hip offset: 1.5 * 2.1 = 3.15 up and 0.42 forward, far
    // more than in the other poses.
    air.hips = {0, 1.5f * s, 0.2f * s};
    // Starts from the blow's strike, not from the air pose, so the head, the left arm, the right
    // forearm and the cape take their turns from there.
    Pose land = strike;
    land[Spine] = {46, 0, 0};
    land[UpperArmR] = {-50, 0, 0};
    land[hammer] = {-25, 0, 0};
    land[UpperLegL] = {-50, 0, -10};
    land[LowerLegL] = {70, 0, 0};
    land[UpperLegR] = {-20, 0, 10};
    land[LowerLegR] = {50, 0, 0};
    land.hips = {0, -0.3f * s, 0.25f * s};
    Key(*leap, plan, 0, stance);
    Key(*leap, plan, 0.35f, crouch);
    Key(*leap, plan, 0.72f, air);
    Key(*leap, plan, 0.95f, land);
    Key(*leap, plan, 1.2f, land);
    Key(*leap, plan, 1.7f, stance);
    // The landing calls AttackJump instead of StartAttackBox, at the very moment the landing pose
    // is reached. EndAttackBox follows 0.25 later, at the end of the hold, with the same call as
    // in the plain blow.
    leap->AddEvent(0.95f, "AttackJump");
    leap->AddEvent(1.2f, "EndAttackBox");

    auto machine = Machine(EnemyClips::Idle(plan, stance, 2.4f, 1.6f),
                           EnemyClips::Run(plan, stance, Heavy(s, 0.8f, 34, false)), attack);
    machine->AddState("Attack2", leap);
    machine->AddTrigger("Attack2");
    AnimatorTransition jump;
    // The trigger bears the same name as the state and the clip. It can start the leap from any
    // state, with a short blend of 0.06.
    jump.conditions = {{"Attack2", AnimatorConditionMode::Trigger, 0}};
    jump.duration = 0.06f;
    machine->AddAnyStateTransition("Attack2", jump);
    AnimatorTransition done;
    // No condition is set on the way back: an exit time of 1 lets the clip play to its end, then
    // it blends into PoseIdle over 0.15. That name must be the one Machine gives the idle state.
    done.exitTime = 1.f;
    done.duration = 0.15f;
    machine->AddTransition("Attack2", "PoseIdle", done);
    k.machine = Freeze(std::move(machine));
    k.pattern = Pattern::SlamLeap;
    k.speed = 1.6f;
    k.range = 3.6f;
    k.plan = std::move(plan);
    return k;
}

// ---------------------------------------------------------------------------------------------
// 2: the cannon ogre. Round and squat, red-lensed goggles and a topknot, a bandolier of shells,
// and a cannon mounted on its right shoulder, glowing red-hot in its mouth.

Kind MakeCannonOgre() {
    Proportions base;
    base.leg = 0.38f;
    base.torso = 0.56f;
    base.arm = 0.5f;
    base.shoulder = 0.5f;
    base.hip = 0.24f;
    base.head = 0.32f;
    base.girth = 0.6f;
    base.limb = 0.14f;
    base.hand = 0.17f;
    Giant g = BossArt::MakeGiant(base, 2.f);
    const Palette c{Color::Bytes(92, 68, 62), Color::Bytes(50, 52, 62), Color::Bytes(208, 162, 84),
                    Color::Bytes(40, 32, 30), Color::Bytes(255, 86, 44)};
    Kind k;
    k.look = BossArt::Look("CannonOgre", c);
    k.glow = c.glow;
    BossArt::DrawLimbs(g, c, {.eyes = false, .fist = 1.15f, .bulk = 1.15f});
    Plan& plan = g.plan;
    const Proportions& p = g.p;
    const float s = g.scale;
    const Vector3 spine = plan.bone(Spine).position;
    plan.Part(Spine, c.skin, {0, spine.y + p.torso * 0.2f, p.girth * 0.35f},
              {p.girth * 1.02f, p.torso * 0.62f, p.girth * 0.86f})
        .Sphere(1.f, 18, 12);
    // A bandolier across the belly.
    const float chestY = spine.y + p.torso * 0.5f;
    // Dividing by 5 makes `t` run from 0 to 1 inclusive over the six pouches. They go from 0.7 of
    // the girth on the -x side, 0.35 of the torso above the chest line, to the opposite point
    // below it on the +x side.
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 5.f;
        const Vector3 at{(-0.5f + t) * p.girth * 1.4f, chestY + (0.35f - t * 0.7f) * p.torso, p.girth * 0.98f};
        plan.Part(Spine, Color::Bytes(70, 48, 36), at, Vector3::one(), {0, 0, 35})
            .RoundedBox({0.16f * s, 0.1f * s, 0.08f * s}, 0.02f * s, 1);
        plan.Part(Spine, c.trim, at + Vector3{0, 0.1f * s, 0.02f * s}).Cylinder(0.035f * s, 0.12f * s, 6);
    }
    const Vector3 h = HeadCentre(plan, p);
    const float r = p.head;
    // Goggles with red lenses, a strap, a topknot and small tusks.
    plan.Part(Head, Color::Bytes(40, 30, 28), h + Vector3{0, r * 0.15f, 0}, Vector3::one(), {-6, 0, 0})
        .Torus(r * 1.0f, r * 0.07f, 22, 5);
    for (float side : {-1.f, 1.f}) {
        const Vector3 lens = h + Vector3{side * r * 0.36f, r * 0.16f, r * 0.9f};
        plan.Part(Head, c.trim, lens, Vector3::one(), {80, 0, 0}).Cylinder(r * 0.24f, r * 0.16f, 12);
        plan.Glow(Head, c.glow, lens + Vector3{0, 0, r * 0.08f}, Vector3::one(), {80, 0, 0})
            .Cylinder(r * 0.18f, r * 0.03f, 12);
        plan.Part(Head, c.trim, h + Vector3{side * r * 0.3f, -r * 0.55f, r * 0.82f}, Vector3::one(),
                  {-20, 0, -side * 10})
            .Cone(r * 0.09f, r * 0.32f, 6);
    }
    plan.Part(Head, Color::Bytes(44, 36, 34), h + Vector3{0, r * 1.0f, -r * 0.15f}, {1, 1.4f, 1})
        .Sphere(r * 0.28f, 10, 7);
    plan.Part(Head, c.trim, h + Vector3{0, r * 0.85f, -r * 0.12f}).Torus(r * 0.2f, r * 0.05f, 10, 4);

    // The cannon on its own bone above the right shoulder, pointing ahead.
    const float shoulderY = plan.bone(UpperArmR).position.y;
    const Vector3 mount{p.shoulder * 0.55f, shoulderY + 0.22f * s, -0.08f * s};
    // The bone hangs on the spine, not on the arm, so arm swings leave the aim alone but a bend of
    // the body moves it. The limits of 5 and 10 degrees are narrower than AddBone's defaults and
    // keep it close to its mount.
    const int cannon = BossArt::AddBone(plan, "Cannon", Spine, mount, 2.f * s, mount + Vector3{0, 0.1f * s, 0},
                                        0.3f * s, 0.6f * s, true, {5, 10, 5});
    const Vector3 barrel = mount + Vector3{0, 0.2f * s, 0.42f * s};
    const float length = 1.4f * s;
    plan.Part(cannon, c.plate, mount).RoundedBox({0.46f * s, 0.26f * s, 0.6f * s}, 0.06f * s, 2);
    // A shape's long axis is y; 90 about x lays it along +z. The first radius of the frustum is
    // then at the breech and the second, smaller one at the mouth.
    plan.Part(cannon, c.plate, barrel, Vector3::one(), {90, 0, 0}).Frustum(0.27f * s, 0.23f * s, length, 16);
    for (float t : {-0.4f, 0.05f, 0.5f})
        plan.Part(cannon, c.trim, barrel + Vector3{0, 0, t * length}, Vector3::one(), {90, 0, 0})
            .Torus(0.25f * s, 0.04f * s, 16, 5);
    const Vector3 mouth = barrel + Vector3{0, 0, length * 0.5f};
    plan.Part(cannon, c.trim, mouth, Vector3::one(), {90, 0, 0}).Torus(0.26f * s, 0.06f * s, 16, 5);
    plan.Glow(cannon, c.glow, mouth + Vector3{0, 0, 0.01f * s}, Vector3::one(), {90, 0, 0})
        .Cylinder(0.18f * s, 0.02f * s, 14);
    plan.Part(cannon, c.plate, barrel + Vector3{0, 0, -length * 0.5f}).Sphere(0.26f * s, 12, 8);
    // Naming the cannon's bone makes Muzzle in BossFactory attach the shot point to it, so shells
    // start from wherever the animation has turned the barrel. The point set below is 0.55 * 2 =
    // 1.1 beyond the mouth.
    k.shotBone = cannon;
    // The shell leaves well ahead of the mouth, clear of the ogre's own body.
    k.shotAt = mouth + Vector3{0, 0, 0.55f * s};

    Pose stance(plan);
    stance[Spine] = {-6, 0, 0};
    stance[Head] = {6, 0, 0};
    stance[UpperArmL] = {-18, 0, -26};
    stance[LowerArmL] = {-30, 0, 0};
    stance[UpperArmR] = {-20, 0, 20};
    stance[LowerArmR] = {-40, 0, 0};
    stance[UpperLegL] = {-4, 0, -10};
    stance[LowerLegL] = {8, 0, 0};
    stance[UpperLegR] = {-4, 0, 10};
    stance[LowerLegR] = {8, 0, 0};

    // A shot: braced low, the cannon kicks up and the body rocks back.
    auto attack = std::make_shared<AnimationClip>("Attack");
    Pose brace = stance;
    brace[Spine] = {12, 0, 0};
    brace[Head] = {-10, 0, 0};
    brace[UpperLegL] = {-26, 0, -14};
    brace[LowerLegL] = {36, 0, 0};
    brace[UpperLegR] = {-10, 0, 14};
    brace[LowerLegR] = {20, 0, 0};
    brace[UpperArmL] = {-50, 0, -30};
    brace[UpperArmR] = {-60, 0, 30};
    brace.hips = {0, -0.1f * s, 0};
    Pose kick = brace;
    kick[Spine] = {-14, 0, 0};
    kick[Head] = {10, 0, 0};
    kick[cannon] = {-18, 0, 0};
    kick[UpperArmL] = {-20, 0, -50};
    kick.hips = {0, -0.06f * s, -0.14f * s};
    Key(*attack, plan, 0, stance);
    Key(*attack, plan, 0.4f, brace);
    Key(*attack, plan, 0.55f, brace);
    Key(*attack, plan, 0.63f, kick);
    Key(*attack, plan, 1.15f, stance);
    // The shot is called for at 0.55, at the end of the held brace, and the kick is keyed at 0.63,
    // so the barrel jumps after the call and not before it.
    attack->AddEvent(0.55f, "StartAttackBox");
    attack->AddEvent(0.7f, "EndAttackBox");
    EnemyClips::Gait gait = Heavy(s, 0.7f, 26, true);
    gait.sway = 9;  // a waddle
    k.machine =
        Freeze(Machine(EnemyClips::Idle(plan, stance, 2.2f, 2.2f), EnemyClips::Run(plan, stance, gait), attack));
    k.pattern = Pattern::Cannon;
    k.speed = 1.3f;
    k.range = 12.f;
    k.ranger = true;
    k.plan = std::move(plan);
    return k;
}

// ---------------------------------------------------------------------------------------------
// 3: the blade shade. Tall and thin in a hooded robe that hangs in tatters to the ground, a
// void for a face with two cyan eyes, claws, a glowing sigil on the chest, and a ring of daggers
// turning round it.

Kind MakeBladeShade() {
    Proportions base;
    base.leg = 0.62f;
    base.torso = 0.52f;
    base.arm = 0.58f;
    base.shoulder = 0.33f;
    base.hip = 0.15f;
    base.head = 0.3f;
    base.girth = 0.3f;
    base.limb = 0.085f;
    base.hand = 0.1f;
    Giant g = BossArt::MakeGiant(base, 2.f);
    const Palette c{Color::Bytes(58, 44, 84), Color::Bytes(32, 26, 48), Color::Bytes(200, 204, 230),
                    Color::Bytes(28, 22, 36), Color::Bytes(90, 236, 255)};
    Kind k;
    k.look = BossArt::Look("BladeShade", c);
    k.glow = c.glow;
    BossArt::DrawLimbs(g, c, {.head = false, .fist = 0.9f, .bulk = 0.9f});
    Plan& plan = g.plan;
    const Proportions& p = g.p;
    const float s = g.scale;
    const Vector3 h = HeadCentre(plan, p);
    const float r = p.head;
    // The hood peaked behind, the void inside it, the eyes.
    plan.Part(Head, c.skin, h + Vector3{0, r * 0.06f, -r * 0.22f}, {1.16f, 1.12f, 1.1f}).Sphere(r, 20, 14);
    plan.Part(Head, c.skin, h + Vector3{0, r * 0.45f, -r * 0.75f}, Vector3::one(), {-128, 0, 0})
        .Cone(r * 0.45f, r * 0.95f, 10);
    plan.Part(Head, c.plate, h + Vector3{0, -r * 0.02f, r * 0.6f}, Vector3::one(), {90, 0, 0})
        .Torus(r * 0.78f, r * 0.12f, 20, 5);
    plan.Part(Head, Color::Bytes(10, 8, 18), h + Vector3{0, -r * 0.04f, r * 0.58f}, {r * 0.74f, r * 0.78f, r * 0.42f})
        .Sphere(1.f, 14, 10);
    // Not the defaults: the dark face is an ellipsoid of its own, and 0.3 to the side its front
    // lies at about 0.96 of the radius. A depth of 0.98 seats the eyes on it instead of inside.
    BossArt::DrawEyes(g, c.glow, 0.3f, 0.f, 0.98f);
    // The robe from the waist nearly to the ground, its hem in tatters.
    const float hipsY = plan.bone(Hips).position.y;
    const float hem = 0.22f * s;
    const float drop = hipsY + 0.1f * s - hem;
    // The robe hangs from the hips bone alone, so the legs stride inside it without bending it. It
    // spans from the hem, 0.44 above the ground, to 0.2 above the hips, which is why its middle is
    // at hem + drop / 2.
    plan.Part(Hips, c.skin, {0, hem + drop * 0.5f, 0}).Frustum(0.62f * s, 0.32f * s, drop, 16);
    // Ten cones, one every 36 degrees, with a turn near 180 that points them down. Their bases lie
    // 0.02 * s above the hem, so they overlap the cloth and leave no gap.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 36.f * kDegToRad;
        plan.Part(Hips, c.skin, {std::sin(a) * 0.56f * s, hem + 0.02f * s, std::cos(a) * 0.56f * s}, Vector3::one(),
                  {180 - 12 * std::cos(a), 0, 12 * std::sin(a)})
            .Cone(0.13f * s, 0.24f * s, 5);
    }
    plan.Part(Hips, c.trim, {0, hipsY + 0.08f * s, 0}).Torus(0.32f * s, 0.03f * s, 18, 4);
    // A mantle, the sigil and the claws.
    const float neckY = plan.bone(Head).position.y;
    plan.Part(Spine, c.plate, {0, neckY - 0.08f * s, 0}, {1, 0.6f, 0.9f}).Torus(p.girth * 0.95f, 0.11f * s, 18, 6);
    const float chestY = plan.bone(Spine).position.y + p.torso * 0.55f;
    plan.Glow(Spine, c.glow, {0, chestY, p.girth * 0.8f}, {0.12f * s, 0.18f * s, 0.03f * s}, {0, 0, 45})
        .Box(Vector3::one());
    plan.Part(Spine, c.trim, {0, chestY, p.girth * 0.78f}, Vector3::one(), {90, 0, 0})
        .Torus(0.16f * s, 0.02f * s, 16, 4);
    for (int hand : {HandL, HandR}) {
        const Vector3 w = plan.bone(hand).position;
        for (int i = -1; i <= 1; ++i)
            plan.Part(hand, c.trim, {w.x + static_cast<float>(i) * 0.05f * s, w.y - p.hand * 1.2f, 0.03f * s},
                      Vector3::one(), {160, 0, static_cast<float>(i) * 12})
                .Cone(0.03f * s, 0.18f * s, 5);
    }
    k.ringHeight = chestY;
    k.ringRadius = 2.4f;

    Pose stance(plan);
    stance[Spine] = {6, 0, 0};
    stance[UpperArmL] = {-24, 0, -22};
    stance[LowerArmL] = {-34, 0, 0};
    stance[UpperArmR] = {-24, 0, 22};
    stance[LowerArmR] = {-34, 0, 0};
    stance[HandL] = {-20, 0, 0};
    stance[HandR] = {-20, 0, 0};

    // The throw: both hands drawn up, then flung toward the player.
    auto attack = std::make_shared<AnimationClip>("Attack");
    Pose draw = stance;
    draw[Spine] = {-12, 0, 0};
    draw[Head] = {8, 0, 0};
    draw[UpperArmL] = {-150, 0, -24};
    draw[LowerArmL] = {-30, 0, 0};
    draw[UpperArmR] = {-150, 0, 24};
    draw[LowerArmR] = {-30, 0, 0};
    draw.hips = {0, 0.1f * s, 0};
    Pose fling = stance;
    fling[Spine] = {22, 0, 0};
    fling[Head] = {-14, 0, 0};
    fling[UpperArmL] = {-84, 0, -12};
    fling[LowerArmL] = {-4, 0, 0};
    fling[UpperArmR] = {-84, 0, 12};
    fling[LowerArmR] = {-4, 0, 0};
    fling.hips = {0, -0.04f * s, 0.06f * s};
    Key(*attack, plan, 0, stance);
    Key(*attack, plan, 0.45f, draw);
    Key(*attack, plan, 0.6f, fling);
    Key(*attack, plan, 0.8f, fling);
    Key(*attack, plan, 1.2f, stance);
    // Called exactly when the fling pose is reached, so the throw starts with the hands forward.
    // This kind lists no hit volumes; the event serves the ring of daggers.
    attack->AddEvent(0.6f, "StartAttackBox");
    attack->AddEvent(0.75f, "EndAttackBox");
    // The common walk is adjusted afterwards: the bounce drops from 0.07 to 0.03 and the arms
    // swing by 10 degrees instead of 24.
    EnemyClips::Gait gait = Heavy(s, 0.8f, 20, true);
    gait.bounce = 0.015f * s;  // it glides more than it walks
    gait.armSwing = 10;
    gait.lean = 12;
    k.machine = Freeze(Machine(EnemyClips::Idle(plan, stance, 3.f, 2.5f), EnemyClips::Run(plan, stance, gait), attack));
    k.pattern = Pattern::KnifeRing;
    k.speed = 1.8f;
    k.range = 9.f;
    k.ranger = true;
    k.plan = std::move(plan);
    return k;
}

// ---------------------------------------------------------------------------------------------
// 4: the warlock. A long robe and a flared collar, a bone skull mask with antlers and green
// eyes, a staff whose claw holds a green orb; shells rise from the orb as it casts.

Kind MakeWarlock() {
    Proportions base;
    base.leg = 0.55f;
    base.torso = 0.5f;
    base.arm = 0.55f;
    base.shoulder = 0.36f;
    base.hip = 0.16f;
    base.head = 0.32f;
    base.girth = 0.34f;
    base.limb = 0.09f;
    base.hand = 0.11f;
    Giant g = BossArt::MakeGiant(base, 2.05f);
    const Palette c{Color::Bytes(50, 52, 96), Color::Bytes(30, 44, 42), Color::Bytes(226, 218, 194),
                    Color::Bytes(28, 28, 36), Color::Bytes(150, 255, 96)};
    Kind k;
    k.look = BossArt::Look("Warlock", c);
    k.glow = c.glow;
    BossArt::DrawLimbs(g, c, {.head = false, .fist = 0.9f});
    Plan& plan = g.plan;
    const Proportions& p = g.p;
    const float s = g.scale;
    const Vector3 h = HeadCentre(plan, p);
    const float r = p.head;
    // The skull mask: sockets with green sparks, a row of teeth, antlers with tines.
    plan.Part(Head, c.trim, h, {0.94f, 1.06f, 0.96f}).Sphere(r, 20, 14);
    constexpr Color socket = Color::Bytes(22, 26, 24);
    for (float side : {-1.f, 1.f}) {
        // The socket's front is at 0.94 of the radius and the spark's at 0.95, so the green point
        // shows just ahead of the dark.
        plan.Part(Head, socket, h + Vector3{side * r * 0.33f, r * 0.04f, r * 0.8f}, {r * 0.22f, r * 0.2f, r * 0.14f})
            .Sphere(1.f, 10, 7);
        plan.Glow(Head, c.glow, h + Vector3{side * r * 0.33f, r * 0.04f, r * 0.9f}, {r * 0.09f, r * 0.09f, r * 0.05f})
            .Sphere(1.f, 8, 6);
        const Vector3 root = h + Vector3{side * r * 0.55f, r * 0.62f, -r * 0.05f};
        const Vector3 beam{-8, 0, -side * 32};
        plan.Part(Head, c.trim, root, Vector3::one(), beam).Cone(r * 0.12f, r * 1.5f, 8);
        plan.Part(Head, c.trim, Along(root, beam, r * 0.6f), Vector3::one(), {24, 0, -side * 70})
            .Cone(r * 0.07f, r * 0.6f, 6);
        plan.Part(Head, c.trim, Along(root, beam, r * 1.0f), Vector3::one(), {-20, 0, -side * 8})
            .Cone(r * 0.06f, r * 0.55f, 6);
    }
    plan.Part(Head, socket, h + Vector3{0, -r * 0.42f, r * 0.8f}, {r * 0.38f, r * 0.08f, r * 0.1f}).Sphere(1.f, 10, 5);
    for (int i = -2; i <= 2; ++i)
        plan.Part(Head, c.trim, h + Vector3{static_cast<float>(i) * r * 0.12f, -r * 0.4f, r * 0.88f})
            .Box({r * 0.07f, r * 0.12f, r * 0.04f});
    // The flared collar behind the head and the robe to the ground with a glowing hem.
    const float neckY = plan.bone(Head).position.y;
    plan.Part(Spine, c.plate, {0, neckY + 0.02f * s, -0.12f * s}, {1, 1, 0.7f})
        .Frustum(0.26f * s, 0.42f * s, 0.26f * s, 14);
    const float hipsY = plan.bone(Hips).position.y;
    const float hem = 0.12f * s;
    const float drop = hipsY + 0.1f * s - hem;
    plan.Part(Hips, c.skin, {0, hem + drop * 0.5f, 0}).Frustum(0.6f * s, 0.34f * s, drop, 16);
    plan.Glow(Hips, c.glow, {0, hem + 0.05f * s, 0}).Torus(0.585f * s, 0.022f * s, 24, 4);
    plan.Part(Hips, c.trim, {0, hipsY + 0.06f * s, 0}).Torus(0.34f * s, 0.035f * s, 18, 4);
    const float chestY = plan.bone(Spine).position.y + p.torso * 0.5f;
    plan.Part(Spine, c.plate, {0, chestY, p.girth * 0.7f}, {0.12f * s, p.torso * 0.7f, 0.05f * s}).Sphere(1.f, 8, 6);

    // The staff runs through the fist: a short end below, the orb in its claw well above.
    const Vector3 fist = plan.bone(HandR).position + Vector3{0, -p.hand * 0.55f, 0};
    // Unlike the club and the hammer, the staff points up in the rest pose, so HeldUpright alone
    // keeps it standing, with no large angle taken off.
    const Vector3 orb = fist + Vector3{0, 1.15f * s, 0};
    // Its collider covers the shaft only, so the shells that rise from the orb leave freely.
    const int staff = BossArt::AddBone(plan, "Staff", HandR, fist, 0.8f * s, fist + Vector3{0, 0.3f * s, 0}, 0.06f * s,
                                       1.f * s, true);
    // The shaft is 1.5 * s long round a middle 0.35 * s above the fist: from 0.4 * s below it to
    // 1.1 * s above, just under the orb's centre.
    plan.Part(staff, Color::Bytes(70, 56, 46), fist + Vector3{0, 0.35f * s, 0}).Cylinder(0.045f * s, 1.5f * s, 8);
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees puts the four prongs on the diagonals. The orb has radius 0.2 *
        // s, so 0.12 * s below its centre its surface is 0.16 * s from the axis, which is just
        // where the prongs begin; from there they lean outward round it.
        const float a = static_cast<float>(i) * 90.f + 45.f;
        const float rad = a * kDegToRad;
        plan.Part(staff, c.trim, orb + Vector3{std::sin(rad) * 0.16f * s, -0.12f * s, std::cos(rad) * 0.16f * s},
                  Vector3::one(), {20 * std::cos(rad), 0, -20 * std::sin(rad)})
            .Cone(0.04f * s, 0.3f * s, 5);
    }
    plan.Glow(staff, c.glow, orb).Sphere(0.2f * s, 12, 9);
    plan.Glow(staff, Color::Bytes(230, 255, 210), orb).Sphere(0.1f * s, 8, 6);
    k.shotBone = staff;
    k.shotAt = orb + Vector3{0, 0.6f * s, 0};

    Pose stance(plan);
    stance[UpperArmL] = {-30, 0, -14};
    stance[LowerArmL] = {-60, 0, 0};
    stance[UpperArmR] = {-24, 0, 16};
    stance[LowerArmR] = {-40, 0, 0};
    // The arm's turns sum to -64, so the staff is turned by 64 to stay upright, and the -8 about z
    // takes back half of the arm's 16.
    stance[staff] = {BossArt::HeldUpright(stance), 0, -8};

    // The cast: the circle shows, the staff is raised high and the shells start to rise.
    auto attack = std::make_shared<AnimationClip>("Attack");
    Pose raise = stance;
    raise[Spine] = {-12, 0, 0};
    raise[Head] = {10, 0, 0};
    raise[UpperArmR] = {-165, 0, 8};
    raise[LowerArmR] = {-10, 0, 0};
    // Worked out again from this pose: the arm's turns are now -165 and -10, so the staff needs
    // 175. The 64 copied from the stance would leave it tipped backward past level.
    raise[staff] = {BossArt::HeldUpright(raise), 0, 0};
    raise[UpperArmL] = {-120, 0, -40};
    raise[LowerArmL] = {-20, 0, 0};
    raise.hips = {0, 0.06f * s, 0};
    Pose point = stance;
    point[Spine] = {14, 0, 0};
    point[UpperArmR] = {-110, 0, 10};
    point[LowerArmR] = {-10, 0, 0};
    point[staff] = {BossArt::HeldUpright(point) + 30, 0, 0};
    point[UpperArmL] = {-70, 0, -30};
    Key(*attack, plan, 0, stance);
    Key(*attack, plan, 0.45f, raise);
    Key(*attack, plan, 0.7f, raise);
    Key(*attack, plan, 0.85f, point);
    Key(*attack, plan, 1.3f, point);
    Key(*attack, plan, 1.7f, stance);
    // StartAnim occurs in this clip alone. It comes almost at once, so the circle has about 0.6 to
    // show before the shells begin at 0.7. The attack then stays open until 1.3, the end of the
    // held point, the longest such span of the seven bosses.
    attack->AddEvent(0.08f, "StartAnim");
    attack->AddEvent(0.7f, "StartAttackBox");
    attack->AddEvent(1.3f, "EndAttackBox");
    EnemyClips::Gait gait = Heavy(s, 0.85f, 22, false);
    gait.bounce = 0.02f * s;
    k.machine = Freeze(Machine(EnemyClips::Idle(plan, stance, 3.f, 1.6f), EnemyClips::Run(plan, stance, gait), attack));
    k.pattern = Pattern::Barrage;
    k.speed = 1.4f;
    k.range = 10.f;
    k.ranger = true;
    k.plan = std::move(plan);
    return k;
}

// ---------------------------------------------------------------------------------------------
// 5: the stone golem. Hewn blocks of dark stone, a small head sunk between the shoulders with a
// glowing slit, boulder fists, blue crystals growing from its back and shoulders, glowing seams.

Kind MakeStoneGolem() {
    Proportions base;
    base.leg = 0.45f;
    base.torso = 0.62f;
    base.arm = 0.7f;
    base.shoulder = 0.62f;
    base.hip = 0.24f;
    base.head = 0.24f;
    base.girth = 0.56f;
    base.limb = 0.17f;
    base.hand = 0.27f;
    Giant g = BossArt::MakeGiant(base, 2.2f);
    const Palette c{Color::Bytes(78, 78, 94), Color::Bytes(54, 54, 66), Color::Bytes(112, 132, 104),
                    Color::Bytes(48, 48, 56), Color::Bytes(96, 176, 255)};
    Kind k;
    k.look = BossArt::Look("StoneGolem", c);
    k.glow = c.glow;
    BossArt::DrawLimbs(g, c, {.head = false, .fist = 1.1f, .blocky = true});
    Plan& plan = g.plan;
    const Proportions& p = g.p;
    const float s = g.scale;
    const Vector3 h = HeadCentre(plan, p) + Vector3{0, p.head * 0.1f, p.head * 0.45f};
    const float r = p.head;
    plan.Part(Head, c.skin, h, Vector3::one(), {0, 0, -3}).RoundedBox({r * 1.7f, r * 1.3f, r * 1.5f}, r * 0.15f, 2);
    plan.Part(Head, c.plate, h + Vector3{0, r * 0.45f, r * 0.45f}, Vector3::one(), {12, 0, 0})
        .RoundedBox({r * 1.8f, r * 0.4f, r * 0.7f}, r * 0.1f, 1);
    plan.Glow(Head, c.glow, h + Vector3{0, r * 0.05f, r * 0.77f}).Box({r * 1.1f, r * 0.14f, r * 0.04f});
    // Seams of light across the chest.
    const float chestY = plan.bone(Spine).position.y + p.torso * 0.52f;
    // The chest block is 1.55 of the girth deep, so its front is at 0.775; 0.79 lays the seams
    // just on it.
    const float front = p.girth * 0.79f;
    // In each pair the first vector holds fractions, x of twice the girth and y of the torso, and
    // the second the turn. The first seam lands at x = -0.42 * 2 * 1.232 = -1.03 and 0.41 above
    // the chest line. The z of the first vector is not read; `front` gives the depth.
    const Vector3 seams[][2] = {{{-0.42f, 0.3f, 0}, {0, 0, -35}},
                                {{-0.12f, 0.05f, 0}, {0, 0, 40}},
                                {{0.2f, 0.22f, 0}, {0, 0, -20}},
                                {{0.36f, -0.12f, 0}, {0, 0, 55}}};
    for (const auto& seam : seams)
        plan.Glow(Spine, c.glow, {seam[0].x * p.girth * 2, chestY + seam[0].y * p.torso, front}, Vector3::one(),
                  seam[1])
            .Box({0.34f * s, 0.035f * s, 0.03f * s});
    // Crystals on the back and shoulders, moss on the shoulders.
    const Vector3 back{0, chestY + p.torso * 0.1f, -p.girth * 0.7f};
    // Here x and y are multiplied by the scale instead of the proportions: 0.3 becomes 0.66 above
    // `back`. Negative turns about x lean the crystals backward, the two lower ones most, by 60
    // and 55 degrees.
    const Vector3 crystals[][2] = {{{0, 0.3f, 0}, {-40, 0, 0}},
                                   {{-0.32f, 0.1f, 0}, {-35, 0, 30}},
                                   {{0.3f, 0.16f, 0}, {-30, 0, -28}},
                                   {{-0.12f, -0.25f, 0}, {-60, 0, 12}},
                                   {{0.16f, -0.2f, 0}, {-55, 0, -16}}};
    for (const auto& crystal : crystals)
        plan.Glow(Spine, c.glow, back + Vector3{crystal[0].x * s, crystal[0].y * s, 0}, Vector3::one(), crystal[1])
            .Cone(0.12f * s, 0.55f * s, 5);
    for (int upper : {UpperArmL, UpperArmR}) {
        const Vector3 sh = plan.bone(upper).position;
        const float side = sh.x < 0 ? -1.f : 1.f;
        plan.Glow(upper, c.glow, sh + Vector3{side * 0.12f * s, 0.2f * s, -0.05f * s}, Vector3::one(),
                  {-10, 0, -side * 25})
            .Cone(0.08f * s, 0.38f * s, 5);
        plan.Part(upper, c.trim, sh + Vector3{side * 0.02f * s, 0.18f * s, 0.1f * s}, {0.3f * s, 0.08f * s, 0.26f * s})
            .Sphere(1.f, 10, 5);
    }
    for (int hand : {HandL, HandR}) {
        const Vector3 w = plan.bone(hand).position;
        k.volumes.push_back({hand, w + Vector3{0, -p.hand * 0.55f, 0}, 0.5f * s});
    }

    Pose stance(plan);
    stance[Spine] = {16, 0, 0};
    stance[Head] = {-14, 0, 0};
    stance[UpperArmL] = {-16, 0, -10};
    stance[LowerArmL] = {-24, 0, 0};
    stance[UpperArmR] = {-16, 0, 10};
    stance[LowerArmR] = {-24, 0, 0};
    stance[UpperLegL] = {-8, 0, -6};
    stance[LowerLegL] = {12, 0, 0};
    stance[UpperLegR] = {-8, 0, 6};
    stance[LowerLegR] = {12, 0, 0};
    stance.hips = {0, -0.04f * s, 0};

    // The pound: both fists raised over the head and brought down together on the ground.
    auto attack = std::make_shared<AnimationClip>("Attack");
    Pose raise = stance;
    raise[Spine] = {-12, 0, 0};
    raise[Head] = {-4, 0, 0};
    // The z turns are reversed from the stance, plus on the left and minus on the right, which
    // brings the fists together over the middle. The slam keeps that with 6 instead of 10.
    raise[UpperArmL] = {-168, 0, 10};
    raise[LowerArmL] = {-28, 0, 0};
    raise[UpperArmR] = {-168, 0, -10};
    raise[LowerArmR] = {-28, 0, 0};
    raise.hips = {0, 0.05f * s, 0};
    Pose slam = stance;
    slam[Spine] = {44, 0, 0};
    slam[Head] = {-30, 0, 0};
    slam[UpperArmL] = {-66, 0, 6};
    slam[LowerArmL] = {-6, 0, 0};
    slam[UpperArmR] = {-66, 0, -6};
    slam[LowerArmR] = {-6, 0, 0};
    slam[UpperLegL] = {-36, 0, -6};
    slam[LowerLegL] = {44, 0, 0};
    slam[UpperLegR] = {-36, 0, 6};
    slam[LowerLegR] = {44, 0, 0};
    slam.hips = {0, -0.18f * s, 0.04f * s};
    Key(*attack, plan, 0, stance);
    Key(*attack, plan, 0.55f, raise);
    Key(*attack, plan, 0.72f, slam);
    Key(*attack, plan, 0.95f, slam);
    Key(*attack, plan, 1.45f, stance);
    attack->AddEvent(0.66f, "StartAttackBox");
    attack->AddEvent(0.95f, "EndAttackBox");
    EnemyClips::Gait gait = Heavy(s, 1.f, 26, true);
    gait.sway = 7;
    gait.twist = 14;
    k.machine = Freeze(Machine(EnemyClips::Idle(plan, stance, 3.2f, 2.f), EnemyClips::Run(plan, stance, gait), attack));
    k.pattern = Pattern::Melee;
    k.speed = 1.2f;
    k.range = 3.6f;
    k.plan = std::move(plan);
    return k;
}

// ---------------------------------------------------------------------------------------------
// 6: the demon king. Armoured and crowned, great curling horns, bat wings and a spaded tail,
// crimson eyes and runes, and a ring of flame blades turning round it.

Kind MakeDemonKing() {
    Proportions base;
    base.leg = 0.56f;
    base.torso = 0.56f;
    base.arm = 0.56f;
    base.shoulder = 0.42f;
    base.hip = 0.18f;
    base.head = 0.32f;
    base.girth = 0.42f;
    base.limb = 0.12f;
    base.hand = 0.14f;
    Giant g = BossArt::MakeGiant(base, 2.25f);
    const Palette c{Color::Bytes(84, 32, 44), Color::Bytes(36, 22, 30), Color::Bytes(238, 192, 74),
                    Color::Bytes(34, 18, 24), Color::Bytes(255, 64, 120)};
    Kind k;
    k.look = BossArt::Look("DemonKing", c);
    k.glow = c.glow;
    BossArt::DrawLimbs(g, c, {.bulk = 1.05f, .pauldrons = true});
    Plan& plan = g.plan;
    const Proportions& p = g.p;
    const float s = g.scale;
    const Vector3 h = HeadCentre(plan, p);
    const float r = p.head;
    // Horns that sweep out, up and forward, in three tapering pieces.
    constexpr Color horn = Color::Bytes(214, 198, 170);
    for (float side : {-1.f, 1.f}) {
        // `at` walks along the horn: each cone starts where the previous step ended and is 1.15
        // times as long as its step, so the pieces overlap at the bends. The turns about z go from
        // 72 outward through 25 to 20 inward, which gives the curl.
        Vector3 at = h + Vector3{side * r * 0.6f, r * 0.5f, -r * 0.05f};
        const Vector3 bends[] = {{-10, 0, -side * 72}, {-25, 0, -side * 25}, {-40, 0, side * 20}};
        const float lengths[] = {r * 0.75f, r * 0.7f, r * 0.6f};
        const float radii[] = {r * 0.24f, r * 0.17f, r * 0.11f};
        for (int i = 0; i < 3; ++i) {
            plan.Part(Head, horn, at, Vector3::one(), bends[i]).Cone(radii[i], lengths[i] * 1.15f, 10);
            at = Along(at, bends[i], lengths[i]);
        }
    }
    // The crown: a gold band, spikes and crimson gems.
    const Vector3 band = h + Vector3{0, r * 0.6f, 0};
    plan.Part(Head, c.trim, band).Cylinder(r * 0.78f, r * 0.16f, 18);
    SpikeCrown(plan, Head, c.trim, band + Vector3{0, r * 0.05f, 0}, r * 0.74f, 5, 8, r * 0.1f, r * 0.42f);
    for (int i = -1; i <= 1; ++i) {
        const float a = static_cast<float>(i) * 30.f * kDegToRad;
        plan.Glow(Head, c.glow, band + Vector3{std::sin(a) * r * 0.8f, 0, std::cos(a) * r * 0.8f},
                  Vector3::one() * r * (i == 0 ? 0.12f : 0.08f))
            .Sphere(1.f, 8, 6);
    }
    // A rune on the breastplate.
    const float chestY = plan.bone(Spine).position.y + p.torso * 0.5f;
    // Two flattened balls on one centre cross each other to form the rune, one wide and one tall.
    // Their depth of 0.86 of the girth is that of the front of the plate from DrawLimbs, 0.5 +
    // 0.36.
    plan.Glow(Spine, c.glow, {0, chestY - p.torso * 0.1f, p.girth * 0.86f}, {0.16f * s, 0.05f * s, 0.03f * s})
        .Sphere(1.f, 10, 5);
    plan.Glow(Spine, c.glow, {0, chestY - p.torso * 0.1f, p.girth * 0.86f}, {0.05f * s, 0.2f * s, 0.03f * s})
        .Sphere(1.f, 10, 5);
    // The wings: from the upper back, three bony fingers each with the membrane between them.
    const float shoulderY = plan.bone(UpperArmR).position.y;
    constexpr Color membrane = Color::Bytes(112, 30, 46);
    // Index 0 is the wing on the -x side, 1 the one on the +x side. The indices are kept because
    // the poses below turn these bones.
    int wings[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        const Vector3 at{side * 0.22f * s, shoulderY, -p.girth * 0.78f};
        wings[i] = BossArt::AddBone(plan, i == 0 ? "Wing.L" : "Wing.R", Spine, at, 0.5f * s,
                                    at + Vector3{side * 0.1f * s, 0.15f * s, -0.05f * s}, 0.15f * s, 0.5f * s, true,
                                    {10, 30, 30});
        // The fingers fan out 32 degrees apart: 40, 72 and 104 from upright, so the last one
        // droops below level. `side` mirrors them for the other wing.
        const Vector3 fingers[] = {{-20, 0, -side * 40}, {-25, 0, -side * 72}, {-30, 0, -side * 104}};
        const float lengths[] = {1.1f * s, 1.3f * s, 1.f * s};
        for (int f = 0; f < 3; ++f) {
            plan.Part(wings[i], c.plate, at, Vector3::one(), fingers[f]).Cone(0.05f * s, lengths[f], 6);
            // The membrane as a thin leaf between this finger and the next.
            const Vector3 mid = Along(at, fingers[f], lengths[f] * 0.5f);
            // Half of those 32 degrees, 16, is added to the finger's turn, so the leaf leans into
            // the space before the next finger. The middle of the finger comes from Along, since a
            // ball is placed by its centre and a cone by its base.
            plan.Part(wings[i], membrane, mid + Vector3{0, -0.1f * s, -0.02f * s},
                      {0.32f * s, lengths[f] * 0.5f, 0.03f * s}, fingers[f] + Vector3{0, 0, -side * 16})
                .Sphere(1.f, 10, 6);
        }
    }
    // The tail: two links and a spade.
    const float hipsY = plan.bone(Hips).position.y;
    // The second link takes the first as its parent, so this order is needed and a turn of the
    // first carries the second. Both are placed in the space of the whole body, not relative to
    // each other. The swing limits of 35 and 40 degrees are wider than AddBone's default of 20,
    // which gives the tail more play.
    const int tail1 = BossArt::AddBone(plan, "Tail1", Hips, {0, hipsY - 0.1f * s, -0.25f * s}, 0.4f * s,
                                       {0, hipsY - 0.16f * s, -0.45f * s}, 0.08f * s, 0.4f * s, false, {10, 35, 35});
    const int tail2 = BossArt::AddBone(plan, "Tail2", tail1, {0, hipsY - 0.22f * s, -0.65f * s}, 0.3f * s,
                                       {0, hipsY - 0.3f * s, -0.85f * s}, 0.07f * s, 0.4f * s, false, {10, 40, 40});
    plan.Part(tail1, c.skin, {0, hipsY - 0.16f * s, -0.45f * s}, Vector3::one(), {-70, 0, 0})
        .Capsule(0.07f * s, 0.5f * s, 8, 2);
    plan.Part(tail2, c.skin, {0, hipsY - 0.3f * s, -0.85f * s}, Vector3::one(), {-72, 0, 0})
        .Capsule(0.055f * s, 0.48f * s, 8, 2);
    plan.Glow(tail2, c.glow, {0, hipsY - 0.36f * s, -1.12f * s}, {1, 0.35f, 1}, {-72, 0, 0})
        .Cone(0.16f * s, 0.3f * s, 4);
    k.ringHeight = chestY;
    k.ringRadius = 2.8f;

    Pose stance(plan);
    stance[Spine] = {-2, 0, 0};
    stance[UpperArmL] = {-12, 0, -28};
    stance[LowerArmL] = {-64, 0, 0};
    stance[UpperArmR] = {-10, 0, 14};
    stance[LowerArmR] = {-20, 0, 0};
    // The wings mirror each other by the sign of z. On the left it goes from 10 here to -15 in the
    // gather pose and 32 in the command, so the wings first rise and then are thrown wide.
    stance[wings[0]] = {10, 0, 10};
    stance[wings[1]] = {10, 0, -10};
    stance[tail1] = {-20, 0, 0};
    stance[tail2] = {-25, 0, 0};

    // The command: wings flung open, a hand pointed at the player.
    auto attack = std::make_shared<AnimationClip>("Attack");
    Pose gather = stance;
    gather[Spine] = {-14, 10, 0};
    gather[Head] = {10, 0, 0};
    gather[UpperArmR] = {-140, 0, 30};
    gather[LowerArmR] = {-40, 0, 0};
    gather[wings[0]] = {20, 0, -15};
    gather[wings[1]] = {20, 0, 15};
    gather.hips = {0, 0.08f * s, 0};
    Pose command = stance;
    command[Spine] = {16, -10, 0};
    command[Head] = {-10, 0, 0};
    command[UpperArmR] = {-88, 0, 4};
    command[LowerArmR] = {-4, 0, 0};
    command[UpperArmL] = {-30, 0, -40};
    command[wings[0]] = {-10, 0, 32};
    command[wings[1]] = {-10, 0, -32};
    command[tail1] = {10, 0, 0};
    Key(*attack, plan, 0, stance);
    Key(*attack, plan, 0.42f, gather);
    Key(*attack, plan, 0.58f, command);
    Key(*attack, plan, 0.9f, command);
    Key(*attack, plan, 1.35f, stance);
    attack->AddEvent(0.58f, "StartAttackBox");
    attack->AddEvent(0.8f, "EndAttackBox");
    k.machine = Freeze(Machine(EnemyClips::Idle(plan, stance, 2.8f, 1.8f),
                               EnemyClips::Run(plan, stance, Heavy(s, 0.78f, 32, true)), attack));
    k.pattern = Pattern::KnifeRing;
    k.speed = 1.7f;
    k.range = 10.f;
    k.ranger = true;
    k.plan = std::move(plan);
    return k;
}
}  // namespace

// Each call builds the whole boss anew, clips and all; BossFactory calls these when it has to make
// its templates and keeps the results.
Kind TrollChief() { return MakeTrollChief(); }
Kind IronWarlord() { return MakeIronWarlord(); }
Kind CannonOgre() { return MakeCannonOgre(); }
Kind BladeShade() { return MakeBladeShade(); }
Kind Warlock() { return MakeWarlock(); }
Kind StoneGolem() { return MakeStoneGolem(); }
Kind DemonKing() { return MakeDemonKing(); }

}  // namespace BossKinds
