// The defaults of every creatable object type: one row per type, applied by
// create_object over the record's own defaults.
#pragma once

#include "objects/object.h"

// Each row starts from one of six bases, then sets its own columns and its
// other fields on top.
enum DefaultsBase {
  BASE_E,  // enemies, bullets and driven sprites: circle hit area, motion pattern 1
  BASE_G,  // ground-fixed objects: box hit area, no program
  BASE_F,  // effects
  BASE_V,  // the player and her vehicles
  BASE_R,  // reticles and text lines: screen layer, fixed circle
  BASE_S,  // screens and controllers
};

// Where a default value comes from. X, Y, Z are the point given to
// create_object; W, H, the box and D come from the graphic entry whose id is
// the type (not the object's graphic): W and H its size, D the distance from
// (0, 0) to (W/2, H).
enum DefaultSource {
  SRC_X, SRC_Y, SRC_Z,
  SRC_W, SRC_H, SRC_D,
  SRC_BOX_LEFT, SRC_BOX_TOP, SRC_BOX_RIGHT, SRC_BOX_BOTTOM,
  SRC_FOCAL,  // g_focal_depth
  SRC_FAR,    // g_far_clip
  SRC_LEVEL,  // g_level
  SRC_COLOUR_BLACK,
  SRC_COLOUR_WHITE,
};

// trunc(source x mul / div) x post: the product is taken before the
// division, and the division truncates toward zero.
struct DefaultTerm {
  DefaultSource source;
  int mul;
  int div;
  int post;
};

// A constant plus up to two terms; written in the table as expressions such
// as X - W / 2 or 2 * (W / 2).
struct DefaultValue {
  int constant = 0;
  int term_count = 0;
  DefaultTerm terms[2] = {};

  constexpr DefaultValue() = default;
  constexpr DefaultValue(int c) : constant(c) {}
  constexpr DefaultValue(DefaultTerm t) : term_count(1), terms{t, {}} {}
};

constexpr DefaultTerm operator*(int k, DefaultTerm t) {
  // Before a division the factor joins the product; after it, it scales the
  // truncated quotient (2(w/2) is 2 x trunc(w/2)).
  if (t.div == 1) t.mul *= k; else t.post *= k;
  return t;
}
constexpr DefaultTerm operator/(DefaultTerm t, int d) {
  // trunc(trunc(a / b) / c) is trunc(a / (b c)) for positive b and c.
  t.div *= d;
  return t;
}
constexpr DefaultTerm operator-(DefaultTerm t) {
  t.post = -t.post;
  return t;
}
constexpr DefaultValue operator+(DefaultValue v, DefaultTerm t) {
  v.terms[v.term_count++] = t;
  return v;
}
constexpr DefaultValue operator+(DefaultTerm a, DefaultTerm b) { return DefaultValue(a) + b; }
constexpr DefaultValue operator-(DefaultTerm a, DefaultTerm b) { return DefaultValue(a) + -b; }
constexpr DefaultValue operator-(DefaultValue v, DefaultTerm t) { return v + -t; }
constexpr DefaultValue operator+(DefaultTerm t, int c) { DefaultValue v(t); v.constant += c; return v; }
constexpr DefaultValue operator-(DefaultTerm t, int c) { return t + -c; }
constexpr DefaultValue operator+(int c, DefaultTerm t) { return t + c; }
constexpr DefaultValue operator-(int c, DefaultTerm t) { return -t + c; }

// One field of the record and the value it gets.
struct DefaultField {
  int GameObject::*field = nullptr;
  DefaultValue value;
};

enum { DEFAULTS_MAX_FIELDS = 20 };
enum { GRAPHIC_OF_TYPE = -1 };  // graphic column: the type id itself

struct DefaultAnim {
  int frames;
  int period;
  int loop;  // 0: the object is freed after its last frame
  int base;  // first frame in the graphic's frame list
};

struct TypeDefaults {
  int type;
  DefaultsBase base;
  int graphic;          // GRAPHIC_OF_TYPE, 0 for none, or a graphic id
  int collision_class;
  int guard;
  int hp;               // hp and max_hp
  int score_value;
  int shot_type;
  int sounds[4];        // guard, damage, spawn and shot sound
  DefaultAnim anim;
  int no_ground_clamp;  // 0: kept above the ground line
  double scale;
  DefaultField other[DEFAULTS_MAX_FIELDS];  // ends at the first empty field
};

enum { CREATABLE_TYPE_COUNT = 168 };

// The rows in id order.
extern const TypeDefaults g_type_defaults[CREATABLE_TYPE_COUNT];

// The fields a base sets, in order; ends at the first empty field.
const DefaultField* base_defaults(DefaultsBase base);

// The row of a type, or nullptr when the type cannot be created.
const TypeDefaults* find_type_defaults(int type);

// Everything a default value may read, gathered once per creation.
struct DefaultInputs {
  int x, y, z;
  int w, h, d;
  int box_left, box_top, box_right, box_bottom;
};
DefaultInputs default_inputs(int type, int x, int y, int z);
int evaluate_default(const DefaultValue& value, const DefaultInputs& in);

// Writes the row's values into a freshly reset record.
void apply_type_defaults(GameObject& o, const TypeDefaults& row, const DefaultInputs& in);
