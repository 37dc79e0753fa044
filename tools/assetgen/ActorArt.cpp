/*
 * Paints game figures, fruit, food and props as vector pictures with cairo, one picture for one
 * manifest entry. addActorRecipes ties each recipe name to its allowed parameters and to a draw
 * function. A draw function wraps the cairo context in a Painter, reads its parameters, fits a
 * local box to the entry's size and paints from back to front, so later shapes cover earlier ones.
 * The hero, ninja, fruit and food painters are shared by several recipes or variants. A pose
 * follows from the frame number alone, so frames can be drawn in any order.
 */
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/RecipeBook.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = M_PI;

// Every figure is drawn in a local box with its feet on y = 0 and x = 0 at its middle; callers
// place and scale that box so poses line up from frame to frame.
struct Pose {
    double legPhase = 0; // radians; legs swing with sin(phase)
    double legSwing = 0; // 0 = standing still, 1 = full stride
    double bob = 0;      // body lift in local units
    double squash = 1;   // vertical scale of the body
    int mouth = 0;       // 0 smile, 1 open, 2 puffed cheeks, 3 small o
    bool dead = false;
};

// Draws one leg as a line from the hip with a shoe at its end. Angle 0 points straight down
// because y grows downwards, and a positive angle swings the foot to the right. The ink line is 5
// units wider than the coloured one laid over it, which leaves a 2.5 unit outline on both sides.
// The shoe is shifted by half the width so that it points right.
void leg(Painter& p, double hipX, double hipY, double angle, double length, double width, Rgb shoe) {
    double fx = hipX + std::sin(angle) * length;
    double fy = hipY + std::cos(angle) * length;
    cairo_move_to(p.cr(), hipX, hipY);
    cairo_line_to(p.cr(), fx, fy);
    p.stroke(Painter::ink(), width + 5);
    cairo_move_to(p.cr(), hipX, hipY);
    cairo_line_to(p.cr(), fx, fy);
    p.stroke(shoe.darker(0.5), width);
    p.ellipse(fx + width * 0.5, fy, width * 0.95, width * 0.6);
    p.fillOutlined(shoe, 2.5);
}

// The round hero shared by G1, G2, G3, G4 and H1: a plump body with a cap, big eyes and short legs.
void hero(Painter& p, Rgb body, Rgb cap, const Pose& pose) {
    cairo_t* cr = p.cr();
    // The hips sit 22 units above the ground and the legs are 22 long, so a straight leg ends at y
    // = 0. A bob of 8 moves the hips to -30 and the feet to -8, which lifts the whole figure off
    // the ground.
    double hipY = -22 - pose.bob;
    for (int side : {1, -1}) {
        // The two sides get opposite signs, so one leg goes forward as the other goes back. At
        // full stride the angle peaks at 0.7 radians.
        double a = side * std::sin(pose.legPhase) * 0.7 * pose.legSwing;
        leg(p, side * 12, hipY, a, 22, 8, hex(0xd9443a));
    }
    cairo_save(cr);
    // The origin moves to the hips before scaling, so squash presses the body down towards the
    // legs and leaves the hips where they are. With squash 0.86 the top of the body drops from 78
    // to about 67 units above the hips.
    cairo_translate(cr, 0, -22 - pose.bob);
    cairo_scale(cr, 1, pose.squash);
    p.ellipse(0, -38, 40, 40);
    p.fillShaded(body, -78, 2, 3.5);
    p.ellipse(0, -24, 26, 20);
    p.fillFlat(body.lighter(0.55), 0.9);
    // Arms.
    for (int side : {-1, 1}) {
        // The side factor cancels out in the swing term, so the arms keep their spread of 0.6 to
        // either side but sway the same way together, against sin(legPhase). At phase pi/2 and
        // full swing the angles are -1.1 and 0.1, which moves the left arm about 3.6 units further
        // out and the right one by 0.4.
        double a = side * (0.6 + 0.5 * std::sin(pose.legPhase + kPi) * pose.legSwing * side);
        p.ellipse(side * 40 + std::sin(a) * 4, -30, 9, 13);
        p.fillOutlined(body.darker(0.9), 2.5);
    }
    // Face.
    if (pose.dead) {
        // Each eye becomes a cross of two strokes in one path, centred 2 units off the middle of
        // the face just like the open eyes, since the face looks slightly to the right.
        for (double ex : {-13.0, 15.0}) {
            cairo_move_to(cr, ex - 6, -52);
            cairo_line_to(cr, ex + 6, -40);
            cairo_move_to(cr, ex + 6, -52);
            cairo_line_to(cr, ex - 6, -40);
            p.stroke(Painter::ink(), 3.5);
        }
    } else {
        p.eye(-13, -46, 10, 0.35);
        p.eye(15, -46, 10, 0.35);
    }
    p.ellipse(-26, -30, 6, 4);
    p.fillFlat(hex(0xff6f7d), 0.6);
    p.ellipse(28, -30, 6, 4);
    p.fillFlat(hex(0xff6f7d), 0.6);
    switch (pose.mouth) {
    case 1:
        p.smile(2, -26, 9, 1);
        break;
    case 2:
        // The cheeks are painted over the blush in a lighter body colour, and a short flat line
        // stands in for the lips.
        p.ellipse(-20, -27, 9, 8);
        p.fillFlat(body.lighter(0.2));
        p.ellipse(24, -27, 9, 8);
        p.fillFlat(body.lighter(0.2));
        cairo_move_to(cr, -4, -24);
        cairo_line_to(cr, 8, -24);
        p.stroke(Painter::ink(), 3);
        break;
    case 3:
        p.ellipse(2, -23, 5, 6);
        p.fillOutlined(hex(0x8a2a3a), 2);
        break;
    default:
        p.smile(2, -26, 8);
        break;
    }
    // Cap with a peak to the right, the way the figures face.
    cairo_new_path(cr);
    // With y pointing down, the angles from 1.05 pi to 1.95 pi run over the top of the circle.
    // Closing the path adds the straight lower edge of the cap. The path is cleared first, because
    // cairo_arc would otherwise draw a line from any current point to the start of the arc.
    cairo_arc(cr, 0, -60, 30, kPi * 1.05, kPi * 1.95);
    cairo_close_path(cr);
    p.fillShaded(cap, -90, -60, 3);
    p.roundRect(-4, -64, 46, 9, 4);
    p.fillOutlined(cap.darker(0.8), 2.5);
    p.circle(0, -90, 5);
    p.fillOutlined(hex(0xffffff), 2);
    cairo_restore(cr);
    // The highlight comes after cairo_restore, so it follows the bob but is neither moved nor
    // flattened by squash.
    p.gloss(-18, -86 - pose.bob, 10, 6, 0.35);
}

// Maps the local box onto the picture: the origin goes to the middle of the bottom edge, 2 pixels
// up, and one scale serves both axes so nothing is distorted. The smaller of the two fits wins. A
// picture 100 wide and 260 high with a box of 100 by 130 allows 2 by height but 1 by width, so the
// scale is 1. A unitWidth of 0 leaves the width out of the choice.
void place(cairo_t* cr, const ManifestEntry& e, double unitHeight, double unitWidth = 0) {
    double s = e.height / unitHeight;
    if (unitWidth > 0) {
        s = std::min(s, e.width / unitWidth);
    }
    cairo_translate(cr, e.width / 2.0, e.height - 2);
    cairo_scale(cr, s, s);
}

void drawHero(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    place(cr, e, 130, 100);
    // A default Pose stands still with a smile.
    hero(p, hex(0xffb23f), hex(0x3f7fe8), Pose{});
}

void drawEater(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    int frame = e.intParam("frame", 1);
    Pose pose;
    // Frames 1 to 4 map to mouths 0 to 3, so the sequence is smile, open, puffed cheeks and small
    // o. Frame 3 also presses the body down a little while the cheeks are full.
    pose.mouth = frame == 1 ? 0 : frame == 2 ? 1 : frame == 3 ? 2 : 3;
    pose.squash = frame == 3 ? 0.95 : 1.0;
    place(cr, e, 130, 100);
    hero(p, hex(0xffb23f), hex(0x3f7fe8), pose);
}

void drawRunner(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    int frame = e.intParam("frame", 1);
    // A hop in place over six frames: crouch, stretch, tuck, stretch, land.
    static const double kSquash[] = {1.0, 0.86, 1.1, 1.05, 1.0, 0.9};
    // Both tables are indexed with frame - 1 and hold six entries, which matches the range 1 to 6
    // declared for this recipe. A longer range needs more entries in both.
    static const double kBob[] = {0, 0, 8, 12, 6, 0};
    Pose pose;
    pose.squash = kSquash[frame - 1];
    pose.bob = kBob[frame - 1];
    pose.legPhase = frame * kPi / 3;
    // The legs swing widely only in frames 3 to 5, which are the ones with a lift above 0. The
    // other frames keep them nearly still.
    pose.legSwing = frame >= 3 && frame <= 5 ? 0.8 : 0.2;
    pose.mouth = frame == 3 || frame == 4 ? 1 : 0;
    // The box is 140 high rather than 130 because the hop reaches further up. In frame 3 the hips
    // are at -30 and the pompom ends 95 units above them, stretched by 1.1, so its top is at about
    // -134.5.
    place(cr, e, 140, 100);
    hero(p, hex(0x5ec8f0), hex(0xef4f4f), pose);
}

void drawFaller(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    int frame = e.intParam("frame", 1);
    // Frames 1 to 11 turn into a progress value from 0 to 1 that drives position, size, rotation
    // and fading.
    double t = (frame - 1) / 10.0;
    // The runner tumbles down into the gap and a puff of dust closes over it.
    cairo_save(cr);
    double s = e.height / 160.0;
    // The pivot sinks from 62% to 112% of the picture height, so it ends below the lower edge.
    // Over the same frames the figure shrinks to 45% and turns by 2.4 radians.
    cairo_translate(cr, e.width / 2.0, e.height * (0.62 + t * 0.5));
    cairo_scale(cr, s * (1 - t * 0.55), s * (1 - t * 0.55));
    cairo_rotate(cr, t * 2.4);
    Pose pose;
    pose.dead = frame > 3;
    pose.mouth = 1;
    pose.legSwing = 1;
    pose.legPhase = frame;
    // The figure's origin is at its feet. Moving it 50 units down puts the pivot inside the body,
    // so the figure tumbles about its middle instead of swinging round its shoes.
    cairo_translate(cr, 0, 50);
    // The figure is painted into a group and then blended once. Fading each shape separately would
    // let the hidden parts show through the ones on top.
    cairo_push_group(cr);
    hero(p, hex(0x5ec8f0), hex(0xef4f4f), pose);
    cairo_pop_group_to_source(cr);
    // The fade runs slightly faster than the fall. Frame 10 is left with an opacity of 0.01, and
    // frame 11 would give -0.1, which the lower limit turns into 0.
    cairo_paint_with_alpha(cr, std::max(0.0, 1.0 - t * 1.1));
    cairo_restore(cr);
    if (frame >= 5) {
        // From frame 5 to 11 this goes from 0 to 1. The ring of dust widens from 18 to 58, while
        // its puffs shrink from 16 to 10 and fade from 0.9 to 0.2.
        double k = (frame - 5) / 6.0;
        for (int i = 0; i < 6; ++i) {
            // Six angles from pi to 2 pi cover the upper half of a circle, so the dust rises in an
            // arch from its base line. This part is drawn after the restore, in picture pixels,
            // and is not scaled with the figure.
            double a = i * kPi / 5 + kPi;
            double r = 18 + k * 40;
            p.circle(e.width / 2.0 + std::cos(a) * r * 1.4, e.height - 26 + std::sin(a) * r * 0.5,
                     16 - k * 6);
            p.setColour(hex(0xf3e6cf), 0.9 - k * 0.7);
            cairo_fill(cr);
        }
    }
    if (frame <= 6) {
        // Dizzy stars while still in view.
        for (int i = 0; i < 3; ++i) {
            // The three stars stay a third of a turn apart and move 0.9 radians per frame round a
            // flat ellipse, 34 pixels wide and 10 high to either side. Frames 5 and 6 show both
            // stars and dust.
            double a = frame * 0.9 + i * 2 * kPi / 3;
            p.star(e.width / 2.0 + std::cos(a) * 34, e.height * (0.25 + t * 0.4) + std::sin(a) * 10, 9, 4, 5);
            p.fillOutlined(hex(0xffe14a), 2);
        }
    }
}

void drawBridger(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    int frame = e.intParam("frame", 0);
    Pose pose;
    if (e.param("action") == "run") {
        // Five frames share one full turn, so the frame after 4 would equal frame 0 and the cycle
        // loops without a doubled picture.
        pose.legPhase = frame * 2 * kPi / 5;
        pose.legSwing = 1;
        // The absolute value gives two lifts per turn, one for each step, and the lift is greatest
        // when the legs are widest apart.
        pose.bob = std::abs(std::sin(pose.legPhase)) * 5;
    } else {
        // Crouching with effort while the stick grows.
        static const double kSquash[] = {1.0, 0.94, 0.9, 0.88, 0.93};
        // The table has an entry for each frame from 0 to 4. The squash is deepest at frame 3 and
        // eases off at frame 4, and the cheeks puff up from frame 2.
        pose.squash = kSquash[frame];
        pose.mouth = frame >= 2 ? 2 : 0;
    }
    place(cr, e, 130, 100);
    hero(p, hex(0x8ad14a), hex(0xf2803a), pose);
}

// Paints the slimmer figure used for the climber and the archer. It reads the leg, bob and dead
// values of the pose, while squash and mouth have no effect here. As with the hero, the feet are
// near y = 0 and the face looks right. After the translate all coordinates are relative to the
// hips, so the torso, head and arms rise together with bob.
void ninja(Painter& p, Rgb suit, Rgb band, const Pose& pose, bool bow) {
    cairo_t* cr = p.cr();
    double hipY = -26 - pose.bob;
    for (int side : {1, -1}) {
        double a = side * std::sin(pose.legPhase) * 0.8 * pose.legSwing;
        leg(p, side * 8, hipY, a, 24, 9, suit.lighter(0.2));
    }
    cairo_save(cr);
    cairo_translate(cr, 0, hipY);
    p.roundRect(-22, -44, 44, 48, 18);
    p.fillShaded(suit, -44, 4, 3.5);
    cairo_move_to(cr, -20, -6);
    cairo_line_to(cr, 20, -6);
    p.stroke(band, 5);
    // Head with a mask slit, and the headband tails flying behind.
    for (int i = 0; i < 2; ++i) {
        // The two tails wave one radian out of step, and the second ends 10 units lower, so they
        // don't lie on top of each other. They are painted before the head, which then hides the
        // ends where they start.
        double wave = std::sin(pose.legPhase + i) * 5;
        cairo_move_to(cr, -26, -66);
        cairo_curve_to(cr, -40, -70 + wave, -48, -60 - wave, -58, -64 + i * 10 + wave);
        p.stroke(Painter::ink(), 9);
        cairo_move_to(cr, -26, -66);
        cairo_curve_to(cr, -40, -70 + wave, -48, -60 - wave, -58, -64 + i * 10 + wave);
        p.stroke(band, 5);
    }
    p.circle(0, -64, 28);
    p.fillShaded(suit, -92, -36, 3.5);
    p.roundRect(-18, -74, 42, 18, 9);
    p.fillOutlined(hex(0xffd9b3), 2.5);
    if (pose.dead) {
        // The crosses are centred 6 units to either side of x = 4.5, inside the strip of skin that
        // the mask leaves open.
        for (double ex : {-4.0, 13.0}) {
            cairo_move_to(cr, ex - 4, -69);
            cairo_line_to(cr, ex + 4, -61);
            cairo_move_to(cr, ex + 4, -69);
            cairo_line_to(cr, ex - 4, -61);
            p.stroke(Painter::ink(), 3);
        }
    } else {
        p.eye(-2, -65, 6, 0.6);
        p.eye(14, -65, 6, 0.6);
    }
    p.roundRect(-28, -84, 56, 9, 4);
    p.fillOutlined(band, 2.5);
    // Arms: swinging while running, reaching forward with a bow for the archer.
    if (bow) {
        // The arm reaches forward to the height of the bow's centre, y = -34. As with the legs, a
        // wider ink line is laid down first and the colour goes on top.
        cairo_move_to(cr, 0, -30);
        cairo_line_to(cr, 30, -34);
        p.stroke(Painter::ink(), 10);
        cairo_move_to(cr, 0, -30);
        cairo_line_to(cr, 30, -34);
        p.stroke(suit.lighter(0.2), 6);
        cairo_new_path(cr);
        // The bow is an arc of about 75.6 degrees above and below the forward direction, so it
        // bulges to the right and its open side faces the archer.
        cairo_arc(cr, 22, -34, 34, -kPi * 0.42, kPi * 0.42);
        p.stroke(Painter::ink(), 8);
        cairo_new_path(cr);
        cairo_arc(cr, 22, -34, 34, -kPi * 0.42, kPi * 0.42);
        p.stroke(hex(0xa8652a), 5);
        // These give the ends of the bow's arc so that the string meets them exactly: sx is about
        // 30.5 and sy about 32.9. The string is bent back to x = 8 between them, which makes the
        // bow look drawn. A change to the arc's angle, radius or centre has to be made here as
        // well.
        double sy = std::sin(kPi * 0.42) * 34;
        double sx = 22 + std::cos(kPi * 0.42) * 34;
        cairo_move_to(cr, sx, -34 - sy);
        cairo_line_to(cr, 8, -34);
        cairo_line_to(cr, sx, -34 + sy);
        p.stroke(hex(0xf4f0e0), 1.5);
    } else {
        double a = std::sin(pose.legPhase) * 0.9 * pose.legSwing;
        for (int side : {-1, 1}) {
            // The arms mirror each other, because the sine of -a is minus the sine of a. At the
            // widest point of a full stride the hands are about 17 units to either side, and with
            // no swing both arms hang straight down in one place.
            double ax = std::sin(side * a) * 22;
            cairo_move_to(cr, 0, -34);
            cairo_line_to(cr, ax, -14);
            p.stroke(Painter::ink(), 10);
            cairo_move_to(cr, 0, -34);
            cairo_line_to(cr, ax, -14);
            p.stroke(suit.lighter(0.2), 6);
        }
    }
    cairo_restore(cr);
}

void drawClimber(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    int frame = e.intParam("frame", 0);
    Pose pose;
    // A full turn is spread over seven steps, so frames 1 to 7 form the running cycle and frame 7
    // ends at 2 pi, where the legs are together again as in frame 0.
    pose.legPhase = frame * 2 * kPi / 7;
    pose.legSwing = frame == 0 ? 0.3 : 1;
    pose.bob = std::abs(std::sin(pose.legPhase)) * 4;
    pose.dead = e.param("state") == "dead";
    place(cr, e, 120, 90);
    // The dead figure gets fixed legs whatever the frame: the sine of 1 times 0.8 times 0.5
    // spreads them by about 0.34 radians to each side. The crosses for eyes come from pose.dead in
    // ninja.
    if (pose.dead) {
        pose.legSwing = 0.5;
        pose.legPhase = 1;
    }
    ninja(p, hex(0x2f3550), hex(0xe8413c), pose, false);
}

void drawArcher(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    place(cr, e, 124, 110);
    // The mirror is applied after place, so it flips about x = 0, the middle of the box, and the
    // figure stays centred.
    cairo_scale(cr, -1, 1); // faces the shaft from the right wall
    ninja(p, hex(0x7a3f8f), hex(0xffc928), Pose{}, true);
}

void drawArrow(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    // The arrow points left. Lengths along x are fixed in pixels from either end, so a wider
    // picture only gets a longer shaft, while the head and feathers take their height from h. With
    // h = 20 the head spans y from 2 to 18.
    double w = e.width, h = e.height, cy = h / 2.0;
    cairo_move_to(cr, 18, cy);
    cairo_line_to(cr, w - 14, cy);
    p.stroke(Painter::ink(), 6);
    cairo_move_to(cr, 18, cy);
    cairo_line_to(cr, w - 14, cy);
    p.stroke(hex(0xb8793a), 3);
    cairo_move_to(cr, 2, cy);
    cairo_line_to(cr, 24, cy - h * 0.4);
    // The back of the head is notched in to x = 20, and the shaft starts at 18, so the two overlap
    // and no gap shows.
    cairo_line_to(cr, 20, cy);
    cairo_line_to(cr, 24, cy + h * 0.4);
    cairo_close_path(cr);
    p.fillOutlined(hex(0xc9d3de), 2);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, w - 30, cy);
        cairo_line_to(cr, w - 6, cy + side * h * 0.42);
        cairo_line_to(cr, w - 2, cy + side * h * 0.42);
        cairo_line_to(cr, w - 16, cy);
        cairo_close_path(cr);
        p.fillOutlined(hex(0xef4f4f), 1.5);
    }
}

void drawBird(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    int frame = e.intParam("frame", 1);
    // The bird fits into a box of 110 by 90 units centred in the picture, with its origin 6 units
    // below the middle to leave more room for the raised wing.
    double s = std::min(e.width / 110.0, e.height / 90.0);
    cairo_translate(cr, e.width / 2.0, e.height / 2.0 + 6 * s);
    cairo_scale(cr, s, s);
    // Faces left. Frame 1 folds the wings; 2..8 beat them down and up.
    double flap = frame == 1 ? 0.2 : std::cos((frame - 2) * 2 * kPi / 7);
    // The tail comes first, so the body covers its root. The beak is laid over the body's left
    // edge, and the wing is painted last of the large shapes because it is on the near side.
    Rgb body = hex(0xe8493f);
    cairo_move_to(cr, 30, -4);
    cairo_line_to(cr, 54, -16);
    cairo_line_to(cr, 52, 4);
    cairo_line_to(cr, 56, 14);
    cairo_close_path(cr);
    p.fillOutlined(body.darker(0.7), 3);
    p.ellipse(0, 0, 36, 28);
    p.fillShaded(body, -28, 28, 3.5);
    p.ellipse(-6, 10, 20, 14);
    p.fillFlat(hex(0xffd9a8));
    p.eye(-16, -8, 9, -0.6);
    cairo_move_to(cr, -32, -4);
    cairo_line_to(cr, -52, 2);
    cairo_line_to(cr, -32, 8);
    cairo_close_path(cr);
    p.fillOutlined(hex(0xffb21f), 2.5);
    cairo_move_to(cr, -26, -18);
    cairo_line_to(cr, -14, -20);
    p.stroke(Painter::ink(), 3.5);
    // Wing from the shoulder; its tip swings with the beat.
    double tipY = -40 * flap;
    // A negative tipY is above the shoulder. Frame 2 has flap 1 and puts the tip at -40, and frame
    // 5 has a flap of about -0.9 and brings it down to about 36. The curves' control points follow
    // the tip by different shares, so the wing bends instead of turning stiffly.
    cairo_move_to(cr, 0, -6);
    cairo_curve_to(cr, 14, -10 + tipY * 0.4, 30, tipY - 6, 36, tipY);
    cairo_curve_to(cr, 22, tipY * 0.5 + 8, 14, 6, 0, 4);
    cairo_close_path(cr);
    // The shading's first y follows a raised tip but stays at -10 or above. With the tip down at
    // 36 the range would otherwise run backwards, from 36 to 8.
    p.fillShaded(body.darker(0.8), std::min(-10.0, tipY), 8, 3);
    p.circle(-6, -30, 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -27);
    cairo_curve_to(cr, -10, -38, 2, -40, -2, -30);
    p.stroke(Painter::ink(), 3);
}

void drawSquirrel(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    int frame = e.intParam("frame", 1);
    double s = std::min(e.width / 110.0, e.height / 80.0);
    cairo_translate(cr, e.width / 2.0, e.height - 4);
    cairo_scale(cr, s, s);
    // Faces right; the run cycle stretches and gathers the body and flicks the tail.
    double ph = (frame - 1) * 2 * kPi / 7;
    // The sine is 0 in frame 1 and again in frame 8, where the phase is a full turn, so both show
    // the gathered pose. In between the body grows and shrinks by up to 3 units to either side.
    double stretch = frame == 1 ? 0 : std::sin(ph);
    Rgb fur = hex(0xc9782e);
    double tailLift = 6 * std::cos(ph);
    cairo_move_to(cr, -18, -20);
    // The two ends of the tail stay joined to the body while the points in the upper part move
    // with tailLift, so only the top flicks, by 6 units up or down.
    cairo_curve_to(cr, -60, -20, -62, -70 - tailLift, -30, -74 - tailLift);
    cairo_curve_to(cr, -10, -76 - tailLift, -12, -56, -28, -52);
    cairo_curve_to(cr, -34, -40, -20, -30, -8, -30);
    cairo_close_path(cr);
    p.fillShaded(fur.lighter(0.15), -78, -20, 3.5);
    cairo_move_to(cr, -40, -58 - tailLift);
    cairo_curve_to(cr, -46, -66, -36, -70, -28, -68);
    p.stroke(fur.lighter(0.5), 3);
    for (int side : {-1, 1}) {
        double a = side * stretch * 0.8;
        // The hind pair turns by a and the front pair by -a, so on one side the two legs swing
        // towards or away from each other as in a gallop. The small side offset of 3 keeps near
        // and far legs from coinciding.
        leg(p, -12 + side * 3, -14, a, 12, 7, fur.darker(0.8));
        leg(p, 16 + side * 3, -14, -a, 12, 7, fur.darker(0.8));
    }
    p.ellipse(4, -24, 26 + stretch * 3, 15);
    p.fillShaded(fur, -40, -8, 3.5);
    p.ellipse(8, -18, 14, 8);
    p.fillFlat(hex(0xf8ddb8));
    p.circle(30, -38, 15);
    p.fillShaded(fur, -54, -22, 3.5);
    // The ear is painted after the head, so its base sits on top of the head's outline.
    cairo_move_to(cr, 22, -48);
    cairo_line_to(cr, 20, -62);
    cairo_line_to(cr, 30, -52);
    cairo_close_path(cr);
    p.fillOutlined(fur.darker(0.85), 2.5);
    p.eye(34, -42, 6, 0.6);
    p.circle(44, -34, 3.5);
    p.fillFlat(Painter::ink());
    p.ellipse(36, -28, 4, 3);
    p.fillFlat(hex(0xff8c8c), 0.7);
}

// The dragon games' colours. Their lightness differs as much as their hue (blue and orange light,
// green and purple dark, each pair far apart), so that players who confuse red and green still tell
// every two of them apart.
Rgb dragonColour(const std::string& colour) {
    // A code other than b, g or o gives purple. The recipes below allow b, g, o and p, so purple
    // stands for p there.
    return colour == "b"   ? hex(0x62b4ff)
           : colour == "g" ? hex(0x2a8a30)
           : colour == "o" ? hex(0xffa82e)
                           : hex(0x8636bc);
}

void drawDragon(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    Rgb body = dragonColour(e.param("color"));
    int frame = e.intParam("frame", 0);
    // Frames 1 to 4 are quarter turns, so swing runs 0, 1, 0, -1 and bob runs 6, 0, 6, 0. The body
    // is highest as the legs pass each other and lowest at full stride. Frame 0 is the standing
    // pose with both at 0.
    double ph = (frame - 1) * kPi / 2;
    double swing = frame == 0 ? 0 : std::sin(ph);
    double bob = frame == 0 ? 0 : std::abs(std::cos(ph)) * 6;
    // The box is 140 by 150 units with the origin 3 pixels above the bottom edge. The horns are
    // the highest part: their tips reach -134 - 6 = -140 at the top of a step, so they still fit.
    double s = std::min(e.width / 140.0, e.height / 150.0);
    cairo_translate(cr, e.width / 2.0, e.height - 3);
    cairo_scale(cr, s, s);
    // Tail to the left, head to the right; a chubby body with a pale belly and a small wing.
    cairo_move_to(cr, -30, -40 - bob);
    // The root of the tail moves only with bob, and the tip also swings by up to 8 units. The star
    // on the tip uses the same swing term, so the two stay together.
    cairo_curve_to(cr, -60, -30 - bob, -62, -60 - bob + swing * 6, -56, -78 - bob + swing * 8);
    cairo_curve_to(cr, -50, -56 - bob, -42, -50 - bob, -24, -58 - bob);
    cairo_close_path(cr);
    p.fillShaded(body, -80, -30, 3.5);
    p.star(-56, -82 - bob + swing * 8, 9, 4, 3, 0.2);
    p.fillOutlined(hex(0xffd93a), 2.5);
    for (int side : {1, -1}) {
        double a = side * swing * 0.7;
        // The hips include bob, so the feet leave the ground with the body. The legs lean by up to
        // 0.7 radians in opposite directions.
        leg(p, -10 + side * 16, -26 - bob, a, 20, 11, body.darker(0.8));
    }
    p.ellipse(0, -50 - bob, 38, 32);
    p.fillShaded(body, -82 - bob, -18 - bob, 3.5);
    p.ellipse(8, -42 - bob, 22, 20);
    p.fillFlat(hex(0xfff0c2));
    for (int i = 0; i < 3; ++i) {
        // Three lines, 10 units apart, cross the belly at -34, -44 and -54 before bob is taken
        // off.
        cairo_move_to(cr, -4, -34 - bob - i * 10);
        cairo_line_to(cr, 20, -34 - bob - i * 10);
        p.stroke(hex(0xe8cf8a), 2);
    }
    // Wing flaps a little with the stride.
    double wl = -6 * swing;
    // The wing's joints with the back stay put and its upper points move by wl. That is -6 when
    // swing is 1, which raises them, and 6 when it is -1.
    cairo_move_to(cr, -12, -70 - bob);
    cairo_line_to(cr, -36, -104 - bob + wl);
    cairo_line_to(cr, -24, -94 - bob + wl);
    cairo_line_to(cr, -16, -104 - bob + wl);
    cairo_line_to(cr, -4, -72 - bob);
    cairo_close_path(cr);
    p.fillOutlined(body.lighter(0.35), 3);
    // Head.
    p.ellipse(28, -94 - bob, 30, 26);
    // The shading's range moves with bob as the shape does, so the light on the head doesn't
    // change from frame to frame.
    p.fillShaded(body, -120 - bob, -68 - bob, 3.5);
    p.ellipse(50, -86 - bob, 16, 13);
    p.fillShaded(body.lighter(0.2), -99 - bob, -73 - bob, 3);
    p.circle(56, -90 - bob, 2.5);
    p.fillFlat(Painter::ink());
    for (double hx : {14.0, 30.0}) {
        cairo_move_to(cr, hx - 6, -114 - bob);
        cairo_line_to(cr, hx - 2, -134 - bob);
        cairo_line_to(cr, hx + 6, -116 - bob);
        cairo_close_path(cr);
        p.fillOutlined(hex(0xfff0c2), 2.5);
    }
    p.eye(30, -100 - bob, 10, 0.5);
    p.smile(44, -80 - bob, 7);
    p.ellipse(20, -84 - bob, 6, 4);
    p.fillFlat(hex(0xff6f7d), 0.55);
    for (int i = 0; i < 3; ++i) {
        double bx = -20 + i * 14;
        // The spikes stand at x = -20, -6 and 8. Each is 2 units lower than the one before, to
        // follow the slope of the back.
        cairo_move_to(cr, bx - 5, -80 - bob + i * 2);
        cairo_line_to(cr, bx, -90 - bob + i * 2);
        cairo_line_to(cr, bx + 5, -79 - bob + i * 2);
        p.fillOutlined(hex(0xffd93a), 2);
    }
}

void drawPaint(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    Rgb col = dragonColour(e.param("color"));
    // The blob's radius is 30% of the shorter side, which leaves space around it for the drops.
    double cx = e.width / 2.0, cy = e.height / 2.0, r = std::min(e.width, e.height) * 0.3;
    cairo_new_path(cr);
    for (int i = 0; i <= 16; ++i) {
        double a = i * 2 * kPi / 16;
        // Even points lie on the full radius and odd ones at 78% of it, which makes the splashes.
        // The sine varies this by up to 12% so they look irregular, yet it depends only on i, so
        // the same size gives the same shape on every run.
        double rr = r * (i % 2 == 0 ? 1.0 : 0.78) * (1 + 0.12 * std::sin(i * 2.3));
        double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    p.fillShaded(col, cy - r, cy + r, 3);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * kPi / 7 + 0.4;
        // The drops take turns at 1.3, 1.5 and 1.7 times the blob's radius, and their own size
        // alternates between 0.1 and 0.15 of it.
        double d = r * (1.3 + 0.2 * (i % 3));
        p.circle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * (0.1 + 0.05 * (i % 2)));
        p.fillOutlined(col, 2);
    }
    p.gloss(cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.16, 0.5);
}

// A knight's helmet that hides a dragon until a tap knocks it off; later frames crack it apart.
void drawHat(cairo_t* cr, const ManifestEntry& e) {
    // All coordinates here belong to a box of 110 by 135 units that starts at the picture's upper
    // left corner, unlike the figures above, whose origin is at their feet.
    Painter p(cr);
    int frame = e.intParam("frame", 0);
    double s = std::min(e.width / 110.0, e.height / 135.0);
    cairo_scale(cr, s, s);
    Rgb steel = hex(0xb8c4d4);
    // The damage grows by 9 units per frame. In frame 2 each half has moved 18 units outwards and
    // 10.8 down and is tilted by 0.24 radians.
    double spread = frame * 9.0;
    for (int half : {-1, 1}) {
        cairo_save(cr);
        double dx = frame == 0 ? 0 : half * spread;
        cairo_translate(cr, 55 + dx, 70 + (frame == 0 ? 0 : spread * 0.6));
        cairo_rotate(cr, frame == 0 ? 0 : half * 0.12 * frame);
        cairo_new_path(cr);
        if (half < 0) {
            cairo_move_to(cr, 2, -62);
            // The outer edge is the same in all frames. The inner edge is straight while the
            // helmet is whole, 2 units past the middle so that the halves overlap and no seam
            // shows. From frame 1 on it turns into a zigzag crack.
            cairo_curve_to(cr, -40, -62, -52, -24, -50, 56);
            cairo_line_to(cr, frame == 0 ? 2 : -4, 56);
            cairo_line_to(cr, frame == 0 ? 2 : 4, 20);
            cairo_line_to(cr, frame == 0 ? 2 : -6, -10);
        } else {
            cairo_move_to(cr, -2, -62);
            cairo_curve_to(cr, 40, -62, 52, -24, 50, 56);
            cairo_line_to(cr, frame == 0 ? -2 : 4, 56);
            cairo_line_to(cr, frame == 0 ? -2 : -4, 20);
            cairo_line_to(cr, frame == 0 ? -2 : 6, -10);
        }
        cairo_close_path(cr);
        // The whole helmet gets no outline per half, since that would draw a line down its middle.
        // The block below strokes one contour around both instead.
        p.fillShaded(steel, -62, 56, frame == 0 ? 0 : 3.5);
        cairo_restore(cr);
    }
    if (frame == 0) {
        cairo_new_path(cr);
        // This is the outer edge of the two halves moved by their offset of 55 and 70: the left
        // half's start at (2, -62) becomes (57, 8) and its lower corner (-50, 56) becomes (5,
        // 126). The two sets of numbers must be changed together.
        cairo_move_to(cr, 57, 8);
        cairo_curve_to(cr, 15, 8, 3, 46, 5, 126);
        cairo_line_to(cr, 105, 126);
        cairo_curve_to(cr, 107, 46, 95, 8, 57, 8);
        cairo_close_path(cr);
        p.stroke(Painter::ink(), 3.5);
    }
    cairo_save(cr);
    // The slit shifts with the break and also gets wider by spread at both ends, so it still
    // reaches across the parted halves. In frame 2 it is 106 units wide instead of 70.
    cairo_translate(cr, frame == 0 ? 0 : -spread * 0.3, frame == 0 ? 0 : spread * 0.3);
    // Visor slit, rivets and the plume.
    p.roundRect(20 - (frame ? spread : 0), 52, 70 + (frame ? spread * 2 : 0), 12, 6);
    p.fillFlat(Painter::ink());
    for (double rx : {22.0, 88.0}) {
        p.circle(rx, 100, 4);
        p.fillOutlined(hex(0xffd93a), 1.5);
    }
    cairo_restore(cr);
    // The plume flies off: it rises by 6 units and turns by 0.35 radians per frame, and it is gone
    // in frame 3.
    if (frame < 3) {
        cairo_save(cr);
        cairo_translate(cr, 55, 10 - frame * 6);
        cairo_rotate(cr, frame * 0.35);
        cairo_move_to(cr, 0, 2);
        cairo_curve_to(cr, -20, -8, -8, -14, 0, -8);
        cairo_curve_to(cr, 8, -14, 20, -8, 0, 2);
        p.fillOutlined(hex(0xef4f4f), 3);
        cairo_restore(cr);
    }
    if (frame > 0) {
        // Each frame adds two sparks and throws them 10 units further out, from two at a distance
        // of 40 in frame 1 to six at 60 in frame 3.
        for (int i = 0; i < frame * 2; ++i) {
            double a = i * 2.4 + frame;
            double d = 30 + frame * 10;
            p.star(55 + std::cos(a) * d, 70 + std::sin(a) * d * 0.8, 7, 3, 4, a);
            p.fillOutlined(hex(0xfff5a0), 1.5);
        }
    }
}

void drawOrb(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    // The 4 pixels taken off the radius leave room for the outline, half of which lies outside the
    // circle.
    double cx = e.width / 2.0, cy = e.height / 2.0, r = std::min(e.width, e.height) / 2.0 - 4;
    bool bubble = e.param("kind") == "bubble";
    // The gradient starts from a small circle up and to the left of the centre and ends at the
    // rim, so the light seems to come from that side.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    if (bubble) {
        // The bubble is nearly clear in the middle, with opacity 0.15, and denser at the rim with
        // 0.7, so the background shows through. The ball below is opaque all over.
        cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 0.95, 1, 0.15);
        cairo_pattern_add_color_stop_rgba(g, 0.75, 0.45, 0.8, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.65, 1, 0.7);
    } else {
        cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.85, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 0.12, 0.45, 0.92, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.22, 0.65, 1);
    }
    p.circle(cx, cy, r);
    cairo_set_source(cr, g);
    // The fill keeps the path, so the stroke below can outline the same circle.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern since cairo_set_source, so this releases
    // only the one from its creation.
    cairo_pattern_destroy(g);
    p.stroke(bubble ? hex(0x7fc8ff) : Painter::ink(), bubble ? 4 : 3);
    if (!bubble) {
        // The ball button writes the ball count in white on the centre, so the sparkle keeps to the rim.
        p.star(cx + r * 0.5, cy - r * 0.45, r * 0.22, r * 0.09, 4, 0.3);
        p.fillFlat(hex(0xffffff), 0.85);
    }
    p.gloss(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.15, bubble ? 0.7 : 0.6);
    p.circle(cx + r * 0.45, cy + r * 0.4, r * 0.08);
    p.fillFlat(hex(0xffffff), 0.6);
}

// Paints one of five fruits around the centre (cx, cy). Most measures are shares of r, but line
// widths, seeds and pores are fixed in picture units and don't grow with it. Numbers other than 1
// to 4 give the watermelon, which serves as kind 5.
void fruit(Painter& p, int kind, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    switch (kind) {
    case 1: // apple
        p.circle(cx - r * 0.3, cy, r * 0.75);
        p.circle(cx + r * 0.3, cy, r * 0.75);
        p.fillShaded(hex(0xe8383f), cy - r, cy + r, 3);
        cairo_move_to(cr, cx, cy - r * 0.6);
        cairo_line_to(cr, cx + r * 0.1, cy - r * 1.0);
        p.stroke(hex(0x6b3f1f), 4);
        p.ellipse(cx + r * 0.35, cy - r * 0.9, r * 0.3, r * 0.14);
        p.fillOutlined(hex(0x59c23a), 2);
        break;
    case 2: // strawberry
        cairo_move_to(cr, cx - r * 0.85, cy - r * 0.45);
        cairo_curve_to(cr, cx - r * 0.9, cy + r * 0.3, cx - r * 0.2, cy + r * 0.95, cx, cy + r * 0.95);
        cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.95, cx + r * 0.9, cy + r * 0.3, cx + r * 0.85,
                       cy - r * 0.45);
        cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.75, cx - r * 0.5, cy - r * 0.75, cx - r * 0.85,
                       cy - r * 0.45);
        p.fillShaded(hex(0xf0304a), cy - r, cy + r, 3);
        for (int i = 0; i < 7; ++i) {
            // The different factors in cosine and sine scatter the seeds without a visible
            // pattern, and since no random numbers are used they are in the same places each time.
            p.ellipse(cx + std::cos(i * 2.1) * r * 0.45, cy + std::sin(i * 1.7) * r * 0.35, 2.5, 3.5);
            p.fillFlat(hex(0xffe38a));
        }
        p.star(cx, cy - r * 0.6, r * 0.5, r * 0.2, 5);
        p.fillOutlined(hex(0x48b03a), 2);
        break;
    case 3: // orange
        p.circle(cx, cy, r * 0.85);
        p.fillShaded(hex(0xff9a1f), cy - r, cy + r, 3);
        for (int i = 0; i < 6; ++i) {
            p.circle(cx + std::cos(i) * r * 0.5, cy + std::sin(i * 1.3) * r * 0.5, 1.8);
            p.fillFlat(hex(0xd8741a));
        }
        p.ellipse(cx + r * 0.2, cy - r * 0.85, r * 0.3, r * 0.13);
        p.fillOutlined(hex(0x59c23a), 2);
        break;
    case 4: // grapes
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i < 4 - row; ++i) {
                // The rows hold 4, 3, 2 and 1 grapes, and each is centred by taking off half its
                // width. In the first row the offsets are -0.75, -0.25, 0.25 and 0.75 of r, and
                // the single grape in the last row is at 0.
                double gx = cx + (i - (3 - row) / 2.0) * r * 0.5;
                double gy = cy - r * 0.45 + row * r * 0.42;
                p.circle(gx, gy, r * 0.28);
                p.fillShaded(hex(0x8f4fd8), gy - r * 0.28, gy + r * 0.28, 2.5);
            }
        }
        cairo_move_to(cr, cx, cy - r * 0.7);
        cairo_line_to(cr, cx + r * 0.15, cy - r * 1.0);
        p.stroke(hex(0x6b3f1f), 4);
        break;
    default: // watermelon slice
        cairo_new_path(cr);
        // Angles from 0 to pi trace the lower half of a circle because y points down. Closing it
        // gives the flat cut on top. The flesh uses the same centre with 80% of the radius, so the
        // rind shows as an even band below.
        cairo_arc(cr, cx, cy - r * 0.3, r, 0, kPi);
        cairo_close_path(cr);
        p.fillOutlined(hex(0x3fa83a), 3);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - r * 0.3, r * 0.8, 0, kPi);
        cairo_close_path(cr);
        p.fillFlat(hex(0xff4f62));
        for (int i = 0; i < 5; ++i) {
            p.ellipse(cx + (i - 2) * r * 0.3, cy + r * 0.05 + (i % 2) * r * 0.15, 2.5, 4);
            p.fillFlat(Painter::ink());
        }
        break;
    }
    p.gloss(cx - r * 0.35, cy - r * 0.35, r * 0.22, r * 0.12, 0.5);
}

void drawItem(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    // For a picture of 100 by 100 the radius is 42 and the centre (50, 52), so a stem that rises
    // by r ends 10 pixels below the top edge.
    fruit(p, e.intParam("kind", 1), e.width / 2.0, e.height / 2.0 + 2, std::min(e.width, e.height) * 0.42);
}

// Works like fruit: r sets the size, fine details keep fixed widths, and the last branch, the
// pizza, takes kind 5 and any number without a case of its own.
void food(Painter& p, int kind, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    switch (kind) {
    case 1: // burger
        cairo_new_path(cr);
        // From pi to 2 pi the arc runs over the top, which gives the domed half of the bun.
        cairo_arc(cr, cx, cy - r * 0.15, r, kPi, 2 * kPi);
        cairo_close_path(cr);
        p.fillShaded(hex(0xf0a13a), cy - r * 1.15, cy - r * 0.15, 3);
        for (int i = 0; i < 5; ++i) {
            p.ellipse(cx + (i - 2) * r * 0.35, cy - r * 0.6 - (i % 2) * r * 0.2, 3, 2);
            p.fillFlat(hex(0xfff3d0));
        }
        // The layers overlap slightly so that no background shows between them. The green one ends
        // at 0.04 r and the patty starts at 0.02 r, then the patty ends at 0.32 r and the lower
        // bun starts at 0.3 r.
        p.roundRect(cx - r * 1.05, cy - r * 0.18, r * 2.1, r * 0.22, 5);
        p.fillOutlined(hex(0x59c23a), 2.5);
        p.roundRect(cx - r * 0.95, cy + r * 0.02, r * 1.9, r * 0.3, 8);
        p.fillOutlined(hex(0x7a3f1f), 2.5);
        p.roundRect(cx - r * 0.95, cy + r * 0.3, r * 1.9, r * 0.35, 10);
        p.fillShaded(hex(0xf0a13a), cy + r * 0.3, cy + r * 0.65, 3);
        break;
    case 2: // cake slice with a cherry
        cairo_move_to(cr, cx - r, cy + r * 0.6);
        cairo_line_to(cr, cx + r, cy + r * 0.6);
        cairo_line_to(cr, cx + r, cy - r * 0.2);
        cairo_line_to(cr, cx - r, cy - r * 0.55);
        cairo_close_path(cr);
        p.fillShaded(hex(0xffe1b0), cy - r * 0.6, cy + r * 0.6, 3);
        cairo_move_to(cr, cx - r, cy + r * 0.1);
        cairo_line_to(cr, cx + r, cy + r * 0.22);
        p.stroke(hex(0xef6a9a), 6);
        // The icing runs along the same sloping edge as the top of the slice, so the two must keep
        // the same end points.
        cairo_move_to(cr, cx - r, cy - r * 0.55);
        cairo_line_to(cr, cx + r, cy - r * 0.2);
        p.stroke(hex(0xff9ac0), 9);
        p.circle(cx + r * 0.1, cy - r * 0.65, r * 0.22);
        p.fillShaded(hex(0xe8283f), cy - r * 0.9, cy - r * 0.4, 2.5);
        break;
    case 3: // fish
        p.ellipse(cx - r * 0.1, cy, r * 0.8, r * 0.5);
        p.fillShaded(hex(0x5fb0f0), cy - r * 0.5, cy + r * 0.5, 3);
        cairo_move_to(cr, cx + r * 0.6, cy);
        cairo_line_to(cr, cx + r * 1.05, cy - r * 0.45);
        cairo_line_to(cr, cx + r * 1.05, cy + r * 0.45);
        cairo_close_path(cr);
        p.fillOutlined(hex(0x3f8fd8), 3);
        p.eye(cx - r * 0.55, cy - r * 0.1, r * 0.14, -0.4);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // Each scale is an arc of 72 degrees above and below the direction of the tail. The
            // fish faces left, so the arcs bulge backwards.
            cairo_arc(cr, cx - r * 0.1 + i * r * 0.25, cy, r * 0.2, -kPi / 2.5, kPi / 2.5);
            p.stroke(hex(0x2f6fb8), 2);
        }
        break;
    case 4: // drumstick
        // The bone is painted first and the meat then covers its upper end. The ink line is 5
        // units wider than the bone, which leaves the outline.
        cairo_move_to(cr, cx + r * 0.2, cy + r * 0.2);
        cairo_line_to(cr, cx + r * 0.8, cy + r * 0.6);
        p.stroke(Painter::ink(), 14);
        cairo_move_to(cr, cx + r * 0.2, cy + r * 0.2);
        cairo_line_to(cr, cx + r * 0.8, cy + r * 0.6);
        p.stroke(hex(0xfff6e6), 9);
        p.circle(cx + r * 0.85, cy + r * 0.5, r * 0.16);
        p.circle(cx + r * 0.75, cy + r * 0.7, r * 0.16);
        p.fillOutlined(hex(0xfff6e6), 2.5);
        p.ellipse(cx - r * 0.25, cy - r * 0.15, r * 0.7, r * 0.55);
        p.fillShaded(hex(0xc8702a), cy - r * 0.7, cy + r * 0.4, 3);
        break;
    default: // pizza slice
        cairo_move_to(cr, cx - r, cy - r * 0.55);
        cairo_line_to(cr, cx + r, cy - r * 0.55);
        cairo_line_to(cr, cx, cy + r * 0.8);
        cairo_close_path(cr);
        p.fillShaded(hex(0xffd04a), cy - r * 0.55, cy + r * 0.8, 3);
        // The crust comes after the cheese and is a little wider, so it hides the slice's straight
        // upper edge.
        p.roundRect(cx - r * 1.05, cy - r * 0.75, r * 2.1, r * 0.25, 8);
        p.fillOutlined(hex(0xd98b3a), 3);
        for (int i = 0; i < 3; ++i) {
            p.circle(cx + (i - 1) * r * 0.4, cy - r * 0.2 + (i % 2) * r * 0.3, r * 0.13);
            p.fillOutlined(hex(0xe8383f), 2);
        }
        break;
    }
    p.gloss(cx - r * 0.4, cy - r * 0.4, r * 0.2, r * 0.1, 0.45);
}

void drawFood(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    food(p, e.intParam("kind", 1), e.width / 2.0, e.height / 2.0 + 4, std::min(e.width, e.height) * 0.42);
}

void drawFoodButton(cairo_t* cr, const ManifestEntry& e) {
    Painter p(cr);
    // The radius leaves 5 pixels at the edge because the dark disc behind sits 4 pixels lower. In
    // a picture of 100 by 100 the radius is 45 and the dark disc ends at 99.
    double cx = e.width / 2.0, cy = e.height / 2.0, r = std::min(e.width, e.height) / 2.0 - 5;
    p.circle(cx, cy + 4, r);
    p.fillFlat(hex(0x8a5a2a));
    p.circle(cx, cy, r);
    p.fillShaded(hex(0xffe7b8), cy - r, cy + r, 4);
    p.circle(cx, cy, r * 0.84);
    p.stroke(hex(0xf0b860), 4);
    // The food gets 60% of the button's radius, which keeps it inside the ring drawn at 84%.
    food(p, e.intParam("kind", 1), cx, cy + 2, r * 0.6);
}

} // namespace

// Registers each recipe with its name, its parameters and the function that paints it. The ranges
// declared here are the ones the draw functions rely on, so a range and its function have to be
// changed together.
void addActorRecipes(RecipeBook& book) {
    const std::vector<std::string> colours = {"b", "g", "o", "p"};
    book.add({"hero", AssetKind::Image, {}, drawHero});
    book.add({"eater", AssetKind::Image, {integer("frame", 1, 4)}, drawEater});
    book.add({"runner", AssetKind::Image, {integer("frame", 1, 6)}, drawRunner});
    book.add({"faller", AssetKind::Image, {integer("frame", 1, 11)}, drawFaller});
    // Both actions share the range 0 to 4: the run divides its turn into five, and the crouch
    // looks up a table with five entries.
    book.add({"bridger",
              AssetKind::Image,
              {choice("action", {"run", "crouch"}), integer("frame", 0, 4)},
              drawBridger});
    book.add({"climber",
              AssetKind::Image,
              {integer("frame", 0, 7, false), choice("state", {"climb", "dead"}, false)},
              drawClimber});
    book.add({"archer", AssetKind::Image, {}, drawArcher});
    book.add({"arrow", AssetKind::Image, {}, drawArrow});
    book.add({"bird", AssetKind::Image, {integer("frame", 1, 8)}, drawBird});
    book.add({"squirrel", AssetKind::Image, {integer("frame", 1, 8)}, drawSquirrel});
    // Frame 0 is the standing dragon, and 1 to 4 are the four quarter turns of its walk.
    book.add({"dragon", AssetKind::Image, {choice("color", colours), integer("frame", 0, 4)}, drawDragon});
    book.add({"paint", AssetKind::Image, {choice("color", colours)}, drawPaint});
    book.add({"hat", AssetKind::Image, {integer("frame", 0, 3)}, drawHat});
    book.add({"orb", AssetKind::Image, {choice("kind", {"ball", "bubble"})}, drawOrb});
    // Fruit, food and food_button use kinds 1 to 5, where 5 reaches the default branch of the
    // painter.
    book.add({"fruit", AssetKind::Image, {integer("kind", 1, 5)}, drawItem});
    book.add({"food", AssetKind::Image, {integer("kind", 1, 5)}, drawFood});
    book.add({"food_button", AssetKind::Image, {integer("kind", 1, 5)}, drawFoodButton});
}

} // namespace assetgen
