/*
 * Describes the five enemy kinds as data: each maker fills a Kind with a look, a body plan, clips,
 * and the numbers and attack points the factory reads. The work runs in a fixed order: proportions
 * give a Humanoid plan, shapes and extra bones are added to it in rest-pose coordinates, and only
 * then are poses made, because a Pose takes its size from the plan's bone count. A stance comes
 * first, the attack poses are copies of it with some bones replaced, and Clips turns them all into
 * one state machine. Coordinates place things with the limbs hanging straight down; the poses
 * alone raise arms and weapons.
 */
#include "content/EnemyKinds.h"

#include <cmath>

#include "content/EnemyArt.h"
#include "content/EnemyClips.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorStateMachine.h"

namespace EnemyKinds {
namespace {
using namespace EnemyBody;
using namespace EnemyArt;

// An attack keyed at the given times, with the blow's events: StartAttackBox at `blow`,
// EndAttackBox at `over`.
struct StrikeKey {
    // The pose is held by reference, not copied, so it must outlive the Strike that lists it. The
    // makers keep their poses as locals and pass the Strike as a temporary, which ends before they
    // do.
    float time;
    const Pose& pose;
};
struct Strike {
    // The times are seconds from the start of the attack, written in rising order. Listing one
    // pose at two times in a row holds it still between them.
    std::vector<StrikeKey> keys;
    float blow, over;
};

// The kind's idle, run and attack, in the machine every enemy plays.
std::shared_ptr<const AnimatorStateMachine> Clips(const Plan& plan, const Pose& stance, const EnemyClips::Gait& gait,
                                                  float breathPeriod, float breath, const Strike& strike) {
    // The two events have times of their own and need not fall on a key, so the blow can land
    // partway through a swing. Changing the key times therefore means checking blow and over as
    // well.
    auto attack = std::make_shared<AnimationClip>("Attack");
    for (const StrikeKey& k : strike.keys) Key(*attack, plan, k.time, k.pose);
    attack->AddEvent(strike.blow, "StartAttackBox");
    attack->AddEvent(strike.over, "EndAttackBox");
    return Machine(EnemyClips::Idle(plan, stance, breathPeriod, breath), EnemyClips::Run(plan, stance, gait), attack);
}

// ---------------------------------------------------------------------------------------------
// 0: the imp. Small, quick, a big head with horns and pointed ears, a tail, a spiked club.

Kind MakeImp() {
    // Legs of 0.36 against the default 0.55, under a head grown from 0.4 to 0.43, give the squat,
    // top-heavy build. Designated initializers must keep the order in which Proportions declares
    // its fields.
    const Proportions p{.leg = 0.36f,
                        .torso = 0.31f,
                        .arm = 0.36f,
                        .shoulder = 0.29f,
                        .hip = 0.13f,
                        .head = 0.43f,
                        .girth = 0.26f,
                        .limb = 0.085f,
                        .hand = 0.11f};
    Kind k;
    const Palette c = Warm(Color::Bytes(232, 62, 58), Color::Bytes(255, 196, 164), Color::Bytes(168, 34, 52),
                           Color::Bytes(66, 28, 40));
    k.look = LookOf("Imp", c);
    k.plan = Humanoid(p);
    // A reference into the Kind, so bones and shapes added through it are part of what is
    // returned.
    Plan& plan = k.plan;
    DrawLimbs(plan, p, c);
    DrawFace(plan, p, c, Face::Angry);
    const Vector3 h = HeadCentre(plan, p);
    constexpr Color horn = Color::Bytes(252, 236, 200);
    for (float s : {-1.f, 1.f}) {
        // The sign s mirrors the pair: the roll of -s * 28 leans each horn outward, away from the
        // middle of the head.
        plan.Part(Head, horn, h + Vector3{s * 0.2f, 0.3f, 0.05f}, Vector3::one(), {-10, 0, -s * 28})
            .Cone(0.09f, 0.3f, 10);
        // A roll of 95 degrees lays the ear out sideways with its tip dipping slightly below
        // level.
        plan.Part(Head, c.skin, h + Vector3{s * 0.42f, 0.02f, -0.02f}, Vector3::one(), {0, 0, -s * 95})
            .Cone(0.1f, 0.26f, 8);
    }
    // The tail: two links and a spade.
    const float hipsY = plan.bone(Hips).position.y;
    // Each link's collider is centred halfway to the next joint: from z = -0.2 to -0.44 the middle
    // is -0.32. The second link names the first as its parent, so the first has to be added before
    // it.
    const int tail1 = AddLimb(plan, "Tail1", Hips, {0, hipsY - 0.08f, -0.2f}, 0.25f, {10, 35, 35},
                              {0, hipsY - 0.12f, -0.32f}, 0.05f, 0.2f);
    const int tail2 = AddLimb(plan, "Tail2", tail1, {0, hipsY - 0.16f, -0.44f}, 0.2f, {10, 40, 40},
                              {0, hipsY - 0.2f, -0.56f}, 0.05f, 0.2f);
    plan.Part(tail1, c.skin, {0, hipsY - 0.12f, -0.32f}, Vector3::one(), {-70, 0, 0}).Capsule(0.045f, 0.3f, 8, 2);
    plan.Part(tail2, c.skin, {0, hipsY - 0.2f, -0.56f}, Vector3::one(), {-75, 0, 0}).Capsule(0.04f, 0.28f, 8, 2);
    plan.Part(tail2, c.legs, {0, hipsY - 0.22f, -0.72f}, {1, 0.4f, 1}, {-75, 0, 0}).Cone(0.11f, 0.18f, 4);
    // The club hangs from the fist along the forearm at rest; the stance holds it up.
    const Vector3 fist = plan.bone(HandR).position + Vector3{0, -p.hand * 0.55f, 0};
    // The small limits, 5 and 10 degrees, keep the club nearly rigid in the hand when the ragdoll
    // takes over, where the tail links may swing 35 to 40.
    const int club = AddLimb(plan, "Club", HandR, fist, 0.7f, {5, 10, 10}, fist + Vector3{0, -0.45f, 0}, 0.16f, 0.7f);
    constexpr Color wood = Color::Bytes(196, 128, 70);
    constexpr Color band = Color::Bytes(110, 66, 38);
    constexpr Color spike = Color::Bytes(236, 236, 246);
    plan.Part(club, wood, fist + Vector3{0, -0.2f, 0}).Cylinder(0.05f, 0.46f, 8);
    plan.Part(club, band, fist + Vector3{0, -0.04f, 0}).Cylinder(0.062f, 0.09f, 8);
    const Vector3 head = fist + Vector3{0, -0.6f, 0};
    plan.Part(club, wood, head).Frustum(0.13f, 0.21f, 0.46f, 10);
    plan.Part(club, band, head + Vector3{0, -0.2f, 0}).Cylinder(0.215f, 0.06f, 10);
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 6; ++i) {
            // The second ring is turned by half a step, so its spikes stand between those of the
            // first: 0, 60, 120 and so on, against 30, 90, 150. The same angle places the spike
            // and yaws its cone, which keeps the tip pointing straight out.
            const float a = static_cast<float>(i) * 60.f + static_cast<float>(ring) * 30.f;
            // The sine and cosine take radians, while the Euler angles given to Part are in
            // degrees, so both forms are needed.
            const float rad = a * 3.14159265f / 180.f;
            const float r = ring == 0 ? 0.19f : 0.16f;
            plan.Part(club, spike, head + Vector3{std::sin(rad) * r, ring == 0 ? -0.1f : 0.08f, std::cos(rad) * r},
                      Vector3::one(), {90, a, 0})
                .Cone(0.045f, 0.13f, 5);
        }
    // The volume rides the club bone at the head of the club, not at the fist, so it sweeps the
    // whole arc of the smash. Its radius of 0.75 reaches well past the drawn wood.
    k.volumes = {{club, head, 0.75f}};

    // Made after the last AddLimb on purpose: the pose holds one turn for each bone present now,
    // and indexing it with a bone added later would run past the end.
    Pose stance(plan);
    stance[UpperArmL] = {-10, 0, -16};
    stance[LowerArmL] = {-20, 0, 0};
    // For a hanging limb, negative x lifts it forward; positive z moves the right arm outward, and
    // negative z does the same for the left.
    stance[UpperArmR] = {-30, 0, 14};
    stance[LowerArmR] = {-60, 0, 0};
    // HeldUpright is given the pose as filled so far, so the arm turns above have to be set before
    // this line.
    stance[club] = {HeldUpright(stance) - 140, 0, 25};  // the club raised, ready
    stance[Spine] = {6, 0, 0};
    stance[tail1] = {-15, 0, 0};
    stance[tail2] = {-20, 0, 0};
    EnemyClips::Gait gait;
    // Two steps in 0.34 s, against the default 0.5, make the quick scurry.
    gait.cycle = 0.34f;
    gait.stride = 40;
    gait.bounce = 0.06f;
    gait.lean = 16;
    // The right arm keeps its stance angles through the run, so the raised club does not flail
    // with the steps.
    gait.swingRightArm = false;

    // Overhead smash: wind up, bring the club down in front, hold, recover.
    Pose wind = stance;
    // An assignment replaces the bone's whole turn instead of adding to the stance: the spine goes
    // from 6 degrees forward to 12 back. Bones not named here, such as the legs and tail, keep
    // their stance.
    wind[Spine] = {-12, 18, 0};
    wind[UpperArmR] = {-165, 0, 18};
    wind[LowerArmR] = {-40, 0, 0};
    wind[club] = {-10, 0, 0};
    wind.hips = {0, -0.03f, 0};
    Pose strike = stance;
    strike[Spine] = {28, -10, 0};
    strike[Head] = {-14, 0, 0};
    // The arm drops from -165, almost overhead, to -80, roughly level in front: 85 degrees in the
    // 0.12 s between the two keys.
    strike[UpperArmR] = {-80, 0, 4};
    strike[LowerArmR] = {-5, 0, 0};
    strike[club] = {-8, 0, 0};
    strike[UpperLegL] = {-30, 0, 0};
    strike[LowerLegL] = {30, 0, 0};
    strike.hips = {0, -0.06f, 0.05f};
    // The blow at 0.4 s comes two thirds of the way from the wind-up at 0.32 to the strike at
    // 0.44, so the volume is live before the club is fully down. It ends at 0.62, just as the held
    // pose starts to recover.
    k.machine =
        Clips(plan, stance, gait, 1.6f, 1.2f,
              Strike({{0, stance}, {0.32f, wind}, {0.44f, strike}, {0.62f, strike}, {0.95f, stance}}, 0.4f, 0.62f));
    k.speed = 2.6f;
    k.range = 2.f;
    return k;
}

// ---------------------------------------------------------------------------------------------
// 1: the brute. Big, slow and hunched: broad shoulders with spiked pads, a small head with
// tusks, huge fists in iron bracers.

Kind MakeBrute() {
    // The arms, 0.66, are longer than the legs, 0.5, and the fists are twice the default radius,
    // while the head shrinks to 0.3.
    const Proportions p{.leg = 0.5f,
                        .torso = 0.6f,
                        .arm = 0.66f,
                        .shoulder = 0.56f,
                        .hip = 0.21f,
                        .head = 0.3f,
                        .girth = 0.5f,
                        .limb = 0.15f,
                        .hand = 0.23f};
    Kind k;
    const Palette c = Warm(Color::Bytes(140, 70, 204), Color::Bytes(218, 186, 250), Color::Bytes(92, 44, 150),
                           Color::Bytes(58, 34, 72));
    k.look = LookOf("Brute", c);
    k.plan = Humanoid(p);
    Plan& plan = k.plan;
    // Every bone is scaled by the same factor, so the ragdoll gets heavier without changing how
    // the weight is shared between its limbs.
    for (int i = 0; i < plan.boneCount(); ++i) plan.bone(i).mass *= 1.8f;
    DrawLimbs(plan, p, c);
    DrawFace(plan, p, c, Face::Brute);
    constexpr Color iron = Color::Bytes(92, 92, 116);
    constexpr Color pad = Color::Bytes(74, 36, 104);
    constexpr Color spike = Color::Bytes(226, 226, 240);
    for (int upper : {UpperArmL, UpperArmR}) {
        const Vector3 s = plan.bone(upper).position;
        // The side is read from the joint's own x, so one loop body serves both shoulders and
        // mirrors the pads and spikes.
        const float side = s.x < 0 ? -1.f : 1.f;
        plan.Part(upper, pad, s + Vector3{side * 0.04f, 0.06f, 0}, {0.26f, 0.17f, 0.26f}).Sphere(1.f, 14, 9);
        for (int i = -1; i <= 1; ++i)
            plan.Part(upper, spike, s + Vector3{side * 0.1f, 0.2f, static_cast<float>(i) * 0.1f}, Vector3::one(),
                      {0, 0, -side * 30})
                .Cone(0.045f, 0.16f, 6);
        // This counts on the skeleton's order, in which the forearm and the hand directly follow
        // their upper arm. Their joints are the elbow and the wrist.
        const Vector3 e = plan.bone(upper + 1).position;
        const Vector3 w = plan.bone(upper + 2).position;
        // The bracer is centred on the forearm and then lowered 0.05 toward the wrist. Its radius,
        // 0.15 * 1.15 = 0.1725, clears the arm inside it.
        plan.Part(upper + 1, iron, (e + w) * 0.5f + Vector3{0, -0.05f, 0}).Cylinder(p.limb * 1.15f, 0.22f, 12);
    }
    // A belt with a buckle.
    const float hipsY = plan.bone(Hips).position.y;
    plan.Part(Hips, Color::Bytes(80, 50, 40), {0, hipsY + 0.1f, 0}, {1, 1, 0.78f}).Cylinder(p.girth * 0.98f, 0.1f, 16);
    // The belt is flattened to 0.78 in depth, so its front lies at 0.49 * 0.78 = 0.382; the
    // buckle's centre at 0.385 sits right on that surface.
    plan.Part(Hips, Color::Bytes(250, 200, 80), {0, hipsY + 0.1f, p.girth * 0.77f})
        .RoundedBox({0.16f, 0.12f, 0.05f}, 0.02f, 1);
    for (int hand : {HandL, HandR}) {
        const Vector3 w = plan.bone(hand).position;
        // One volume for each fist, centred a little below the wrist, since the slam lands with
        // both hands.
        k.volumes.push_back({hand, w + Vector3{0, -p.hand * 0.55f, 0}, 0.75f});
    }

    Pose stance(plan);
    stance[Spine] = {20, 0, 0};
    // The head tips back almost as far as the spine leans forward, 18 against 20, so the hunched
    // body still looks ahead.
    stance[Head] = {-18, 0, 0};
    stance[UpperArmL] = {-14, 0, -12};
    stance[LowerArmL] = {-22, 0, 0};
    stance[UpperArmR] = {-14, 0, 12};
    stance[LowerArmR] = {-22, 0, 0};
    // The bent thighs and knees show while idling; the run sets those x angles itself and keeps
    // only the 4 degree spread.
    stance[UpperLegL] = {-10, 0, -4};
    stance[LowerLegL] = {14, 0, 0};
    stance[UpperLegR] = {-10, 0, 4};
    stance[LowerLegR] = {14, 0, 0};
    stance.hips = {0, -0.04f, 0};
    EnemyClips::Gait gait;
    gait.cycle = 0.78f;
    gait.stride = 34;
    gait.bounce = 0.04f;
    gait.lean = 6;
    gait.twist = 14;
    gait.armSwing = 30;
    // The hips roll 5 degrees to one side and then the other with each step, which gives the heavy
    // gait its rocking.
    gait.sway = 5;

    // Double-fist slam: both arms over the head, down onto the ground in front.
    Pose raise = stance;
    raise[Spine] = {-14, 0, 0};
    raise[Head] = {-6, 0, 0};
    raise[UpperArmL] = {-170, 0, 12};
    raise[LowerArmL] = {-30, 0, 0};
    raise[UpperArmR] = {-170, 0, -12};
    raise[LowerArmR] = {-30, 0, 0};
    // The hips rise to 0.04 here and fall to -0.16 in the slam, so the whole body drops 0.2 behind
    // the fists.
    raise.hips = {0, 0.04f, 0};
    Pose slam = stance;
    slam[Spine] = {42, 0, 0};
    slam[Head] = {-30, 0, 0};
    slam[UpperArmL] = {-70, 0, 8};
    slam[LowerArmL] = {-6, 0, 0};
    slam[UpperArmR] = {-70, 0, -8};
    slam[LowerArmR] = {-6, 0, 0};
    slam[UpperLegL] = {-36, 0, -6};
    slam[LowerLegL] = {44, 0, 0};
    slam[UpperLegR] = {-36, 0, 6};
    slam[LowerLegR] = {44, 0, 0};
    slam.hips = {0, -0.16f, 0.04f};
    // The blow at 0.6 s falls late in the downswing, which runs from 0.5 to 0.64, and the volume
    // closes at 0.82, shortly before the body begins to straighten at 0.86.
    k.machine = Clips(plan, stance, gait, 2.8f, 1.6f,
                      Strike({{0, stance}, {0.5f, raise}, {0.64f, slam}, {0.86f, slam}, {1.3f, stance}}, 0.6f, 0.82f));
    k.speed = 1.7f;
    k.range = 2.5f;
    return k;
}

// ---------------------------------------------------------------------------------------------
// 2: the mage. A long robe, a tall floppy hat with a gold band, glowing eyes under the brim, a
// staff topped by a glowing crystal.

Kind MakeMage() {
    const Proportions p{.leg = 0.5f,
                        .torso = 0.42f,
                        .arm = 0.44f,
                        .shoulder = 0.3f,
                        .hip = 0.13f,
                        .head = 0.36f,
                        .girth = 0.28f,
                        .limb = 0.085f,
                        .hand = 0.1f};
    Kind k;
    constexpr Color robe = Color::Bytes(186, 48, 150);
    constexpr Color robeDark = Color::Bytes(120, 30, 112);
    constexpr Color gold = Color::Bytes(252, 204, 84);
    constexpr Color hat = Color::Bytes(96, 38, 150);
    const Palette c = Warm(robe, Color::Bytes(238, 206, 246), robeDark, Color::Bytes(60, 30, 60));
    k.look = LookOf("Mage", c);
    k.plan = Humanoid(p);
    Plan& plan = k.plan;
    DrawLimbs(plan, p, c);
    DrawFace(plan, p, c, Face::Glowing, Color::Bytes(255, 236, 110));
    const float hipsY = plan.bone(Hips).position.y;
    // The robe's skirt hangs from the waist nearly to the ground.
    plan.Part(Hips, robe, {0, hipsY - 0.2f, 0}).Frustum(0.42f, 0.26f, 0.52f, 16);
    // The skirt's lower edge is at 0.2 + 0.26 = 0.46 below the hips, so this thin band at 0.45
    // trims the hem. Both are drawn on the hips and do not bend with the legs.
    plan.Part(Hips, gold, {0, hipsY - 0.45f, 0}).Frustum(0.43f, 0.42f, 0.05f, 16);
    plan.Part(Spine, gold, {0, plan.bone(Spine).position.y + 0.3f, p.girth * 0.7f}, {0.06f, 0.3f, 0.04f})
        .Sphere(1.f, 8, 6);
    for (int lower : {LowerArmL, LowerArmR}) {
        const Vector3 e = plan.bone(lower).position;
        plan.Part(lower, robe, e + Vector3{0, -0.16f, 0}).Frustum(0.15f, 0.09f, 0.26f, 12);
    }
    // The hat: brim on the head, then two floppy links toward its tip.
    const Vector3 h = HeadCentre(plan, p);
    const Vector3 brim = h + Vector3{0, p.head * 0.62f, 0};
    // The last argument marks the limb as rising from its joint, unlike the hanging limbs.
    const int hatBase =
        AddLimb(plan, "Hat", Head, brim, 0.2f, {5, 15, 15}, brim + Vector3{0, 0.22f, 0}, 0.17f, 0.42f, true);
    // The tip's joint sits where the lower cone ends, 0.4 above the brim. Its swing limit of 40
    // degrees against 15 lets it flop while the base stays fairly stiff.
    const int hatTip = AddLimb(plan, "HatTip", hatBase, brim + Vector3{0, 0.4f, 0}, 0.1f, {10, 40, 40},
                               brim + Vector3{0, 0.55f, 0}, 0.08f, 0.3f, true);
    // The brim is drawn on the head itself, so it stays level with the face while the two links
    // above it swing.
    plan.Part(Head, hat, brim).Cylinder(0.56f, 0.05f, 20);
    plan.Part(hatBase, hat, brim + Vector3{0, 0.2f, 0}).Frustum(0.3f, 0.18f, 0.4f, 16);
    plan.Part(hatBase, gold, brim + Vector3{0, 0.07f, 0}).Frustum(0.3f, 0.28f, 0.09f, 16);
    plan.Part(hatTip, hat, brim + Vector3{0, 0.4f, 0}).Cone(0.185f, 0.4f, 14);
    // The bead caps the cone: a base at 0.4 plus a height of 0.4 puts the point at 0.8.
    plan.Glow(hatTip, gold, brim + Vector3{0, 0.8f, 0}).Sphere(0.06f, 8, 6);
    // The staff runs through the fist: long below, the crystal well above.
    const Vector3 fist = plan.bone(HandR).position + Vector3{0, -p.hand * 0.55f, 0};
    const int staff =
        AddLimb(plan, "Staff", HandR, fist, 0.5f, {5, 10, 10}, fist + Vector3{0, 0.25f, 0}, 0.05f, 1.2f, true);
    plan.Part(staff, Color::Bytes(110, 66, 40), fist + Vector3{0, 0.22f, 0}).Cylinder(0.035f, 1.25f, 8);
    const Vector3 crystal = fist + Vector3{0, 0.92f, 0};
    plan.Part(staff, gold, crystal + Vector3{0, -0.12f, 0}).Torus(0.09f, 0.025f, 12, 5);
    plan.Glow(staff, Color::Bytes(255, 110, 240), crystal, {0.12f, 0.16f, 0.12f}).Sphere(1.f, 10, 8);
    plan.Glow(staff, Color::Bytes(255, 230, 255), crystal, {0.06f, 0.08f, 0.06f}).Sphere(1.f, 8, 6);
    // With the muzzle on the staff bone at the crystal, the orb starts wherever the cast has
    // carried the staff.
    k.shotBone = staff;
    k.shotAt = crystal;

    Pose stance(plan);
    stance[UpperArmL] = {-8, 0, -10};
    stance[LowerArmL] = {-30, 0, 0};
    stance[UpperArmR] = {-30, 0, 16};
    stance[LowerArmR] = {-40, 0, 0};
    // The staff's turn is worked out from this pose's arm angles, so it has to be redone in each
    // pose that moves the right arm, as raise and thrust do.
    stance[staff] = {HeldUpright(stance), 0, -10};
    stance[hatTip] = {-22, 0, 8};
    EnemyClips::Gait gait;
    gait.cycle = 0.6f;
    gait.stride = 26;
    gait.bounce = 0.03f;
    gait.lean = 6;
    gait.armSwing = 22;
    gait.swingRightArm = false;

    // A cast: the staff raised, then thrust toward the player, the orb leaving its crystal.
    Pose raise = stance;
    raise[Spine] = {-12, 12, 0};
    raise[UpperArmR] = {-150, 0, 10};
    raise[LowerArmR] = {-20, 0, 0};
    // Raise itself is passed, not the stance, because its arm has already been moved; the extra 20
    // degrees then tip the staff forward.
    raise[staff] = {HeldUpright(raise) + 20, 0, 0};
    raise[UpperArmL] = {-60, 0, -40};
    // The hat tip turns against the body, forward as the spine leans back and backward in the
    // thrust, so it seems to lag behind.
    raise[hatTip] = {10, 0, 0};
    Pose thrust = stance;
    thrust[Spine] = {16, -8, 0};
    thrust[UpperArmR] = {-95, 0, 6};
    thrust[LowerArmR] = {-5, 0, 0};
    thrust[staff] = {HeldUpright(thrust) + 50, 0, 0};
    thrust[UpperArmL] = {-20, 0, -30};
    thrust[hatTip] = {-35, 0, 0};
    // The blow falls exactly on the first thrust key, 0.56 s, when the arm is at full stretch, and
    // the pose is held to 0.75, past the closing event at 0.7.
    k.machine =
        Clips(plan, stance, gait, 2.4f, 1.f,
              Strike({{0, stance}, {0.42f, raise}, {0.56f, thrust}, {0.75f, thrust}, {1.1f, stance}}, 0.56f, 0.7f));
    // No hit volumes are added: the damage is left to the projectile that the factory picks for
    // this style.
    k.attack = AttackStyle::Orb;
    k.speed = 1.8f;
    k.range = 7.f;
    k.ranger = true;
    return k;
}

// ---------------------------------------------------------------------------------------------
// 3: the sniper. Lanky, hooded, a dark mask with one glowing eye, a cape, a long gun with a
// brass scope.

Kind MakeSniper() {
    const Proportions p{.leg = 0.6f,
                        .torso = 0.42f,
                        .arm = 0.5f,
                        .shoulder = 0.31f,
                        .hip = 0.14f,
                        .head = 0.33f,
                        .girth = 0.26f,
                        .limb = 0.08f,
                        .hand = 0.095f};
    Kind k;
    constexpr Color cloak = Color::Bytes(150, 30, 52);
    constexpr Color cloakDark = Color::Bytes(92, 20, 40);
    constexpr Color mask = Color::Bytes(44, 26, 40);
    constexpr Color metal = Color::Bytes(88, 90, 104);
    constexpr Color brass = Color::Bytes(210, 166, 84);
    // Leather gloves and vest in place of the bare hands and belly of the others.
    const Palette c = Warm(cloak, Color::Bytes(118, 64, 52), cloakDark, Color::Bytes(40, 24, 34));
    k.look = LookOf("Sniper", c);
    k.plan = Humanoid(p);
    Plan& plan = k.plan;
    DrawLimbs(plan, p, c, false);
    const Vector3 h = HeadCentre(plan, p);
    // The hood, peaked at the back, over a dark mask with one glowing eye.
    plan.Part(Head, cloak, h + Vector3{0, 0.02f, -0.03f}, {1.08f, 1.06f, 1.08f}).Sphere(p.head, 22, 14);
    plan.Part(Head, cloak, h + Vector3{0, 0.18f, -0.3f}, Vector3::one(), {-120, 0, 0}).Cone(0.16f, 0.34f, 10);
    // The mask has to stand out of the hood to be seen: its front is at 0.1815 + 0.165 = 0.3465
    // from the head centre, the hood's at about 0.326.
    plan.Part(Head, mask, h + Vector3{0, -0.04f, p.head * 0.55f}, {p.head * 0.78f, p.head * 0.72f, p.head * 0.5f})
        .Sphere(1.f, 18, 12);
    // The scope eye: a brass ring round an amber glow.
    const Vector3 eye = h + Vector3{0.09f, 0.03f, p.head * 1.0f};
    plan.Glow(Head, Color::Bytes(255, 196, 64), eye, {0.1f, 0.1f, 0.05f}).Sphere(1.f, 14, 10);
    // A quarter turn about x stands the ring up to face forward, around the eye it shares a centre
    // with.
    plan.Part(Head, brass, eye, Vector3::one(), {90, 0, 0}).Torus(0.11f, 0.028f, 16, 6);
    // The cape from the shoulders down the back.
    const float neckY = plan.bone(Head).position.y;
    // The cape may swing 30 degrees forward and back but only 10 sideways. No pose below turns it,
    // so the clips leave it at its rest angle to the spine.
    const int cape = AddLimb(plan, "Cape", Spine, {0, neckY - 0.04f, -0.2f}, 0.3f, {5, 30, 10},
                             {0, neckY - 0.4f, -0.26f}, 0.1f, 0.6f);
    plan.Part(cape, cloakDark, {0, neckY - 0.42f, -0.27f}, Vector3::one(), {8, 0, 0})
        .RoundedBox({0.62f, 0.78f, 0.06f}, 0.03f, 2);
    // The gun runs forward along the fist at rest (its barrel toward the feet); the stance
    // levels it.
    const Vector3 fist = plan.bone(HandR).position + Vector3{0, -p.hand * 0.5f, 0};
    // The collider is 1.2 long and centred 0.45 below the fist, so it ends 1.05 below it, level
    // with the muzzle.
    const int rifle = AddLimb(plan, "Rifle", HandR, fist, 0.6f, {5, 10, 10}, fist + Vector3{0, -0.45f, 0}, 0.06f, 1.2f);
    constexpr Color stock = Color::Bytes(150, 88, 50);
    plan.Part(rifle, stock, fist + Vector3{0, 0.2f, 0.02f}).RoundedBox({0.1f, 0.42f, 0.17f}, 0.04f, 2);
    plan.Part(rifle, stock, fist + Vector3{0, -0.2f, 0}).RoundedBox({0.09f, 0.4f, 0.11f}, 0.03f, 2);
    plan.Part(rifle, metal, fist + Vector3{0, -0.58f, 0}).Cylinder(0.045f, 0.9f, 10);
    plan.Part(rifle, metal, fist + Vector3{0, -1.0f, 0}).Cylinder(0.062f, 0.1f, 10);
    plan.Part(rifle, brass, fist + Vector3{0, -0.18f, -0.12f}).Cylinder(0.05f, 0.36f, 10);
    plan.Part(rifle, brass, fist + Vector3{0, -0.38f, -0.12f}).Cylinder(0.062f, 0.05f, 10);
    const Vector3 muzzle = fist + Vector3{0, -1.05f, 0};
    plan.Glow(rifle, Color::Bytes(255, 200, 90), muzzle + Vector3{0, -0.01f, 0}).Sphere(0.04f, 6, 4);
    // The shot leaves a little beyond the muzzle, clear of the gun's own collider.
    k.shotBone = rifle;
    // The extra 0.3 is measured along the barrel in the rest pose, where forward for the gun is
    // down; it turns with the bone when the gun is levelled.
    k.shotAt = muzzle + Vector3{0, -0.3f, 0};

    Pose stance(plan);
    stance[UpperArmL] = {-40, 0, -6};
    stance[LowerArmL] = {-50, 0, 0};
    stance[UpperArmR] = {-20, 0, 10};
    stance[LowerArmR] = {-30, 0, 0};
    stance[rifle] = {HeldUpright(stance) - 160, 0, -40};  // carried slanting up across the chest
    stance[Spine] = {8, 0, 0};
    EnemyClips::Gait gait;
    gait.cycle = 0.62f;
    gait.stride = 38;
    gait.bounce = 0.035f;
    gait.lean = 10;
    gait.armSwing = 20;
    // Keeps the gun arm at its carrying angle; only the left arm swings.
    gait.swingRightArm = false;

    // Aim: the gun up to the shoulder, level toward the player; hold, fire, kick back, lower.
    Pose aim = stance;
    aim[Spine] = {0, -15, 0};
    // The head turns back 12 of the spine's 15 degrees, so the face stays on the target while the
    // shoulders turn side-on.
    aim[Head] = {6, 12, 0};
    aim[UpperArmR] = {-90, 0, -8};
    aim[LowerArmR] = {-8, 0, 0};
    // Taking 90 degrees off swings a barrel that points at the feet up to point straight ahead.
    aim[rifle] = {HeldUpright(aim) - 90, 0, 0};
    aim[UpperArmL] = {-85, 0, 18};
    aim[LowerArmL] = {-30, 0, 0};
    aim[UpperLegL] = {-16, 0, 0};
    aim[LowerLegL] = {10, 0, 0};
    aim[UpperLegR] = {10, 0, 0};
    // Copied from aim rather than from the stance, so the legs and the supporting arm hold still
    // through the recoil.
    Pose kick = aim;
    kick[Spine] = {-8, -15, 0};
    kick[Head] = {-4, 12, 0};
    kick[UpperArmR] = {-100, 0, -8};
    // At 110 instead of 90, the muzzle jumps 20 degrees above level.
    kick[rifle] = {HeldUpright(kick) - 110, 0, 0};
    kick.hips = {0, 0, -0.04f};
    // The aim is held from 0.45 to 0.8 s, which gives the player a moment of warning. The blow
    // comes at the end of the hold, before the kick at 0.88 lifts the barrel off line.
    k.machine = Clips(
        plan, stance, gait, 2.6f, 0.8f,
        Strike({{0, stance}, {0.45f, aim}, {0.8f, aim}, {0.88f, kick}, {1.05f, aim}, {1.4f, stance}}, 0.8f, 0.9f));
    k.attack = AttackStyle::Shot;
    k.speed = 1.6f;
    k.range = 9.f;
    k.ranger = true;
    return k;
}

// ---------------------------------------------------------------------------------------------
// 4: the bomber. Short and round in purple overalls, goggles on the forehead, a pack of bombs
// on the back and one more in the fist.

Kind MakeBomber() {
    const Proportions p{.leg = 0.36f,
                        .torso = 0.46f,
                        .arm = 0.4f,
                        .shoulder = 0.42f,
                        .hip = 0.18f,
                        .head = 0.37f,
                        .girth = 0.45f,
                        .limb = 0.1f,
                        .hand = 0.12f};
    Kind k;
    constexpr Color overalls = Color::Bytes(118, 58, 176);
    constexpr Color strap = Color::Bytes(84, 40, 128);
    constexpr Color bombBlack = Color::Bytes(46, 40, 54);
    constexpr Color leather = Color::Bytes(120, 72, 44);
    const Palette c = Warm(Color::Bytes(244, 112, 62), Color::Bytes(255, 204, 168), overalls, Color::Bytes(70, 40, 40));
    k.look = LookOf("Bomber", c);
    k.plan = Humanoid(p);
    Plan& plan = k.plan;
    // Runs before the pack is added, so the pack keeps the 0.6 it is given below; after it, the
    // pack would weigh 0.78.
    for (int i = 0; i < plan.boneCount(); ++i) plan.bone(i).mass *= 1.3f;
    DrawLimbs(plan, p, c);
    DrawFace(plan, p, c, Face::Angry);
    const Vector3 spine = plan.bone(Spine).position;
    const float chestY = spine.y + p.torso * 0.5f;
    // Overalls over the belly, with straps.
    plan.Part(Spine, overalls, {0, chestY - 0.12f, 0.05f}, {p.girth * 1.02f, p.torso * 0.55f, p.girth * 0.86f})
        .Sphere(1.f, 18, 12);
    for (float s : {-1.f, 1.f})
        plan.Part(Spine, strap, {s * 0.17f, chestY + 0.12f, 0.28f}, Vector3::one(), {-20, 0, 0})
            .RoundedBox({0.08f, 0.34f, 0.06f}, 0.02f, 1);
    // Goggles pushed up on the forehead.
    const Vector3 h = HeadCentre(plan, p);
    plan.Part(Head, leather, h + Vector3{0, 0.2f, 0}, {1, 1, 1}, {-14, 0, 0}).Torus(p.head * 0.98f, 0.035f, 24, 5);
    for (float s : {-1.f, 1.f}) {
        // Tilting the cups by 70 degrees rather than 90 makes them look forward and a little up,
        // as goggles resting on a brow do.
        plan.Part(Head, Color::Bytes(90, 90, 100), h + Vector3{s * 0.13f, 0.27f, 0.3f}, Vector3::one(), {70, 0, 0})
            .Cylinder(0.09f, 0.06f, 12);
        plan.Glow(Head, Color::Bytes(255, 190, 80), h + Vector3{s * 0.13f, 0.29f, 0.33f}, {1, 1, 1}, {70, 0, 0})
            .Cylinder(0.065f, 0.02f, 12);
    }
    // The pack: a satchel with three bombs.
    const float backY = chestY + 0.05f;
    // The pack has a joint of its own on the spine, so it can shift a little, up to 15 degrees,
    // when the body falls.
    const int pack = AddLimb(plan, "Pack", Spine, {0, backY + 0.15f, -p.girth * 0.7f}, 0.6f, {5, 15, 10},
                             {0, backY, -p.girth * 0.95f}, 0.22f, 0.5f);
    plan.Part(pack, leather, {0, backY - 0.05f, -p.girth * 0.92f}).RoundedBox({0.5f, 0.4f, 0.26f}, 0.08f, 2);
    for (int i = -1; i <= 1; ++i) {
        // The bombs sit 0.17 apart, closer than their 0.26 width, so they bunch together; the
        // middle one is raised by 0.06 to stand out.
        const Vector3 b{static_cast<float>(i) * 0.17f, backY + 0.22f + (i == 0 ? 0.06f : 0.f), -p.girth * 0.95f};
        plan.Part(pack, bombBlack, b).Sphere(0.13f, 12, 8);
        plan.Part(pack, Color::Bytes(170, 150, 120), b + Vector3{0, 0.13f, 0}).Cylinder(0.04f, 0.05f, 6);
    }
    // The bomb in hand.
    const Vector3 fist = plan.bone(HandR).position + Vector3{0, -p.hand * 0.9f, 0.02f};
    // Drawn on the hand with no bone or collider of its own, so it simply follows the fist.
    plan.Part(HandR, bombBlack, fist + Vector3{0, -0.12f, 0}).Sphere(0.17f, 12, 8);
    plan.Glow(HandR, Color::Bytes(255, 200, 80), fist + Vector3{0.03f, -0.3f, 0}).Sphere(0.045f, 6, 4);
    // The bomb leaves from in front, clear of the bomber's own body (a bomb touching its
    // thrower would go off in its hand).
    k.shotBone = -1;
    // The point is on the root, in character space: 0.45 above the ground and 1.3 ahead, whatever
    // the arm is doing.
    k.shotAt = {0, 0.45f, 1.3f};

    Pose stance(plan);
    // The arms are held wider than the other kinds' to clear the round body.
    stance[UpperArmL] = {-10, 0, -24};
    stance[LowerArmL] = {-20, 0, 0};
    stance[UpperArmR] = {-30, 0, 20};
    stance[LowerArmR] = {-35, 0, 0};
    stance[UpperLegL] = {0, 0, -6};
    stance[UpperLegR] = {0, 0, 6};
    EnemyClips::Gait gait;
    gait.cycle = 0.42f;
    gait.stride = 32;
    gait.bounce = 0.05f;
    gait.lean = 4;
    gait.twist = 6;
    gait.armSwing = 30;
    gait.sway = 10;  // a waddle

    // An underarm bowl: swing the bomb back, lean in and roll it out.
    Pose back = stance;
    back[Spine] = {10, 20, 0};
    // Positive x takes the hanging arm behind the body. The release brings it to -70, a swing of
    // 130 degrees in 0.16 s.
    back[UpperArmR] = {60, 0, 10};
    back[LowerArmR] = {-10, 0, 0};
    back[UpperArmL] = {-50, 0, -30};
    back[UpperLegL] = {-30, 0, -6};
    back[LowerLegL] = {30, 0, 0};
    back.hips = {0, -0.06f, 0};
    Pose release = stance;
    // The spine's yaw reverses from 20 to -12 as it bends down, so the shoulder follows the throw.
    release[Spine] = {34, -12, 0};
    release[Head] = {-20, 0, 0};
    release[UpperArmR] = {-70, 0, 6};
    release[LowerArmR] = {-5, 0, 0};
    release[UpperArmL] = {20, 0, -40};
    release[UpperLegL] = {-40, 0, -6};
    release[LowerLegL] = {40, 0, 0};
    release.hips = {0, -0.1f, 0.06f};
    // The blow at 0.52 s comes seven eighths of the way through the swing from 0.38 to 0.54, so
    // the bomb appears just before the arm stops.
    k.machine =
        Clips(plan, stance, gait, 1.8f, 1.4f,
              Strike({{0, stance}, {0.38f, back}, {0.54f, release}, {0.7f, release}, {1.05f, stance}}, 0.52f, 0.62f));
    k.attack = AttackStyle::Bomb;
    k.speed = 2.1f;
    k.range = 5.5f;
    k.ranger = true;
    return k;
}
}  // namespace

// Each call makes the whole kind anew and nothing is kept here, so a caller that needs it
// repeatedly should hold on to the result, as the factory does with its templates.
Kind Imp() { return MakeImp(); }
Kind Brute() { return MakeBrute(); }
Kind Mage() { return MakeMage(); }
Kind Sniper() { return MakeSniper(); }
Kind Bomber() { return MakeBomber(); }

}  // namespace EnemyKinds
